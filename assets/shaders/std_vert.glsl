#version 100
// Flat shapes and lines.
attribute vec2 position;
uniform mat4 transform;

void main()
{
    gl_Position = transform * vec4(position, 0.0, 1.0);
}
