#version 100
// The noise pass: texcoords arrive aspect-correct and centred on 0; centred is the position
// on the screen, -0.5 .. 0.5 each way.
attribute vec2 position;
attribute vec2 texcoord;
varying vec2 coord;
varying vec2 centred;

void main()
{
    coord = texcoord;
    centred = position * 0.5;
    gl_Position = vec4(position, 0.0, 1.0);
}
