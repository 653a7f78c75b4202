#version 100
// Loading animation: a ring of twelve embers chasing each other round the centre.
uniform float time;
uniform float aspect;
varying vec2 uv;

void main()
{
    vec2 p = (uv - 0.5) * 2.0 * vec2(aspect, 1.0);
    float r = length(p);
    // Most of the screen is empty: it is left black without the work below.
    if (abs(r - 0.12) > 0.04) {
        gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
        return;
    }
    float angle = atan(p.y, p.x);
    float turn = time * 1.5;
    float slot = floor((angle + 3.14159265) / 0.52359878);
    float centreAngle = slot * 0.52359878 + 0.26179939 - 3.14159265;
    vec2 dotCentre = vec2(cos(centreAngle), sin(centreAngle)) * 0.12;
    float d = length(p - dotCentre);
    // Brightest just behind the head of the chase, trailing off round the ring.
    float age = fract((centreAngle - turn) / 6.2831853);
    float glow = age * age * age;
    float ember = smoothstep(0.018, 0.008, d) * (0.25 + 0.75 * glow);
    float halo = exp(-d * 45.0) * glow;
    gl_FragColor = vec4(vec3(1.0, 0.45, 0.1) * (ember + halo * 0.6), 1.0);
}
