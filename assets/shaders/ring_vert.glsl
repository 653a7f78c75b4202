#version 100
// Ripples: position is (angle, 0 inside / 1 outside). The band is a little wider than the
// ring drawn in it, so the fragment can draw a true circle on the twelve-sided band.
attribute vec2 position;
uniform mat4 transform;
varying vec2 local;

void main()
{
    float radius = mix(0.72, 1.04, position.y);
    local = vec2(cos(position.x), sin(position.x)) * radius;
    gl_Position = transform * vec4(local, 0.0, 1.0);
}
