#version 100
// Background stars: one small quad each, in view units.
attribute vec2 position;
attribute vec2 texcoord;
uniform mat4 transform;
varying vec2 uv;

void main()
{
    uv = texcoord;
    gl_Position = transform * vec4(position, 0.0, 1.0);
}
