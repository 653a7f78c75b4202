#pragma once

#include "render/RenderResource.h"

#include <initializer_list>
#include <string>

namespace verda {

// One compiled GLSL ES shader stage read from the asset archive.
class Shader : public RenderResource {
public:
    ~Shader() override;
    Shader(Shader&& other) noexcept;
    Shader& operator=(Shader&& other) noexcept;

    // Reads "assets/shaders/" + fileName and compiles it into this shader. A missing entry
    // leaves the shader as it was. A missing or damaged entry, or one that does not compile,
    // is named on standard error (the compiler's log is not: tests read it through the
    // shader's name).
    void load(const std::string& fileName);
    // Compiles zero-terminated source into this shader, creating the name on first use.
    void compileSource(const char* source);
    // The same for a fragment shader whose file leaves its precision to the game: the
    // precision the device offers goes in after the version line.
    void compileFragmentSource(const char* source);
    // Whether shaders compiled from now on may use high precision in fragment shaders where
    // the device has it (the default); tests turn it off to build every program as on a
    // device without.
    static void allowHighPrecision(bool allowed);
    void release() override;
    void forget() override;

    unsigned int type = 0; // GL_VERTEX_SHADER or GL_FRAGMENT_SHADER
    unsigned int id = 0;   // GL name, 0 = none

protected:
    explicit Shader(unsigned int shaderType) : type(shaderType) {}

private:
    void compileParts(std::initializer_list<const char*> parts);
};

class VertexShader : public Shader {
public:
    VertexShader() : Shader(0x8B31) {}
};

class FragmentShader : public Shader {
public:
    FragmentShader() : Shader(0x8B30) {}
};

} // namespace verda
