#version 100
// The main menu's mask: its alpha erases the level chooser towards the screen's edges and
// under the title, so the spiral fades out softly instead of being cut.
uniform float aspect;
varying vec2 uv;

void main()
{
    vec2 p = (uv - 0.5) * 2.0 * vec2(aspect, 1.0);
    float edgeX = smoothstep(aspect - 0.35, aspect, abs(p.x));
    float edgeY = smoothstep(0.75, 1.0, abs(p.y));
    float title = smoothstep(0.5, 0.72, p.y) * smoothstep(1.1, 0.6, abs(p.x));
    float buttons = smoothstep(0.78, 0.98, p.x) * smoothstep(0.35, 0.2, p.y);
    float erase = max(max(edgeX, edgeY), max(title, buttons * 0.85));
    gl_FragColor = vec4(0.0, 0.0, 0.0, erase);
}
