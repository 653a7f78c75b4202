#version 100
// The living nebula behind every chapter, rendered at an eighth of the screen. It drifts with
// the camera (offset), zooms gently (scale) and churns slowly with time. RGB is the nebula's
// colour, a little darker towards the screen's corners (the background shows it as it is);
// alpha its density, which the planets use for their surface motion.
uniform vec2 offset;
uniform float scale;
uniform float seed;
uniform float time;
varying vec2 coord;
varying vec2 centred;

float hash(vec2 p)
{
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}

float valueNoise(vec2 p)
{
    vec2 cell = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    float a = hash(cell);
    float b = hash(cell + vec2(1.0, 0.0));
    float c = hash(cell + vec2(0.0, 1.0));
    float d = hash(cell + vec2(1.0, 1.0));
    return mix(mix(a, b, u.x), mix(c, d, u.x), u.y);
}

float fbm(vec2 p)
{
    float sum = 0.0;
    float amplitude = 0.5;
    for (int i = 0; i < 4; i++) {
        sum += amplitude * valueNoise(p);
        p = p * 2.03 + vec2(1.7, 9.2);
        amplitude *= 0.5;
    }
    return sum;
}

void main()
{
    vec2 p = coord * scale * 2.2 + offset * 2.2 + vec2(seed * 17.0, seed * 5.0);
    // Time turns full circles, so the churning loops without a seam.
    vec2 drift = vec2(cos(time), sin(time)) * 0.6;
    vec2 warp = vec2(fbm(p + drift), fbm(p + vec2(5.2, 1.3) - drift));
    float density = fbm(p + warp * 1.6);
    float veil = smoothstep(0.35, 0.85, density);
    float filament = smoothstep(0.55, 0.75, fbm(p * 1.7 + warp * 2.5 + drift * 0.5));
    vec3 deep = vec3(0.015, 0.02, 0.06);
    vec3 violet = vec3(0.16, 0.06, 0.24);
    vec3 teal = vec3(0.03, 0.14, 0.18);
    vec3 ember = vec3(0.22, 0.08, 0.05);
    vec3 colour = deep + violet * veil * warp.x + teal * veil * (1.0 - warp.x) + ember * filament * veil;
    float vignette = 1.0 - dot(centred, centred) * 1.2;
    gl_FragColor = vec4(colour * vignette, density);
}
