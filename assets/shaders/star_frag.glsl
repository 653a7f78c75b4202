#version 100
// A star: a white-hot core inside its colour, and a corona with soft rays filling its disc.
precision mediump float;
uniform vec4 color;
varying vec2 uv;
varying vec2 screen;

void main()
{
    vec2 p = uv * 2.0 - 1.0;
    float d = length(p);
    float angle = atan(p.y, p.x);
    float core = smoothstep(0.36, 0.3, d);
    float corona = 0.05 / (d * d + 0.05) * smoothstep(1.0, 0.3, d);
    float rays = pow(0.5 + 0.5 * sin(angle * 6.0), 8.0) + pow(0.5 + 0.5 * sin(angle * 9.0 + 1.3), 10.0);
    float rayGlow = rays * 0.35 * smoothstep(1.0, 0.3, d) * smoothstep(0.2, 0.4, d);
    vec3 light = mix(color.rgb, vec3(1.0, 0.97, 0.9), 0.75) * core + color.rgb * (corona + rayGlow);
    gl_FragColor = vec4(light, max(core, clamp(corona * 0.5, 0.0, 1.0)) * color.a);
}
