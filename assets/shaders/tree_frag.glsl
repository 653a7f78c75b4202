#version 100
// Trees glow in their race's colour: crowns (time >= 0, the slow phase) bright and breathing,
// rootage (time = -1) a dimmer glow inside the planet. Light pulses run out to the twigs.
uniform vec4 color;
uniform float time;
varying float depth;
varying float breath;
varying float pulse;
varying float shade;

void main()
{
    float crown = step(0.0, time);
    float tips = clamp(depth * 0.08, 0.0, 0.5);
    float brightness = mix(0.4, (0.55 + tips) * breath, crown) * shade;
    vec3 light = color.rgb * (brightness + pulse * 0.45) + vec3(pulse * 0.25 * crown);
    gl_FragColor = vec4(light, 1.0);
}
