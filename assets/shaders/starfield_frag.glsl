#version 100
// A twinkling background star: a soft point with a faint cross; twinkle is its opacity.
uniform vec4 color;
varying vec2 uv;
varying float twinkle;

void main()
{
    vec2 p = uv * 2.0 - 1.0;
    float point = exp(-dot(p, p) * 9.0);
    float cross = exp(-abs(p.x * p.y) * 60.0) * (1.0 - length(p)) * 0.4;
    float light = clamp(point + max(cross, 0.0), 0.0, 1.0);
    gl_FragColor = vec4(color.rgb * light, color.a * twinkle * light);
}
