#version 100
// The composite of every frame: the background (nebula, bloom and stars, at half size) shows
// where the scene is empty, the sharp scene comes from its 4/3-size target (one bilinear tap
// at this distance averages the texels under the pixel, which smooths its edges), and the
// foreground star, when the level has one, lies over all.
precision mediump float;
uniform sampler2D tex0;
uniform sampler2D tex1;
uniform sampler2D tex3;
uniform float foreground;
varying vec2 uv;

void main()
{
    vec3 background = texture2D(tex0, uv).rgb;
    vec4 scene = texture2D(tex1, uv);
    vec3 colour = background * (1.0 - clamp(scene.a, 0.0, 1.0)) + scene.rgb;
    if (foreground > 0.5) {
        vec4 star = texture2D(tex3, uv);
        colour = colour * (1.0 - star.a) + star.rgb;
    }
    gl_FragColor = vec4(colour, 1.0);
}
