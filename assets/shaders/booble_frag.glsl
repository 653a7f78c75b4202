#version 100
// A soft glass bubble behind a block of text: dark inside, lit at the rim, with a faint
// spiral shimmer from the glow texture.
precision mediump float;
uniform sampler2D tex0;
varying vec2 uv;
varying vec2 screen;

void main()
{
    vec4 glow = texture2D(tex0, uv);
    vec2 p = uv * 2.0 - 1.0;
    float r2 = dot(p, p);
    float inside = smoothstep(1.0, 0.96, r2);
    float rim = pow(glow.b, 4.0);
    float highlight = smoothstep(0.5, 0.0, length(p - vec2(-0.35, 0.4))) * 0.12;
    vec3 light = vec3(0.75, 0.4, 0.12) * (rim * 0.55 + glow.a * 0.12) + vec3(highlight);
    gl_FragColor = vec4(light, inside * 0.85);
}
