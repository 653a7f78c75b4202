#version 100
// Link ribbons. |level| - 1 counts the points along the link from its tree, and the sign of
// level tells the vertex's side of the ribbon; norm is the offset to the ribbon's edge, so its
// length tells the edge from the middle.
attribute vec2 position;
attribute vec2 norm;
attribute float level;
uniform mat4 transform;
uniform float time;
// Half a pixel of the target in world units (0 draws the ribbon as wide as it is): a ribbon
// thinner than a pixel is widened to one, the widening lit as the ribbon's dim edge, so a
// distant link stays a whole line with its bright core where the ribbon itself lies.
uniform float minHalfWidth;
// Across the ribbon from its axis, signed by the side: 1 at the ribbon's own edge (its
// half-width is 0.005), beyond it where widened. Every triangle spans both sides, so its
// magnitude is the distance from the axis without a square root in the fragment shader.
varying float across;
varying float pulse;

void main()
{
    float halfWidth = length(norm);
    vec2 normal = norm / max(halfWidth, 1e-9);
    float widened = max(halfWidth, minHalfWidth);
    across = sign(level) * widened * 200.0;
    // Light travels from the tree towards the far end; the clock wraps seamlessly
    // (0.25132741 * 1000 is a whole number of turns).
    float phase = mod(time * 0.25132741, 6.2831853);
    pulse = pow(0.5 + 0.5 * sin((abs(level) - 1.0) * 0.12 - phase), 12.0);
    gl_Position = transform * vec4(position + normal * (widened - halfWidth), 0.0, 1.0);
}
