#version 100
// One direction of a Gaussian blur for the bloom: three bilinear reads cover five texels.
precision mediump float;
uniform sampler2D tex0;
uniform vec2 sampleOffset;
varying vec2 uv;

void main()
{
    vec2 side = sampleOffset * 1.2;
    gl_FragColor = texture2D(tex0, uv) * 0.4 + (texture2D(tex0, uv + side) + texture2D(tex0, uv - side)) * 0.3;
}
