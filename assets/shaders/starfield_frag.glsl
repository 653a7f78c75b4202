#version 100
// A twinkling background star: a soft point with a faint cross; color.a is its twinkle.
// Full precision where the device has it: software rendering (llvmpipe) runs mediump maths
// and lowp texture reads through half floats, several times slower than full floats.
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
precision highp sampler2D;
#else
precision mediump float;
#endif
uniform vec4 color;
varying vec2 uv;

void main()
{
    vec2 p = uv * 2.0 - 1.0;
    float point = exp(-dot(p, p) * 9.0);
    float cross = exp(-abs(p.x * p.y) * 60.0) * (1.0 - length(p)) * 0.4;
    float light = clamp(point + max(cross, 0.0), 0.0, 1.0);
    gl_FragColor = vec4(color.rgb * light, color.a * light);
}
