#version 100
// The overlays' copy: Render::endOverlayFrame builds the overlay composite from plain copies
// of the frozen level picture, its softened copy, the overlay's own title and buttons and
// their glow, each weighted by the blend constant and blended into what the draws before
// left. A shader this plain runs on software rendering's 8-bit fast path.
uniform sampler2D tex0;
varying vec2 uv;

void main()
{
    gl_FragColor = texture2D(tex0, uv);
}
