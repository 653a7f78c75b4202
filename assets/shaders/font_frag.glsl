#version 100
// Text: the atlas holds coverage in alpha.
uniform vec4 color;
uniform sampler2D tex0;
varying vec2 uv;

void main()
{
    gl_FragColor = vec4(color.rgb, color.a * texture2D(tex0, uv).a);
}
