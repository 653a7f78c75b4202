#version 100
// One direction of a 9-tap Gaussian, five fetches thanks to linear filtering.
precision mediump float;
uniform sampler2D tex0;
uniform vec2 sampleOffset;
varying vec2 uv;

void main()
{
    vec2 near = sampleOffset * 1.3846154;
    vec2 far = sampleOffset * 3.2307692;
    vec4 sum = texture2D(tex0, uv) * 0.2270270;
    sum += (texture2D(tex0, uv + near) + texture2D(tex0, uv - near)) * 0.3162162;
    sum += (texture2D(tex0, uv + far) + texture2D(tex0, uv - far)) * 0.0702703;
    gl_FragColor = sum;
}
