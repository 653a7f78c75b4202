#version 100
// The base of the half-size background: the nebula (already darker towards the corners),
// magnified. The foreground star and the scene's bloom are laid over it by further draws,
// each on software rendering's fast path: a shader that reads one texture and computes nothing
// more runs on 8-bit texels there, several times faster than one that mixes three. The
// nebula's alpha (its density) is not written: the target keeps the opaque alpha it was
// cleared to. (Writing vec4(rgb, 1.0) here instead trips a fault of Mesa 22's fast path,
// which swaps red and blue of BGRA textures then.)
uniform sampler2D tex0;
varying vec2 uv;

void main()
{
    gl_FragColor = texture2D(tex0, uv);
}
