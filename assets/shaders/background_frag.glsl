#version 100
// The background layer at half size: the magnified nebula, a little darker towards the
// corners, with the scene's bloom (its blurred copy) and the level's foreground star added
// here rather than in the full-size composite.
precision mediump float;
uniform sampler2D tex0;
uniform sampler2D tex1;
uniform sampler2D tex2;
varying vec2 uv;

void main()
{
    vec3 nebula = texture2D(tex0, uv).rgb;
    vec3 bloom = texture2D(tex1, uv).rgb;
    vec4 star = texture2D(tex2, uv);
    vec2 c = uv - 0.5;
    float vignette = 1.0 - dot(c, c) * 1.2;
    gl_FragColor = vec4(nebula * vignette * (1.0 - star.a) + star.rgb + bloom * 0.9, 1.0);
}
