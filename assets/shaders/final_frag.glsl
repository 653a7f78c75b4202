#version 100
// The composite of every frame: the background (nebula and stars) shows where the scene is
// empty, the sharp scene is taken from its 4/3-size target with four taps, the blurred scene
// blooms round it, and the foreground star lies over all.
precision mediump float;
uniform sampler2D tex0;
uniform sampler2D tex1;
uniform sampler2D tex2;
uniform sampler2D tex3;
uniform vec2 sampleOffset;
varying vec2 uv;

void main()
{
    vec3 background = texture2D(tex0, uv).rgb;
    vec2 a = sampleOffset;
    vec2 b = vec2(sampleOffset.x, -sampleOffset.y);
    vec4 scene = (texture2D(tex1, uv + a) + texture2D(tex1, uv - a)
                + texture2D(tex1, uv + b) + texture2D(tex1, uv - b)) * 0.25;
    vec3 bloom = texture2D(tex2, uv).rgb;
    vec4 foreground = texture2D(tex3, uv);
    vec3 colour = background * (1.0 - clamp(scene.a, 0.0, 1.0)) + scene.rgb + bloom * 0.9;
    colour = colour * (1.0 - foreground.a) + foreground.rgb;
    gl_FragColor = vec4(colour, 1.0);
}
