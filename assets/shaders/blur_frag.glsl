#version 100
// A step of the bloom (Render::blurScene): a plain copy of the texture, reduced to a smaller
// target or magnified over a larger one and weighted by the blend colour. A shader this plain
// runs on software rendering's 8-bit fast path.
uniform sampler2D tex0;
varying vec2 uv;

void main()
{
    gl_FragColor = texture2D(tex0, uv);
}
