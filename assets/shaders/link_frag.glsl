#version 100
// A thin living ribbon in the race's colour with bright packets of light flowing along it.
uniform vec4 color;
varying float across;
varying float pulse;

void main()
{
    float edge = min(abs(across), 1.0);
    float core = 1.0 - edge * edge;
    vec3 light = color.rgb * (0.45 + 0.55 * core) + (color.rgb * 0.6 + 0.4) * pulse * core;
    gl_FragColor = vec4(light, 1.0);
}
