#include "render/Shader.h"

#include "app/AssetArchive.h"

#include <GLES2/gl2.h>

#include <utility>

namespace verda {

static_assert(GL_VERTEX_SHADER == 0x8B31 && GL_FRAGMENT_SHADER == 0x8B30);

Shader::~Shader()
{
    Shader::release();
}

Shader::Shader(Shader&& other) noexcept : RenderResource(std::move(other)), type(other.type), id(other.id)
{
    other.id = 0;
}

Shader& Shader::operator=(Shader&& other) noexcept
{
    if (this != &other) {
        release();
        type = other.type;
        id = other.id;
        other.id = 0;
    }
    return *this;
}

void Shader::load(const std::string& fileName)
{
    AssetArchive* archive = AssetArchive::instance();
    if (!archive)
        return;
    AssetData source = archive->readFile("assets/shaders/" + fileName);
    if (!source)
        return;
    compileSource(source.text());
}

void Shader::compileSource(const char* source)
{
    if (id == 0)
        id = glCreateShader(type);
    glShaderSource(id, 1, &source, nullptr);
    glCompileShader(id);
}

void Shader::release()
{
    if (id != 0) {
        glDeleteShader(id);
        id = 0;
    }
}

void Shader::forget()
{
    id = 0;
}

} // namespace verda
