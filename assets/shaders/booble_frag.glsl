#version 100
// A soft glass bubble behind a block of text: dark inside, lit at the rim, with a faint
// spiral shimmer from the glow texture.
uniform sampler2D tex0;
varying vec2 uv;
varying vec2 screen;

// Additive light that the blending (source alpha, one) adds exactly, with `cover` hiding
// the background behind it in the composite.
vec4 emit(vec3 light, float cover)
{
    float a = clamp(max(max(light.r, light.g), max(light.b, cover)), 0.0001, 1.0);
    return vec4(light / a, a);
}

void main()
{
    vec4 glow = texture2D(tex0, uv);
    vec2 p = uv * 2.0 - 1.0;
    float r2 = dot(p, p);
    float inside = smoothstep(1.0, 0.96, r2);
    float rim = pow(glow.b, 4.0);
    float highlight = smoothstep(0.5, 0.0, length(p - vec2(-0.35, 0.4))) * 0.12;
    vec3 light = vec3(0.75, 0.4, 0.12) * (rim * 0.55 + glow.a * 0.12) + vec3(highlight);
    gl_FragColor = emit(light * inside, inside * 0.85);
}
