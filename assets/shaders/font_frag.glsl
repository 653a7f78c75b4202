#version 100
// Text: the atlas holds coverage in alpha.
// Full precision where the device has it: software rendering (llvmpipe) runs mediump maths
// and lowp texture reads through half floats, several times slower than full floats.
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
precision highp sampler2D;
#else
precision mediump float;
#endif
uniform vec4 color;
uniform sampler2D tex0;
varying vec2 uv;

void main()
{
    gl_FragColor = vec4(color.rgb, color.a * texture2D(tex0, uv).a);
}
