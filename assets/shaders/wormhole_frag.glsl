#version 100
// Wormholes: a turning spiral drawn into a dark throat. Entrances get a positive time and
// turn one way in cold blue; exits get it negated, turn the other way and glow violet.
uniform float time;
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
    float r = length(p);
    float angle = atan(p.y, p.x);
    float exitSide = step(time, -0.000001);
    float wave = 0.5 + 0.5 * sin(angle * 3.0 + log(r + 0.02) * 7.0 - time * 3.0);
    float spiral = wave * wave * wave;
    float body = smoothstep(1.0, 0.8, r);
    float throat = smoothstep(0.05, 0.4, r);
    vec3 tint = mix(vec3(0.25, 0.6, 1.0), vec3(0.8, 0.35, 1.0), exitSide);
    vec3 light = tint * (spiral * 0.9 + 0.15) * body * throat + tint * 0.6 * exp(-abs(r - 0.9) * 18.0);
    gl_FragColor = emit(light, body * 0.6);
}
