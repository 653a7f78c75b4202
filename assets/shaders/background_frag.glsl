#version 100
// The base of the half-size background: the nebula (already darker towards the corners),
// magnified. The foreground star and the scene's bloom are laid over it by further draws,
// each on software rendering's fast path, which takes only a shader that reads one texture and
// computes nothing more (docs/rendering.md, "The fast path"). The nebula's alpha (its density)
// is not written: the target keeps the opaque alpha it was cleared to, since writing
// vec4(rgb, 1.0) here trips the fast path's swap of red and blue (the same section).
uniform sampler2D tex0;
varying vec2 uv;

void main()
{
    gl_FragColor = texture2D(tex0, uv);
}
