#version 100
// A star: a white-hot core melting into its colour, and a corona with soft rays that fills
// its disc and fades out at the rim.
precision mediump float;
uniform vec4 color;
varying vec2 uv;
varying vec2 screen;

void main()
{
    vec2 p = uv * 2.0 - 1.0;
    float d = length(p);
    float angle = atan(p.y, p.x);
    float fade = smoothstep(1.0, 0.2, d);
    float core = smoothstep(0.34, 0.28, d);
    float heat = smoothstep(0.34, 0.0, d);
    float corona = 0.16 / (d * d + 0.05) * fade;
    float rays = pow(0.5 + 0.5 * sin(angle * 6.0), 10.0) + pow(0.5 + 0.5 * sin(angle * 9.0 + 1.3), 14.0) * 0.7;
    float rayGlow = rays * 1.4 * fade * smoothstep(0.2, 0.45, d);
    vec3 light = mix(color.rgb, vec3(1.0, 0.98, 0.92), heat * 0.85) * core
               + color.rgb * (corona + rayGlow) * (1.0 - core);
    gl_FragColor = vec4(light, max(core, clamp(corona * 0.25, 0.0, 1.0)) * color.a);
}
