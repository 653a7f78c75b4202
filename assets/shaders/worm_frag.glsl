#version 100
// One glowing segment of a worm. params: halo strength, forward taper (the head is blunt
// in front, body segments lean back), body radius, opacity. The head has two eyes.
precision mediump float;
uniform vec4 color;
uniform vec4 params;
varying vec2 local;

void main()
{
    vec2 p = local;
    float taper = 1.0 + 0.18 * params.y * p.y;
    float r = length(vec2(p.x * taper, p.y));
    float body = smoothstep(params.z, params.z * 0.55, r);
    float halo = params.x * exp(-r * r * 3.0);
    float rim = exp(-abs(r - params.z * 0.75) * 10.0) * 0.35;
    float head = step(params.y, 0.0);
    vec2 eye = vec2(abs(p.x) - 0.28, p.y - 0.3);
    float eyes = head * smoothstep(0.12, 0.06, length(eye));
    vec3 light = color.rgb * (body * 0.8 + halo + rim) + vec3(1.0, 0.95, 0.8) * eyes;
    gl_FragColor = vec4(light, clamp((body + halo) * params.w, 0.0, 1.0));
}
