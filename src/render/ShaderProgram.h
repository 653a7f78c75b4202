#pragma once

#include "render/RenderResource.h"

#include <array>
#include <initializer_list>

namespace verda {

class Shader;
struct Mat4;

// A linked GLSL program with the locations of the nine uniforms every program may use.
// The two shaders are owned by the shader library; one shader may be attached to several programs.
class ShaderProgram : public RenderResource {
public:
    // Indices into `uniforms`, in the order of UniformNames.
    enum Uniform { Transform, Index, Color, Time, Tex0, Tex1, Tex2, Tex3, Params, UniformCount };
    static constexpr std::array<const char*, UniformCount> UniformNames = {
        "transform", "index", "color", "time", "tex0", "tex1", "tex2", "tex3", "params"};

    // An attribute the program binds to a fixed location.
    struct Attribute {
        unsigned int location;
        const char* name;
    };

    ShaderProgram();
    ~ShaderProgram() override;
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;

    // Creates the program if needed, attaches each shader once, binds the attribute
    // locations and links. Running it again relinks the same program.
    void setUp(Shader& vertexShader, Shader& fragmentShader,
               std::initializer_list<Attribute> attributes);
    // Links and refreshes the cached uniform locations.
    void link();
    void release() override;
    void forget() override;

    // Setters act on the program in use and skip a uniform the program does not have.
    void setTransform(const Mat4& matrix) const;
    void setIndex(float value) const;
    void setColor(float r, float g, float b, float a) const;
    void setColor(const std::array<float, 4>& rgba) const;
    void setTime(float value) const;
    void setSampler(Uniform sampler, int unit) const;
    void setParams(float value) const;
    void setParams(float x, float y, float z, float w) const;
    // Uniforms outside the cached nine are looked up by name when they are set.
    void setNamed(const char* name, float value) const;
    void setNamed(const char* name, float x, float y) const;

    bool has(Uniform uniform) const { return uniforms[uniform] >= 0; }

    unsigned int id = 0;         // GL name, 0 = none
    Shader* vertex = nullptr;    // attached vertex shader, not owned
    Shader* fragment = nullptr;  // attached fragment shader, not owned
    std::array<int, UniformCount> uniforms;
};

} // namespace verda
