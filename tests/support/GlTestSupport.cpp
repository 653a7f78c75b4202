/*
 * Gives GL tests a shared context, archive and renderer, and the means to read back and compare
 * what was drawn. Function statics hold the shared state and build it on first use; ensureRenderer
 * calls glContext first, so the renderer finds a context. The pixel and log functions make none
 * themselves and need one already current.
 */
#include "GlTestSupport.h"

#include "render/Render.h"
#include "services/AssetArchive.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdlib>

namespace verda::test {

namespace {
constexpr int ContextWidth = 640;
constexpr int ContextHeight = 360;
}

OffscreenContext& glContext()
{
    static OffscreenContext context(ContextWidth, ContextHeight);
    static bool archiveOpen = false;
    if (!archiveOpen) {
        AssetArchive::open(std::string(VERDA_BUILD_DIR) + "/assets.zip");
        archiveOpen = true;
    }
    return context;
}

void ensureRenderer(int width, int height)
{
    glContext();
    static bool initialised = false;
    if (!initialised) {
        verda::Render::instance().init(width, height);
        initialised = true;
    }
}

std::vector<std::uint8_t> readPixels(int x, int y, int width, int height)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4));
    // Rows follow one another without padding, as the buffer's width * height * 4 bytes assume.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

int worstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    // Two bytes differ by at most 255, so 256 cannot be mistaken for a measured difference.
    if (a.size() != b.size())
        return 256;
    int worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        worst = std::max(worst, std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i])));
    return worst;
}

namespace {

// A shader's or a program's info log, through the pair of queries GL has for each.
std::string infoLog(GLuint name, decltype(&glGetShaderiv) lengthOf, decltype(&glGetShaderInfoLog) logOf)
{
    GLint length = 0;
    lengthOf(name, GL_INFO_LOG_LENGTH, &length);
    // At least one character, so GL has room for its terminator; written leaves that terminator
    // out, and the resize below drops it.
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    GLsizei written = 0;
    logOf(name, static_cast<GLsizei>(log.size()), &written, log.data());
    log.resize(static_cast<std::size_t>(written));
    return log;
}

} // namespace

std::string shaderLog(unsigned int shader)
{
    return infoLog(shader, glGetShaderiv, glGetShaderInfoLog);
}

std::string programLog(unsigned int program)
{
    return infoLog(program, glGetProgramiv, glGetProgramInfoLog);
}

} // namespace verda::test
