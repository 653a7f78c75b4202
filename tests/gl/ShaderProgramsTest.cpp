/*
 * Builds the renderer's shaders and programs in a real offscreen GL ES 2 context and checks what
 * the driver reports of them: status, logs, line numbers and attribute locations. The tests share
 * the one Render instance and process-wide settings such as the precision switch and the open
 * asset archive. A test that changes one of these puts it back before it ends, so the tests after
 * it find the usual state.
 */
#include "GlTestSupport.h"

#include "TemporaryFolder.h"

#include "render/Render.h"
#include "services/AssetArchive.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace verda {
namespace {

// A fatal failure in SetUp makes GoogleTest skip the test body, so the bodies can use GL without
// checking the context again.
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
        // A fatal assertion leaves only this function, not the test that called it: the
        // medium-precision test still goes on to restore high precision.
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
    // The cast relies on the Program values running from 0 to ProgramCount - 1 without gaps.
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
    // GL keeps an error flag until it is read, so an error raised before these queries, during the
    // build for instance, fails here too.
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
    // The switch is set before init, which has to build the shaders again for it to count. The
    // second init below likewise rebuilds them in high precision for later tests.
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
    // GLSL ES gives fragment shaders no default float precision, so this source, which declares
    // none, compiles only if the block was put in.
    good.compileFragmentSource("#version 100\nuniform vec4 color;\nvoid main() { gl_FragColor = color; }\n");
    GLint compiled = 0;
    glGetShaderiv(good.id, GL_COMPILE_STATUS, &compiled);
    EXPECT_TRUE(compiled) << test::shaderLog(good.id);

    FragmentShader faulty;
    faulty.compileFragmentSource("#version 100\n// a comment\n\nvoid main() { gl_FragColor = missing; }\n");
    const std::string log = test::shaderLog(faulty.id);
    EXPECT_NE(log.find(":4("), std::string::npos) << log;
}

// A shader or font that is missing, damaged or broken draws nothing, and one line on standard
// error names its entry.
TEST_F(ShaderProgramsTest, ABrokenShaderOrFontIsNamed)
{
    // libzip doesn't copy these buffers, and reads them only in zip_close, so the entries must
    // live until then.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"assets/shaders/broken_frag.glsl", "#version 100\nvoid main() { gl_FragColor = nothing; }\n"},
        {"assets/fonts/broken.ttf", "not a font at all"},
    };
    const test::TemporaryFolder folder("broken-assets");
    const std::string path = folder.path() + "/assets.zip";
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    for (const auto& [name, bytes] : entries)
        zip_file_add(archive, name.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
    // The archive is written to disk here. A failure returns before the game's own archive is
    // swapped out.
    ASSERT_EQ(zip_close(archive), 0);
    AssetArchive::open(path);
    ::testing::internal::CaptureStderr();
    FragmentShader broken;
    // Loading takes the bare file name, while the message expected below names the full entry,
    // folder included.
    broken.load("broken_frag.glsl");
    VertexShader missing;
    missing.load("missing_vert.glsl");
    Font notAFont;
    EXPECT_FALSE(notAFont.load("assets/fonts/broken.ttf"));
    Font noFont;
    EXPECT_FALSE(noFont.load("assets/fonts/missing.ttf"));
    const std::string said = ::testing::internal::GetCapturedStderr();
    // Only non-fatal checks stand between the swap and this line, so the real archive is always
    // reopened.
    AssetArchive::open(std::string(VERDA_BUILD_DIR) + "/assets.zip");

    // Four failed loads give four lines: a compiler log printed as well would break the count.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 4) << said;
    for (const char* line : {"Shader: assets/shaders/broken_frag.glsl does not compile",
                             "Shader: assets/shaders/missing_vert.glsl is missing or damaged",
                             "Font: assets/fonts/broken.ttf is not a font that can be read",
                             "Font: assets/fonts/missing.ttf is missing or damaged"})
        EXPECT_NE(said.find(line), std::string::npos) << line << "\n" << said;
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
        // The location is -1 for an attribute the linked program doesn't use, so this also fails
        // if a shader stops reading one.
        EXPECT_EQ(glGetAttribLocation(render.programs()[c.program].id, c.attribute), c.location);
    }
}

} // namespace
} // namespace verda
