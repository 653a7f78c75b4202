#version 100
// Black holes: the disc is drawn half as large again, so the accretion swirl can reach
// beyond the hole itself; local is the position in units of the hole's radius.
attribute vec2 position;
attribute vec2 texcoord;
uniform mat4 transform;
varying vec2 local;

void main()
{
    local = position * 1.5;
    gl_Position = transform * vec4(local, 0.0, 1.0);
}
