#version 100
// Circle outlines: the ring's inner (-1) and outer (+1) vertices move params (one pixel,
// relative to the radius) off the unit circle.
attribute vec3 position;
uniform mat4 transform;
uniform float params;

void main()
{
    gl_Position = transform * vec4(position.xy * (1.0 + position.z * params), 0.0, 1.0);
}
