#version 100
// A straight copy of one texture, reduced, magnified or laid over what the target holds by the
// blend function: the bloom's steps, the background's and the overlays' layers (weighted by the
// blend colour), the title's cached layers. Software rendering runs a shader this plain on its
// fast path (docs/rendering.md, "The fast path").
uniform sampler2D tex0;
varying vec2 uv;

void main()
{
    gl_FragColor = texture2D(tex0, uv);
}
