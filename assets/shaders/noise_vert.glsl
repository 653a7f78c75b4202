#version 100
// The noise pass: texcoords arrive aspect-correct and centred on 0.
attribute vec2 position;
attribute vec2 texcoord;
varying vec2 coord;

void main()
{
    coord = texcoord;
    gl_Position = vec4(position, 0.0, 1.0);
}
