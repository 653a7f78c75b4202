#version 100
// A soft expanding ring, brightest at its outer edge.
// Full precision where the device has it: software rendering (llvmpipe) runs mediump maths
// and lowp texture reads through half floats, several times slower than full floats.
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
precision highp sampler2D;
#else
precision mediump float;
#endif
uniform vec4 color;
varying vec2 local;

void main()
{
    float r = length(local);
    float ring = smoothstep(0.76, 0.97, r) * smoothstep(1.0, 0.97, r);
    gl_FragColor = vec4(color.rgb * ring, color.a * ring);
}
