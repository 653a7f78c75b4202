#version 100
// One direction of a Gaussian blur for the bloom: three bilinear reads cover five texels.
// Each pass weighs its light by 0.9487, so the two together leave the bloom at 0.9 of the
// scene's light, the strength it is added to the background with.
// Full precision where the device has it: software rendering (llvmpipe) runs mediump maths
// and lowp texture reads through half floats, several times slower than full floats.
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
precision highp sampler2D;
#else
precision mediump float;
#endif
uniform sampler2D tex0;
uniform vec2 sampleOffset;
varying vec2 uv;

void main()
{
    vec2 side = sampleOffset * 1.2;
    gl_FragColor = texture2D(tex0, uv) * 0.3795 + (texture2D(tex0, uv + side) + texture2D(tex0, uv - side)) * 0.2846;
}
