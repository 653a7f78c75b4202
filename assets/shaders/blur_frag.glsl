#version 100
// One tap of the bloom's blur: a plain copy of the texture, shifted by the texture
// coordinates it is drawn with and weighted by the blend colour (Render::blurScene). A shader
// this plain runs on software rendering's 8-bit fast path.
uniform sampler2D tex0;
varying vec2 uv;

void main()
{
    gl_FragColor = texture2D(tex0, uv);
}
