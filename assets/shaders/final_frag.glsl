#version 100
// The composite of every frame: the background (nebula, bloom, foreground star and stars, all
// at half size) shows where the scene is empty, and the sharp scene comes from its 4/3-size
// target (one bilinear read at this distance averages the texels under the pixel, which
// smooths its edges). Two reads a pixel: in software rendering this pass is the largest part
// of a frame, and every read counts.
precision mediump float;
uniform sampler2D tex0;
uniform sampler2D tex1;
varying vec2 uv;

void main()
{
    vec4 scene = texture2D(tex1, uv);
    gl_FragColor = vec4(texture2D(tex0, uv).rgb * (1.0 - min(scene.a, 1.0)) + scene.rgb, 1.0);
}
