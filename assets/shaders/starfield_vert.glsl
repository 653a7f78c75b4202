#version 100
// Background stars, all in one draw: two triangles each, in view units. texcoord carries the
// corner (x, y) and the star's twinkle speed (z); time is the middle phase. A star's opacity
// swings between 0.5 and 1, clamped at 1 half the time.
attribute vec2 position;
attribute vec3 texcoord;
uniform mat4 transform;
uniform float time;
varying vec2 uv;
varying float twinkle;

void main()
{
    uv = texcoord.xy;
    twinkle = min(1.0, cos(texcoord.z * time * 4.0) + 1.5);
    gl_Position = transform * vec4(position, 0.0, 1.0);
}
