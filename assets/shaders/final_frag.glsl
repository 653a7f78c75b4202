#version 100
// The composite's second draw: the sharp scene from its 4/3-size target, over the background
// the first draw copied to the output (blending one, one minus source alpha: the scene's
// alpha hides the background behind what it drew). One bilinear read at this distance
// averages the texels under the pixel, which smooths the scene's edges. A lone texture read
// keeps the pass on software rendering's fast path, which is why the background is not read
// here as well.
uniform sampler2D tex1;
varying vec2 uv;

void main()
{
    gl_FragColor = texture2D(tex1, uv);
}
