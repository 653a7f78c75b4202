#version 100
// The background layer: the magnified nebula, a little darker towards the corners.
precision mediump float;
uniform sampler2D tex0;
varying vec2 uv;

void main()
{
    vec3 nebula = texture2D(tex0, uv).rgb;
    vec2 c = uv - 0.5;
    float vignette = 1.0 - dot(c, c) * 1.2;
    gl_FragColor = vec4(nebula * vignette, 1.0);
}
