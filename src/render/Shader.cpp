#include "render/Shader.h"

#include "platform/DebugOutput.h"
#include "services/AssetArchive.h"

#include <GLES2/gl2.h>

#include <cstring>
#include <string>
#include <utility>

namespace verda {

namespace {

// Every fragment shader computes in full precision where the device has it: software
// rendering runs mediump maths, and texture reads through the default lowp samplers, in half
// floats with conversions, several times slower than in full floats. The shader files leave
// their precision to this block, which goes in after their version line; the #line directive
// numbers what follows from 2 on, so the compiler's messages name the file's own lines.
const char* const FragmentPrecision = "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
                                      "precision highp float;\n"
                                      "precision highp sampler2D;\n"
                                      "#else\n"
                                      "precision mediump float;\n"
                                      "#endif\n"
                                      "#line 2\n";
bool highPrecisionAllowed = true;

// The source as a device without high precision in fragment shaders compiles it: the macro
// that tells of it, in the block above and in shader files, is never defined there.
std::string withoutHighPrecision(std::initializer_list<const char*> parts)
{
    static const std::string macro = "GL_FRAGMENT_PRECISION_HIGH";
    std::string source;
    for (const char* part : parts)
        source += part;
    for (std::size_t at = source.find(macro); at != std::string::npos; at = source.find(macro, at))
        source.replace(at, macro.size(), "NO_FRAGMENT_PRECISION_HIGH");
    return source;
}

} // namespace

void Shader::allowHighPrecision(bool allowed)
{
    highPrecisionAllowed = allowed;
}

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
    const std::string entry = "assets/shaders/" + fileName;
    AssetData source = archive->readFile(entry);
    if (!source) {
        debugOutput(("Shader: " + entry + " is missing or damaged; what it draws stays black").c_str());
        return;
    }
    if (type == GL_FRAGMENT_SHADER)
        compileFragmentSource(source.text());
    else
        compileSource(source.text());
    GLint compiled = GL_FALSE;
    glGetShaderiv(id, GL_COMPILE_STATUS, &compiled);
    if (!compiled)
        debugOutput(("Shader: " + entry + " does not compile; what it draws stays black").c_str());
}

void Shader::compileSource(const char* source)
{
    compileParts({source});
}

void Shader::compileFragmentSource(const char* source)
{
    // The precision must follow the version line, which must come first.
    const char* body = source;
    if (std::strncmp(source, "#version", 8) == 0) {
        const char* lineEnd = std::strchr(source, '\n');
        body = lineEnd ? lineEnd + 1 : source + std::strlen(source);
    }
    const std::string versionLine(source, body);
    compileParts({versionLine.c_str(), FragmentPrecision, body});
}

void Shader::compileParts(std::initializer_list<const char*> parts)
{
    if (id == 0)
        id = glCreateShader(type);
    if (!highPrecisionAllowed) {
        const std::string source = withoutHighPrecision(parts);
        const char* whole = source.c_str();
        glShaderSource(id, 1, &whole, nullptr);
        glCompileShader(id);
        return;
    }
    glShaderSource(id, static_cast<GLsizei>(parts.size()), parts.begin(), nullptr);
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
