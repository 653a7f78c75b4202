/*
 * Compiles the shader files and links them into programs as the recipe table directs, then
 * switches between the programs while drawing. setUp walks the table once, loading a file when the
 * first recipe that needs it comes up and reporting progress through a callback. Afterwards
 * useProgram and useNoProgram go through bind, which skips the GL call when the cached program is
 * already bound. That cache holds only while GL's binding changes through it, so forgetBinding
 * resets both together.
 */
#include "render/ShaderLibrary.h"

#include <GLES2/gl2.h>

namespace verda {

namespace {

// Shader files, in the order they are first needed.
enum VertexFile { FlatVert, NoiseVert, TreeVert, LinkVert, PlanetVert, BlackholeVert, RingVert,
                  // The values index VertexFileNames, vertexFiles and the loaded flags, so a new
                  // entry needs its file name at the same position.
                  QuadVert, StarfieldVert, StdVert, CircleVert, FontVert };
enum FragmentFile { LoadingFrag, NoiseFrag, MaskFrag, BackgroundFrag, ForegroundFrag, FinalFrag, TreeFrag,
                    LinkFrag, PlanetFrag, BlackholeFrag, StarFrag, RingFrag, WormholeFrag, WormFrag,
                    BoobleFrag, StarfieldFrag, StdFrag, FontFrag, CopyFrag };

const std::array<const char*, ShaderLibrary::VertexFileCount> VertexFileNames = {
    "flat_vert.glsl", "noise_vert.glsl", "tree_vert.glsl", "link_vert.glsl", "planet_vert.glsl",
    "blackhole_vert.glsl", "ring_vert.glsl", "quad_vert.glsl", "starfield_vert.glsl",
    "std_vert.glsl", "circle_vert.glsl", "font_vert.glsl"};
const std::array<const char*, ShaderLibrary::FragmentFileCount> FragmentFileNames = {
    "loading.glsl", "noise_frag.glsl", "mask_frag.glsl", "background_frag.glsl",
    "foreground_frag.glsl", "final_frag.glsl", "tree_frag.glsl", "link_frag.glsl",
    "planet_frag.glsl", "blackhole_frag.glsl", "star_frag.glsl", "ring_frag.glsl",
    "wormhole_frag.glsl", "worm_frag.glsl", "booble_frag.glsl", "starfield_frag.glsl",
    "std_frag.glsl", "font_frag.glsl", "copy_frag.glsl"};

// Which vertex inputs a program takes; setUpProgram turns each value into locations and names.
enum class Attributes { PositionTexcoord, PositionOnly, Mesh };

// One program: its two stages, which other recipes may share, and its vertex inputs.
struct ProgramRecipe {
    const char* name;
    VertexFile vertex;
    FragmentFile fragment;
    Attributes attributes;
};

// Every program, in the order of Program.
const std::array<ProgramRecipe, ShaderLibrary::ProgramCount> Recipes = {{
    {"loading", FlatVert, LoadingFrag, Attributes::PositionTexcoord},
    {"noise", NoiseVert, NoiseFrag, Attributes::PositionTexcoord},
    {"mask", FlatVert, MaskFrag, Attributes::PositionTexcoord},
    {"background", FlatVert, BackgroundFrag, Attributes::PositionTexcoord},
    {"foreground", FlatVert, ForegroundFrag, Attributes::PositionTexcoord},
    {"final", FlatVert, FinalFrag, Attributes::PositionTexcoord},
    {"tree", TreeVert, TreeFrag, Attributes::Mesh},
    {"link", LinkVert, LinkFrag, Attributes::Mesh},
    {"planet", PlanetVert, PlanetFrag, Attributes::PositionTexcoord},
    {"blackhole", BlackholeVert, BlackholeFrag, Attributes::PositionTexcoord},
    {"star", PlanetVert, StarFrag, Attributes::PositionTexcoord},
    {"ring", RingVert, RingFrag, Attributes::PositionOnly},
    {"wormhole", PlanetVert, WormholeFrag, Attributes::PositionTexcoord},
    {"worm", QuadVert, WormFrag, Attributes::PositionOnly},
    {"booble", PlanetVert, BoobleFrag, Attributes::PositionTexcoord},
    {"starfield", StarfieldVert, StarfieldFrag, Attributes::PositionTexcoord},
    {"std", StdVert, StdFrag, Attributes::PositionOnly},
    {"circle", CircleVert, StdFrag, Attributes::PositionOnly},
    {"font", FontVert, FontFrag, Attributes::PositionTexcoord},
    {"copy", FlatVert, CopyFrag, Attributes::PositionTexcoord},
}};

void setUpProgram(ShaderProgram& program, Shader& vertex, Shader& fragment, Attributes attributes)
{
    switch (attributes) {
    case Attributes::PositionTexcoord:
        program.setUp(vertex, fragment, {{0, "position"}, {1, "texcoord"}});
        break;
    case Attributes::PositionOnly:
        program.setUp(vertex, fragment, {{0, "position"}});
        break;
    case Attributes::Mesh:
        // Mesh inputs sit at 0, 7 and 6, not in a row; vertex data must be fed to these same
        // locations.
        program.setUp(vertex, fragment, {{0, "position"}, {7, "norm"}, {6, "level"}});
        break;
    }
}

} // namespace

// Makes 51 steps: 12 vertex files, 19 fragment files and 20 links. The first two, loading
// flat_vert and loading.glsl, pass silently, so afterStep runs 49 times. It must hold a callable,
// since calling an empty std::function throws.
void ShaderLibrary::setUp(const std::function<void()>& afterStep)
{
    // Local flags, so every call of setUp loads all files afresh, while within one call a shared
    // file compiles once: "circle" loads circle_vert but reuses the std_frag that "std" loaded.
    std::array<bool, VertexFileCount> vertexLoaded{};
    std::array<bool, FragmentFileCount> fragmentLoaded{};
    // Nothing can be shown before the loading animation's own program is linked.
    bool animating = false;
    const auto stepDone = [&] {
        if (animating)
            afterStep();
    };
    for (std::size_t i = 0; i < Recipes.size(); ++i) {
        const ProgramRecipe& recipe = Recipes[i];
        if (!vertexLoaded[recipe.vertex]) {
            vertexFiles[recipe.vertex].load(VertexFileNames[recipe.vertex]);
            vertexLoaded[recipe.vertex] = true;
            stepDone();
        }
        if (!fragmentLoaded[recipe.fragment]) {
            fragmentFiles[recipe.fragment].load(FragmentFileNames[recipe.fragment]);
            fragmentLoaded[recipe.fragment] = true;
            stepDone();
        }
        setUpProgram(programs[i], vertexFiles[recipe.vertex], fragmentFiles[recipe.fragment], recipe.attributes);
        // Set before stepDone, so the link of the first recipe, "loading", is already reported.
        animating = true;
        stepDone();
    }
}

bool ShaderLibrary::builtInCurrentContext() const
{
    // The first program linked stands for the whole set. glIsProgram is false for 0 and for a name
    // that is no program in the current context.
    return glIsProgram(programs[index(Program::Loading)].id);
}

void ShaderLibrary::forgetBinding()
{
    // Calls GL directly, because bind(nullptr) would return early if the cache were already null,
    // leaving whatever GL has bound.
    current = nullptr;
    glUseProgram(0);
}

const char* ShaderLibrary::name(Program program)
{
    // Reads only the constant table, so it works before setUp.
    return Recipes[index(program)].name;
}

ShaderProgram& ShaderLibrary::useProgram(Program program)
{
    ShaderProgram& chosen = programs[index(program)];
    // Bound before it is returned, so uniforms the caller sets next reach this program.
    bind(&chosen);
    return chosen;
}

void ShaderLibrary::useNoProgram()
{
    bind(nullptr);
}

void ShaderLibrary::bind(ShaderProgram* program)
{
    // Compares objects, not GL names: a program given a new name in the same object still counts
    // as bound until forgetBinding.
    if (program == current)
        return;
    current = program;
    glUseProgram(program ? program->id : 0);
}

} // namespace verda
