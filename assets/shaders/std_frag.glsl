#version 100
// One flat colour.
uniform vec4 color;

void main()
{
    gl_FragColor = color;
}
