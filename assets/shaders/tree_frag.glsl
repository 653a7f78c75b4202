#version 100
// Trees: the light their vertices worked out (tree_vert.glsl), opaque.
varying vec3 light;

void main()
{
    gl_FragColor = vec4(light, 1.0);
}
