#version 100
// The composite of every frame: the background (nebula and stars) shows where the scene is
// empty, the sharp scene comes from its 4/3-size target (one bilinear tap at this distance
// averages the texels under the pixel, which smooths its edges), the blurred scene blooms
// round it, and the foreground star lies over all.
precision mediump float;
uniform sampler2D tex0;
uniform sampler2D tex1;
uniform sampler2D tex2;
uniform sampler2D tex3;
varying vec2 uv;

void main()
{
    vec3 background = texture2D(tex0, uv).rgb;
    vec4 scene = texture2D(tex1, uv);
    vec3 bloom = texture2D(tex2, uv).rgb;
    vec4 foreground = texture2D(tex3, uv);
    vec3 colour = background * (1.0 - clamp(scene.a, 0.0, 1.0)) + scene.rgb + bloom * 0.9;
    colour = colour * (1.0 - foreground.a) + foreground.rgb;
    gl_FragColor = vec4(colour, 1.0);
}
