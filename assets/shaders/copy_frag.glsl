#version 100
// A straight copy of one texture. Software rendering runs a shader this plain on its fast path
// (8-bit texels, no conversion to floats), several times faster than any shader that computes.
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
precision highp sampler2D;
#else
precision mediump float;
#endif
uniform sampler2D tex0;
varying vec2 uv;

void main()
{
    gl_FragColor = texture2D(tex0, uv);
}
