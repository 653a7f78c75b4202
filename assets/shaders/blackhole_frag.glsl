#version 100
// A black hole: a disc of perfect dark (its alpha hides the background) ringed by a hot
// accretion swirl that turns with time, its arms taken from the glow texture's spiral.
precision mediump float;
uniform sampler2D tex0;
uniform float time;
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
    float r = length(local);
    float c = cos(time * 4.0);
    float s = sin(time * 4.0);
    vec2 turned = vec2(c * local.x - s * local.y, s * local.x + c * local.y);
    float arms = texture2D(tex0, turned / 3.0 + 0.5).a;
    float arms2 = texture2D(tex0, vec2(turned.y, -turned.x) / 2.2 + 0.5).a;
    float band = smoothstep(0.55, 0.85, r) * smoothstep(1.5, 0.95, r);
    float horizon = smoothstep(0.62, 0.55, r);
    float edge = exp(-abs(r - 0.62) * 22.0);
    vec3 hot = vec3(1.0, 0.55, 0.2);
    vec3 light = hot * band * (0.25 + 1.4 * arms + 0.8 * arms2) + vec3(1.0, 0.8, 0.6) * edge * 0.9;
    gl_FragColor = emit(light, horizon);
}
