#pragma once

#include "render/Shader.h"
#include "render/ShaderProgram.h"

#include <array>
#include <functional>

namespace verda {

// The game's shader programs, in set-up order, named as in the game's design.
enum class Program {
    Loading,    // the loading animation
    Noise,      // the noise background
    Mask,       // the title screen's mask
    Background, // the nebula from the noise
    Foreground, // the level's foreground star
    Final,      // the composite's scene
    Tree,
    Link,
    Planet,
    Blackhole,
    Star,
    Ring,      // the ripples
    Wormhole,  // wormholes and their exits
    Worm,
    Booble,    // the about screen's bubbles
    Starfield, // the background stars
    Std,       // flat-coloured lines and shapes
    Circle,    // one-pixel rings
    Font,      // all text
    Copy,      // a plain copy of one texture: the bloom's steps, the background's and the
               // overlays' layers, the title's cached layers
};

// Every shader file the programs are built from, each loaded once into its own shader (a file
// several programs use is attached to each), and the programs linked from them. Programs are
// bound only through useProgram, which skips the program already bound: it is the game's only
// glUseProgram, so the cache stays true.
class ShaderLibrary {
public:
    static constexpr int ProgramCount = static_cast<int>(Program::Copy) + 1;
    static constexpr int VertexFileCount = 12;
    static constexpr int FragmentFileCount = 19;

    // Loads every file and links every program in set-up order, each file just before the
    // first program that needs it. Once the loading animation's program (the first) is
    // linked, afterStep runs after each file and each program: the animation's frames.
    void setUp(const std::function<void()>& afterStep);
    // Whether the programs were linked in the current graphics context (after a lost context
    // their names mean nothing in the new one).
    bool builtInCurrentContext() const;
    // Forgets which program is bound and binds none: a new set-up starts from no program.
    void forgetBinding();

    ShaderProgram& operator[](Program program) { return programs[index(program)]; }
    const ShaderProgram& operator[](Program program) const { return programs[index(program)]; }
    // The program's name in the game's design ("tree", "std"), for messages.
    static const char* name(Program program);

    // Binds a program unless it is already bound, and hands it back.
    ShaderProgram& useProgram(Program program);
    // Binds no program.
    void useNoProgram();
    // The program bound last through useProgram; null when none is.
    ShaderProgram* currentProgram() const { return current; }

    const std::array<VertexShader, VertexFileCount>& vertexShaders() const { return vertexFiles; }
    const std::array<FragmentShader, FragmentFileCount>& fragmentShaders() const { return fragmentFiles; }

private:
    static std::size_t index(Program program) { return static_cast<std::size_t>(program); }
    void bind(ShaderProgram* program);

    std::array<VertexShader, VertexFileCount> vertexFiles;
    std::array<FragmentShader, FragmentFileCount> fragmentFiles;
    std::array<ShaderProgram, ProgramCount> programs;
    ShaderProgram* current = nullptr;
};

} // namespace verda
