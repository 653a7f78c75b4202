#version 100
// A soft expanding ring, brightest at its outer edge.
uniform vec4 color;
varying vec2 local;

void main()
{
    float r = length(local);
    float ring = smoothstep(0.76, 0.97, r) * smoothstep(1.0, 0.97, r);
    gl_FragColor = vec4(color.rgb * ring, color.a * ring);
}
