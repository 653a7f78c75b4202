#version 100
// A black hole: a disc of perfect dark (its alpha hides the background) ringed by a hot
// accretion swirl whose arms turn with time, wound tighter towards the horizon, with the
// glow texture's spiral for grain (where it lies: blackhole_vert.glsl).
uniform sampler2D tex0;
uniform float time;
varying vec2 local;
varying vec2 grain;

// Additive light that the blending (source alpha, one) adds exactly, with `cover` hiding
// the background behind it in the composite.
vec4 emit(vec3 light, float cover)
{
    float a = clamp(max(max(light.r, light.g), max(light.b, cover)), 0.0001, 1.0);
    return vec4(light / a, a);
}

void main()
{
    float r = length(local);
    float angle = atan(local.y, local.x);
    // time turns full circles, so four turns of the swirl per turn of time loop seamlessly.
    float arms = 0.5 + 0.5 * sin(angle * 2.0 + log(r) * 9.0 + time * 4.0);
    arms = arms * arms * arms;
    float spiral = texture2D(tex0, grain).a;
    float band = smoothstep(0.55, 0.8, r) * smoothstep(1.5, 0.9, r);
    float horizon = smoothstep(0.62, 0.55, r);
    float edge = exp(-abs(r - 0.62) * 22.0);
    vec3 hot = mix(vec3(1.0, 0.45, 0.15), vec3(1.0, 0.85, 0.6), smoothstep(1.1, 0.6, r));
    vec3 light = hot * band * (0.12 + 1.6 * arms + 0.6 * spiral) + vec3(1.0, 0.8, 0.6) * edge * 0.9;
    gl_FragColor = emit(light, horizon);
}
