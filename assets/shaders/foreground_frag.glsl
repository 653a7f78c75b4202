#version 100
// The level's great star at the world origin, in front of everything: a blazing core, a
// corona and slow turning rays. transform maps screen positions back to the world;
// color is the star's red, green, blue and size. The rays come from powers of the direction
// as a complex number (no angle functions), which keeps this full-screen pass light.
// The light is drawn in two parts that add up to the whole: params.y = 0 the near part
// (fading out between 0.6 and 1 times params.x star sizes from the centre, the core
// included), laid in front of the scene over a box round the star only; params.y = 1 the far
// rest, faint, laid into the background, where it costs a quarter as much.
uniform mat4 transform;
uniform vec4 color;
uniform float time;
uniform vec4 params;
varying vec2 uv;

// The complex product of two directions.
vec2 turn(vec2 a, vec2 b)
{
    return vec2(a.x * b.x - a.y * b.y, a.x * b.y + a.y * b.x);
}

void main()
{
    // transform is affine: only its x and y rows and its translation matter here.
    vec2 ndc = uv * 2.0 - 1.0;
    vec2 world = transform[0].xy * ndc.x + transform[1].xy * ndc.y + transform[3].xy;
    float inverseDistance = inversesqrt(max(dot(world, world), 1.0e-10));
    float d = 1.0 / (inverseDistance * max(color.a, 0.001));
    vec2 z = world * inverseDistance;
    vec2 z2 = turn(z, z);
    vec2 z7 = turn(turn(turn(z2, z2), z2), z);
    // sin(7 angle + 6 time) as an imaginary part: seven rays turning slowly.
    float a = 0.5 + 0.5 * turn(z7, vec2(cos(time * 6.0), sin(time * 6.0))).y;
    float a3 = a * a * a;
    float rays = a3 * a3;
    float core = clamp((0.3 - d) * 12.5, 0.0, 1.0);
    float corona = 0.09 / (d * d + 0.02);
    float rayGlow = rays * 0.12 / (d + 0.15) * clamp(1.1 - d * 0.37, 0.0, 1.0);
    vec3 light = color.rgb * (corona + rayGlow) + mix(color.rgb, vec3(1.0), 0.7) * core;
    float near = 1.0 - smoothstep(params.x * 0.6, params.x, d);
    float part = mix(near, 1.0 - near, params.y);
    gl_FragColor = vec4(light * part, core * (1.0 - params.y));
}
