#version 100
// A plain copy of one texture. The game draws every plain copy with one program built from
// copy_frag.glsl; this entry keeps the archive's shader names as they have always been.
uniform sampler2D tex0;
varying vec2 uv;

void main()
{
    gl_FragColor = texture2D(tex0, uv);
}
