#version 100
// Black holes: the disc is drawn half as large again, so the accretion swirl can reach
// beyond the hole itself; local is the position in units of the hole's radius, grain where
// the glow texture's spiral lies under it, turned with time (an affine map of local, so it is
// worked out per vertex).
attribute vec2 position;
attribute vec2 texcoord;
uniform mat4 transform;
// Shared with the fragment shader, so declared with the same precision.
#ifdef GL_FRAGMENT_PRECISION_HIGH
uniform highp float time;
#else
uniform mediump float time;
#endif
varying vec2 local;
varying vec2 grain;

void main()
{
    local = position * 1.5;
    float c = cos(time * 4.0);
    float s = sin(time * 4.0);
    grain = vec2(c * local.x - s * local.y, s * local.x + c * local.y) / 3.2 + 0.5;
    gl_Position = transform * vec4(local, 0.0, 1.0);
}
