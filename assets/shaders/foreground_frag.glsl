#version 100
// The level's great star at the world origin, in front of everything: a blazing core, a
// corona and slow turning rays. transform maps screen positions back to the world;
// color is the star's red, green, blue and size.
precision mediump float;
uniform mat4 transform;
uniform vec4 color;
uniform float time;
varying vec2 uv;

void main()
{
    vec2 world = (transform * vec4(uv * 2.0 - 1.0, 0.0, 1.0)).xy;
    float size = max(color.a, 0.001);
    float d = length(world) / size;
    float angle = atan(world.y, world.x);
    float core = smoothstep(0.3, 0.22, d);
    float corona = 0.09 / (d * d + 0.02);
    float rays = pow(0.5 + 0.5 * sin(angle * 7.0 + time * 6.0), 6.0)
               + pow(0.5 + 0.5 * sin(angle * 11.0 - time * 4.0), 8.0) * 0.6;
    float rayGlow = rays * 0.12 / (d + 0.15) * smoothstep(3.0, 0.3, d);
    vec3 light = color.rgb * (corona + rayGlow) + mix(color.rgb, vec3(1.0), 0.7) * core;
    gl_FragColor = vec4(light, core);
}
