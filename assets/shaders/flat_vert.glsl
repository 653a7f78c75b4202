#version 100
// Full-screen passes: the quad's corners come in clip space.
attribute vec2 position;
attribute vec2 texcoord;
varying vec2 uv;

void main()
{
    uv = texcoord;
    gl_Position = vec4(position, 0.0, 1.0);
}
