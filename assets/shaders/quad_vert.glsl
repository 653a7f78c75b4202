#version 100
// A unit quad turned along a direction: worm segments. local is -1..1 across the quad,
// y pointing forward.
attribute vec2 position;
uniform mat4 transform;
varying vec2 local;

void main()
{
    local = position;
    gl_Position = transform * vec4(position, 0.0, 1.0);
}
