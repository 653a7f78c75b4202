#version 100
// Planets: a lit sphere whose surface is the drifting nebula seen through the glow texture's
// lens (so it moves as the background lives), banded and coloured by the planet's own phase,
// with a thin atmosphere at the rim.
uniform sampler2D tex0;
uniform sampler2D tex1;
varying vec2 uv;
varying vec2 screen;
varying vec3 ground;
varying vec3 second;
varying vec3 haze;
varying float bandPhase;
varying float bandCount;

void main()
{
    vec2 p = uv * 2.0 - 1.0;
    float r2 = dot(p, p);
    // The glow texture's lens, worked out here rather than read (a texture read costs software
    // rendering more than these few products): the offset from the centre, bent outwards by
    // (1 - cos(g pi/2)) / g with g the distance clamped to the rim, and its rim shade g^5.
    float g = min(sqrt(r2), 1.0);
    float g2 = g * g;
    vec2 bend = p * (0.5 * g * (1.2337006 - g2 * (0.2536695 - g2 * 0.0208635)));
    float surface = texture2D(tex1, screen + bend * 0.35).a;
    // Lambert light from the upper left on the sphere's normal (p, sqrt(1 - r2)).
    float light = clamp(dot(vec3(p, sqrt(max(1.0 - r2, 0.0))), vec3(-0.5, 0.6, 0.65) * 1.0235), 0.0, 1.0);
    // Soft bands from a triangle wave: as round as a sine here, and far cheaper to compute.
    float wave = abs(fract((p.y + bend.y * 0.6 + surface * 0.35) * bandCount * 0.159155 + bandPhase * 0.159155) - 0.5) * 2.0;
    float bands = wave * wave * (3.0 - 2.0 * wave);
    vec3 colour = mix(ground, second, bands * 0.55) * (0.3 + 1.1 * surface) * (0.12 + 0.88 * light);
    float g5 = g2 * g2 * g;
    float rim = g5 * g5 * g5;
    colour += haze * rim * (0.25 + 0.75 * light);
    gl_FragColor = vec4(colour, smoothstep(1.0, 0.94, r2));
}
