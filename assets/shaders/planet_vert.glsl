#version 100
// Discs of planets, stars, wormholes and bubbles: texcoord spans the disc's square 0..1;
// screen is where the fragment lies on screen, to sample the noise background. A planet's
// colours follow from its phase (index), worked out here once per vertex.
attribute vec2 position;
attribute vec2 texcoord;
uniform mat4 transform;
uniform float index;
varying vec2 uv;
varying vec2 screen;
varying vec3 ground;
varying vec3 second;
varying vec3 haze;
varying float bandPhase;
varying float bandCount;

void main()
{
    uv = texcoord;
    gl_Position = transform * vec4(position, 0.0, 1.0);
    screen = gl_Position.xy * 0.5 + 0.5;
    // Each planet its own hue round the colour wheel (scattered by a hash of its phase, so
    // neighbouring phases differ), softened towards dusty grey.
    float pick = fract(sin(index * 12.9898) * 43758.547);
    vec3 hue = 0.5 + 0.5 * cos(6.2831853 * (pick + vec3(0.0, 0.33, 0.67)));
    ground = mix(vec3(0.26, 0.27, 0.32), hue, 0.45) * 0.7;
    second = mix(ground, vec3(0.75, 0.72, 0.68), 0.4);
    haze = mix(hue, vec3(0.5, 0.7, 1.0), 0.5) * 0.6;
    bandPhase = index * 3.0;
    bandCount = 5.0 + fract(pick * 7.13) * 7.0;
}
