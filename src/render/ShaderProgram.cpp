/*
 * Links two shader stages into a GL program and feeds its uniforms. setUp() attaches the stages
 * and ends in link(), which caches the uniform locations that the setters read, with -1 meaning
 * skip. Since glUniform calls write to the program in use, the caller must make this one current
 * before using a setter. Both shaders need to be compiled before setUp() runs.
 */
#include "render/ShaderProgram.h"

#include "core/Mat4.h"
#include "render/Shader.h"

#include <GLES2/gl2.h>

#include <utility>

namespace verda {

ShaderProgram::ShaderProgram()
{
    // Zero is a valid uniform location, so an array of zeros would pass the setters' tests before
    // anything is linked.
    uniforms.fill(-1);
}

ShaderProgram::~ShaderProgram()
{
    ShaderProgram::release();
}

ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : RenderResource(std::move(other)), id(other.id), vertex(other.vertex),
      fragment(other.fragment), uniforms(other.uniforms)
{
    other.id = 0;
    other.vertex = nullptr;
    other.fragment = nullptr;
    other.uniforms.fill(-1);
}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept
{
    if (this != &other) {
        // The program held so far is deleted before its name is overwritten, since nothing could
        // delete it afterwards.
        release();
        id = other.id;
        vertex = other.vertex;
        fragment = other.fragment;
        uniforms = other.uniforms;
        other.id = 0;
        other.vertex = nullptr;
        other.fragment = nullptr;
        other.uniforms.fill(-1);
    }
    return *this;
}

void ShaderProgram::setUp(Shader& vertexShader, Shader& fragmentShader,
                          std::initializer_list<Attribute> attributes)
{
    if (id == 0)
        id = glCreateProgram();
    // A non-null pointer records that the stage is attached, so a later call with another shader
    // keeps the first one until release() or forget().
    if (!vertex) {
        vertex = &vertexShader;
        glAttachShader(id, vertexShader.id);
    }
    if (!fragment) {
        fragment = &fragmentShader;
        glAttachShader(id, fragmentShader.id);
    }
    // Attribute bindings take effect only at the next link, so they have to come before link().
    for (const Attribute& attribute : attributes)
        glBindAttribLocation(id, attribute.location, attribute.name);
    link();
}

void ShaderProgram::link()
{
    glLinkProgram(id);
    // Relinking may move uniforms, so the cached locations are fetched again; a name the program
    // lacks comes back as -1.
    for (int i = 0; i < UniformCount; ++i)
        uniforms[static_cast<std::size_t>(i)] = glGetUniformLocation(id, UniformNames[static_cast<std::size_t>(i)]);
}

void ShaderProgram::release()
{
    if (id != 0) {
        glDeleteProgram(id);
        id = 0;
    }
    // Cleared even without a name, so the next set-up attaches again.
    vertex = nullptr;
    fragment = nullptr;
    uniforms.fill(-1);
}

void ShaderProgram::forget()
{
    id = 0;
    vertex = nullptr;
    fragment = nullptr;
    uniforms.fill(-1);
}

void ShaderProgram::setTransform(const Mat4& matrix) const
{
    if (uniforms[Transform] >= 0)
        glUniformMatrix4fv(uniforms[Transform], 1, GL_FALSE, matrix.data());
}

void ShaderProgram::setIndex(float value) const
{
    if (uniforms[Index] >= 0)
        glUniform1f(uniforms[Index], value);
}

void ShaderProgram::setColor(float r, float g, float b, float a) const
{
    if (uniforms[Color] >= 0)
        glUniform4f(uniforms[Color], r, g, b, a);
}

void ShaderProgram::setColor(const std::array<float, 4>& rgba) const
{
    setColor(rgba[0], rgba[1], rgba[2], rgba[3]);
}

void ShaderProgram::setTime(float value) const
{
    if (uniforms[Time] >= 0)
        glUniform1f(uniforms[Time], value);
}

void ShaderProgram::setSampler(Uniform sampler, int unit) const
{
    if (uniforms[sampler] >= 0)
        glUniform1i(uniforms[sampler], unit);
}

void ShaderProgram::setParams(float value) const
{
    if (uniforms[Params] >= 0)
        glUniform1f(uniforms[Params], value);
}

// GL rejects a value whose size differs from the declared type, so this overload suits a vec4 and
// the other a float.
void ShaderProgram::setParams(float x, float y, float z, float w) const
{
    if (uniforms[Params] >= 0)
        glUniform4f(uniforms[Params], x, y, z, w);
}

void ShaderProgram::setNamed(const char* name, float value) const
{
    const GLint location = glGetUniformLocation(id, name);
    if (location >= 0)
        glUniform1f(location, value);
}

void ShaderProgram::setNamed(const char* name, float x, float y) const
{
    const GLint location = glGetUniformLocation(id, name);
    if (location >= 0)
        glUniform2f(location, x, y);
}

} // namespace verda
