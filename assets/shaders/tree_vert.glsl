#version 100
// Crowns and rootages. Each vertex lies on one side of its branch: norm is the branch's
// lighting normal scaled by its half-width there, and the sign of level tells the side (the
// normal's side when positive); |level| - 1 is the depth in the tree (growing outward). index
// is the tree's seed plus the clock, so every tree pulses in its own rhythm. Trees glow in
// their race's colour: crowns (time >= 0, the slow phase) bright and breathing, rootage
// (time = -1) a dimmer glow inside the planet; light pulses run out to the twigs. The light
// is worked out here, per vertex: it changes smoothly along a branch, and software rendering
// then only interpolates one colour per pixel.
attribute vec2 position;
attribute vec2 norm;
attribute float level;
uniform mat4 transform;
uniform vec4 color;
uniform float index;
uniform float time;
// Half a pixel of the target in world units (0 draws the branches as wide as they grow):
// a branch thinner than a pixel is widened to one, so the finest twigs stay whole lines.
uniform float minHalfWidth;
varying vec3 light;

void main()
{
    float depth = abs(level) - 1.0;
    float side = sign(level);
    float halfWidth = length(norm);
    vec2 normal = norm / max(halfWidth, 1e-9);
    // The clock wraps from 1000 to 0; 0.35185837 * 1000 is a whole number of turns, so the
    // pulses run on without a jump.
    float phase = mod(index * 0.35185837, 6.2831853);
    float pulse = pow(0.5 + 0.5 * sin(depth * 1.3 - phase), 6.0);
    // Crowns breathe slowly along their depth.
    float breath = 0.9 + 0.1 * sin(time * 3.0 + depth * 0.7);
    // Light from the upper left gives the branches a little relief.
    float shade = 0.8 + 0.2 * dot(normal, vec2(-0.6, 0.8));
    float crown = step(0.0, time);
    float tips = clamp(depth * 0.08, 0.0, 0.5);
    float brightness = mix(0.4, (0.55 + tips) * breath, crown) * shade;
    light = color.rgb * (brightness + pulse * 0.45) + vec3(pulse * 0.25 * crown);
    vec2 widened = position + normal * (side * max(minHalfWidth - halfWidth, 0.0));
    gl_Position = transform * vec4(widened, 0.0, 1.0);
}
