#version 100
// The overlays' tinted copy: one texture scaled by `color`. Render::endOverlayFrame builds
// the overlay composite from draws of it (the softened level, the sharp level fading out)
// and of the plain copy, blended into what the draws before left; shaders this plain run on
// software rendering's fast path. (The scale comes from a uniform: a constant vector with
// unequal components trips a fault of Mesa 22's fast path, which swaps red and blue of BGRA
// textures then.)
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
precision highp sampler2D;
#else
precision mediump float;
#endif
uniform sampler2D tex0;
uniform vec4 color;
varying vec2 uv;

void main()
{
    gl_FragColor = texture2D(tex0, uv) * color;
}
