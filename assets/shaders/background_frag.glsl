#version 100
// The background layer at half size: the magnified nebula, a little darker towards the
// corners, with the scene's bloom (its blurred copy) added here rather than in the
// full-size composite.
precision mediump float;
uniform sampler2D tex0;
uniform sampler2D tex1;
varying vec2 uv;

void main()
{
    vec3 nebula = texture2D(tex0, uv).rgb;
    vec3 bloom = texture2D(tex1, uv).rgb;
    vec2 c = uv - 0.5;
    float vignette = 1.0 - dot(c, c) * 1.2;
    gl_FragColor = vec4(nebula * vignette + bloom * 0.9, 1.0);
}
