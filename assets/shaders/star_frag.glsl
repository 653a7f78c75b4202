#version 100
// A star: a white-hot core melting into its colour, and a corona with soft rays that fills
// its disc and fades out at the rim. The rays come from powers of the direction as a complex
// number, which spares the angle functions.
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

// The complex product of two directions.
vec2 turn(vec2 a, vec2 b)
{
    return vec2(a.x * b.x - a.y * b.y, a.x * b.y + a.y * b.x);
}

void main()
{
    vec2 p = uv * 2.0 - 1.0;
    float d = length(p);
    vec2 z = p / max(d, 0.00001);
    vec2 z3 = turn(turn(z, z), z);
    vec2 z6 = turn(z3, z3);
    vec2 z9 = turn(z6, z3);
    // sin(6 angle) and sin(9 angle + 1.3) as imaginary parts.
    float a = 0.5 + 0.5 * z6.y;
    float b = 0.5 + 0.5 * turn(z9, vec2(0.2675, 0.9636)).y;
    float a2 = a * a;
    float a4 = a2 * a2;
    float b2 = b * b;
    float b4 = b2 * b2;
    float rays = a4 * a4 * a2 + b4 * b4 * b4 * b2 * 0.7;
    float fade = smoothstep(1.0, 0.2, d);
    float core = smoothstep(0.34, 0.28, d);
    float heat = smoothstep(0.34, 0.0, d);
    float corona = 0.06 / (d * d + 0.06) * fade;
    float rayGlow = rays * 0.3 * fade * smoothstep(0.2, 0.45, d);
    vec3 light = mix(color.rgb, vec3(1.0, 0.98, 0.92), heat * 0.85) * core
               + color.rgb * (corona + rayGlow) * (1.0 - core);
    gl_FragColor = emit(light * color.a, core * color.a);
}
