#version 100
// Discs of planets, stars, wormholes and bubbles: texcoord spans the disc's square 0..1;
// screen is where the fragment lies on screen, to sample the noise background.
attribute vec2 position;
attribute vec2 texcoord;
uniform mat4 transform;
varying vec2 uv;
varying vec2 screen;

void main()
{
    uv = texcoord;
    gl_Position = transform * vec4(position, 0.0, 1.0);
    screen = gl_Position.xy * 0.5 + 0.5;
}
