#version 100
// The overlay composite: the frozen level picture, blurred, darkened and tinted as the
// overlay comes in (color.a is how far it has come), with the overlay's own title and
// buttons and their glow on top. Only the samples the reveal needs are read.
precision mediump float;
uniform sampler2D tex0;
uniform sampler2D tex1;
uniform sampler2D tex2;
uniform vec4 color;
varying vec2 uv;

void main()
{
    vec3 level = vec3(0.0);
    if (color.a < 0.999)
        level = texture2D(tex0, uv).rgb * (1.0 - color.a);
    if (color.a > 0.001) {
        vec2 r = vec2(0.0045, 0.008);
        vec3 soft = (texture2D(tex0, uv + r) + texture2D(tex0, uv - r)
                   + texture2D(tex0, uv + vec2(r.x, -r.y)) + texture2D(tex0, uv + vec2(-r.x, r.y))).rgb * 0.25;
        level += (soft * 0.45 + color.rgb * 0.12) * color.a;
    }
    vec4 overlay = texture2D(tex1, uv);
    vec3 glow = texture2D(tex2, uv).rgb;
    gl_FragColor = vec4(level * (1.0 - clamp(overlay.a, 0.0, 1.0) * 0.5) + overlay.rgb + glow * 0.9, 1.0);
}
