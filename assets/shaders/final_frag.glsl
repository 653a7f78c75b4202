#version 100
// The composite's scene: the sharp scene laid over the background already on the output
// (blending one, one minus source alpha: the scene's alpha hides the background behind what it
// drew), or, where the scene is smaller than the output, copied without blending with the
// background already laid under it in its own target. Read from the supersampled scene, one
// bilinear read averages the texels under the pixel, which smooths the scene's edges. A lone
// texture read keeps the pass on software rendering's fast path (docs/rendering.md, "The fast
// path"), which is why nothing else is read here.
uniform sampler2D tex1;
varying vec2 uv;

void main()
{
    gl_FragColor = texture2D(tex1, uv);
}
