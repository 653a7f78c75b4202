#include "GlTestSupport.h"

#include "render/Render.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

namespace verda {
namespace {

class ShaderProgramsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::glContext().ok()) << "no offscreen GL ES 2 context";
        test::ensureRenderer(640, 360);
    }
};

// Every shader file compiled without a word in its log, and every program linked cleanly.
void expectEveryProgramBuilt()
{
    const ShaderLibrary& library = Render::instance().programs();
    for (const VertexShader& shader : library.vertexShaders()) {
        ASSERT_NE(shader.id, 0u);
        GLint compiled = 0;
        glGetShaderiv(shader.id, GL_COMPILE_STATUS, &compiled);
        EXPECT_TRUE(compiled) << test::shaderLog(shader.id);
        EXPECT_EQ(test::shaderLog(shader.id), "");
    }
    for (const FragmentShader& shader : library.fragmentShaders()) {
        ASSERT_NE(shader.id, 0u);
        GLint compiled = 0;
        glGetShaderiv(shader.id, GL_COMPILE_STATUS, &compiled);
        EXPECT_TRUE(compiled) << test::shaderLog(shader.id);
        EXPECT_EQ(test::shaderLog(shader.id), "");
    }
    for (int i = 0; i < ShaderLibrary::ProgramCount; ++i) {
        const Program which = static_cast<Program>(i);
        SCOPED_TRACE(ShaderLibrary::name(which));
        const ShaderProgram& program = library[which];
        ASSERT_NE(program.id, 0u);
        GLint linked = 0;
        glGetProgramiv(program.id, GL_LINK_STATUS, &linked);
        EXPECT_TRUE(linked) << test::programLog(program.id);
        EXPECT_EQ(test::programLog(program.id), "");
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ShaderProgramsTest, EveryProgramCompilesAndLinksWithoutMessages)
{
    expectEveryProgramBuilt();
}

// A device without high precision in fragment shaders gets the medium-precision block: every
// program still compiles and links.
TEST_F(ShaderProgramsTest, EveryProgramBuildsInMediumPrecision)
{
    Shader::allowHighPrecision(false);
    Render::instance().init(640, 360);
    expectEveryProgramBuilt();
    Shader::allowHighPrecision(true);
    Render::instance().init(640, 360);
}

// A fragment file leaves its precision to the game: it compiles with the block put in after
// its version line, and the compiler still names the file's own line numbers.
TEST_F(ShaderProgramsTest, FragmentFilesGetTheirPrecisionAndKeepTheirLineNumbers)
{
    FragmentShader good;
    good.compileFragmentSource("#version 100\nuniform vec4 color;\nvoid main() { gl_FragColor = color; }\n");
    GLint compiled = 0;
    glGetShaderiv(good.id, GL_COMPILE_STATUS, &compiled);
    EXPECT_TRUE(compiled) << test::shaderLog(good.id);

    FragmentShader faulty;
    faulty.compileFragmentSource("#version 100\n// a comment\n\nvoid main() { gl_FragColor = missing; }\n");
    const std::string log = test::shaderLog(faulty.id);
    EXPECT_NE(log.find(":4("), std::string::npos) << log;
}

// The programs bind their attributes where the drawing code feeds them.
TEST_F(ShaderProgramsTest, AttributesSitAtTheirFixedLocations)
{
    Render& render = Render::instance();
    struct Case {
        Program program;
        const char* attribute;
        GLint location;
    };
    const Case cases[] = {
        {Program::Tree, "position", 0}, {Program::Tree, "norm", 7},
        {Program::Tree, "level", 6}, {Program::Link, "norm", 7},
        {Program::Link, "level", 6}, {Program::Planet, "texcoord", 1},
        {Program::Font, "texcoord", 1}, {Program::Circle, "position", 0},
        {Program::Ring, "position", 0}, {Program::Starfield, "texcoord", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        EXPECT_EQ(glGetAttribLocation(render.programs()[c.program].id, c.attribute), c.location);
    }
}

} // namespace
} // namespace verda
