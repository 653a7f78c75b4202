#version 100
// One glowing segment of a worm: a translucent shell with a bright membrane and a soft
// halo. params: halo strength, forward taper (negative: the blunt head), shell radius,
// opacity. The head has two eyes.
uniform vec4 color;
uniform vec4 params;
varying vec2 local;

// Additive light that the blending (source alpha, one) adds exactly, with `cover` hiding
// the background behind it in the composite.
vec4 emit(vec3 light, float cover)
{
    float a = clamp(max(max(light.r, light.g), max(light.b, cover)), 0.0001, 1.0);
    return vec4(light / a, a);
}

void main()
{
    vec2 p = local;
    float taper = 1.0 + 0.15 * params.y * p.y;
    float r = length(vec2(p.x * taper, p.y));
    float shell = smoothstep(params.z, params.z * 0.8, r);
    float membrane = exp(-abs(r - params.z * 0.82) * 14.0);
    float halo = params.x * exp(-r * r * 2.5);
    float head = step(params.y, 0.0);
    vec2 eye = vec2(abs(p.x) - 0.26, p.y - 0.32);
    float eyes = head * smoothstep(0.1, 0.05, length(eye));
    float light = shell * 0.25 + membrane * 0.8 + halo * 0.5;
    vec3 rgb = color.rgb * light + vec3(1.0, 0.95, 0.8) * eyes;
    gl_FragColor = emit(rgb * params.w, shell * 0.5 * params.w);
}
