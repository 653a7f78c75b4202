#version 100
// The main menu's mask: its alpha erases the level chooser towards the edges of the menu's
// layout and under the title and the buttons, so the spiral fades out softly instead of
// being cut, and no circle shows behind a button.
uniform float aspect;
// How much the 16:9 layout is scaled down to fit the screen (1 at 16:9 and wider): the mask
// is worked out in the layout's units, and erases everything outside it.
uniform float layoutScale;
varying vec2 uv;

void main()
{
    vec2 p = (uv - 0.5) * 2.0 * vec2(aspect, 1.0) / layoutScale;
    float halfWidth = aspect / layoutScale;
    float edgeX = smoothstep(halfWidth - 0.35, halfWidth, abs(p.x));
    float edgeY = max(smoothstep(0.75, 1.0, p.y), smoothstep(0.92, 1.0, -p.y));
    float title = smoothstep(0.5, 0.72, p.y) * smoothstep(1.1, 0.6, abs(p.x));
    float buttons = smoothstep(0.78, 0.98, p.x) * smoothstep(0.8, 0.66, p.y);
    float erase = max(max(edgeX, edgeY), max(title, buttons));
    gl_FragColor = vec4(0.0, 0.0, 0.0, erase);
}
