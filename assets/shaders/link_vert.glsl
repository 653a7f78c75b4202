#version 100
// Link ribbons. level counts the points along the link from its tree; norm is the offset to
// the ribbon's edge, so its length across the ribbon tells the edge from the middle.
attribute vec2 position;
attribute vec2 norm;
attribute float level;
uniform mat4 transform;
uniform float time;
varying vec2 across;
varying float pulse;

void main()
{
    across = norm * 200.0;
    // Light travels from the tree towards the far end; the clock wraps seamlessly
    // (0.25132741 * 1000 is a whole number of turns).
    float phase = mod(time * 0.25132741, 6.2831853);
    pulse = pow(0.5 + 0.5 * sin(level * 0.12 - phase), 12.0);
    gl_Position = transform * vec4(position, 0.0, 1.0);
}
