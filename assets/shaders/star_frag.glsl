#version 100
// A star: a white-hot core melting into its colour, and a corona with soft rays that fills
// its disc and fades out at the rim.
precision mediump float;
uniform vec4 color;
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
    vec2 p = uv * 2.0 - 1.0;
    float d = length(p);
    float angle = atan(p.y, p.x);
    float fade = smoothstep(1.0, 0.2, d);
    float core = smoothstep(0.34, 0.28, d);
    float heat = smoothstep(0.34, 0.0, d);
    float corona = 0.06 / (d * d + 0.06) * fade;
    float rays = pow(0.5 + 0.5 * sin(angle * 6.0), 10.0) + pow(0.5 + 0.5 * sin(angle * 9.0 + 1.3), 14.0) * 0.7;
    float rayGlow = rays * 0.3 * fade * smoothstep(0.2, 0.45, d);
    vec3 light = mix(color.rgb, vec3(1.0, 0.98, 0.92), heat * 0.85) * core
               + color.rgb * (corona + rayGlow) * (1.0 - core);
    gl_FragColor = emit(light * color.a, core * color.a);
}
