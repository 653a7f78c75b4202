#version 100
// Planets: a lit sphere whose surface is the drifting nebula seen through the glow texture's
// lens (so it moves as the background lives), banded by the planet's own phase, with a thin
// atmosphere at the rim.
precision mediump float;
uniform sampler2D tex0;
uniform sampler2D tex1;
uniform float index;
varying vec2 uv;
varying vec2 screen;

void main()
{
    vec2 p = uv * 2.0 - 1.0;
    float r2 = dot(p, p);
    float coverage = smoothstep(1.0, 0.94, r2);
    vec4 glow = texture2D(tex0, uv);
    vec2 bend = glow.rg - 0.5;
    float surface = texture2D(tex1, screen + bend * 0.35).a;
    float z = sqrt(max(1.0 - r2, 0.0));
    vec3 normal = vec3(p, z);
    float light = clamp(dot(normal, normalize(vec3(-0.5, 0.6, 0.65))), 0.0, 1.0);
    vec3 hue = 0.55 + 0.45 * cos(index * 1.7 + vec3(0.0, 2.1, 4.2));
    vec3 ground = mix(vec3(0.16, 0.2, 0.28), hue * 0.55, 0.55);
    float bands = 0.5 + 0.5 * sin((p.y + bend.y * 0.6) * 9.0 + index * 3.0 + surface * 6.0);
    vec3 colour = ground * (0.35 + 0.9 * surface) * (0.7 + 0.3 * bands);
    colour *= 0.18 + 0.82 * light;
    float rim = glow.b;
    colour += vec3(0.25, 0.45, 0.7) * pow(rim, 3.0) * (0.4 + 0.6 * light);
    gl_FragColor = vec4(colour, coverage);
}
