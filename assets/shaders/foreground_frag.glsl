#version 100
// The level's great star at the world origin, in front of everything: a blazing core, a
// corona and slow turning rays. transform maps screen positions back to the world;
// color is the star's red, green, blue and size. The rays come from powers of the direction
// as a complex number (no angle functions), which keeps this full-screen pass light.
precision mediump float;
uniform mat4 transform;
uniform vec4 color;
uniform float time;
varying vec2 uv;

// The complex product of two directions.
vec2 turn(vec2 a, vec2 b)
{
    return vec2(a.x * b.x - a.y * b.y, a.x * b.y + a.y * b.x);
}

void main()
{
    vec2 world = (transform * vec4(uv * 2.0 - 1.0, 0.0, 1.0)).xy;
    float size = max(color.a, 0.001);
    float d = length(world) / size;
    vec2 z = world / max(length(world), 0.00001);
    vec2 z2 = turn(z, z);
    vec2 z4 = turn(z2, z2);
    vec2 z7 = turn(turn(z4, z2), z);
    vec2 z11 = turn(turn(z7, z2), z2);
    // sin(7 angle + 6 time) and sin(11 angle - 4 time) as imaginary parts.
    float a = 0.5 + 0.5 * turn(z7, vec2(cos(time * 6.0), sin(time * 6.0))).y;
    float b = 0.5 + 0.5 * turn(z11, vec2(cos(time * 4.0), -sin(time * 4.0))).y;
    float a2 = a * a;
    float b2 = b * b;
    float b4 = b2 * b2;
    float rays = a2 * a2 * a2 + b4 * b4 * 0.6;
    float core = smoothstep(0.3, 0.22, d);
    float corona = 0.09 / (d * d + 0.02);
    float rayGlow = rays * 0.12 / (d + 0.15) * smoothstep(3.0, 0.3, d);
    vec3 light = color.rgb * (corona + rayGlow) + mix(color.rgb, vec3(1.0), 0.7) * core;
    gl_FragColor = vec4(light, core);
}
