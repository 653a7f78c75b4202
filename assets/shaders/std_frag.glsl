#version 100
// One flat colour.
// Full precision where the device has it: software rendering (llvmpipe) runs mediump maths
// and lowp texture reads through half floats, several times slower than full floats.
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
precision highp sampler2D;
#else
precision mediump float;
#endif
uniform vec4 color;

void main()
{
    gl_FragColor = color;
}
