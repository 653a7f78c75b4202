// The cost of one full-screen pass in software rendering (Mesa's llvmpipe) and of its
// variants: precision, texture reads, the size of the texture read, the formats of the texture
// and of the target, blending. Every pass draws 1280 x 720 pixels; cpu_ms is the CPU time of
// all rendering threads per pass, which a busy machine distorts less than the wall clock.
//
// Why a plain copy of one BGRA texture is the cheap pass and the rest are not:
// docs/rendering.md, "The fast path"; the figures this gives: docs/performance.md, "What a
// pass costs".
#include "display/OffscreenContext.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

// The context, the render target and the viewport share this size, and the per-pixel figure
// divides by it: 1280 x 720 is 921600 pixels.
constexpr int Width = 1280;
constexpr int Height = 720;

// Maps the quad's corners from -1..1 to texture coordinates 0..1: (-1, -1) reads at (0, 0) and (1,
// 1) at (1, 1). The varying's name must stay the one the fragment shader declares, or the program
// does not link.
const char* const VertexSource = R"(#version 100
attribute vec2 position;
varying vec2 uv;
void main()
{
    uv = position * 0.5 + 0.5;
    gl_Position = vec4(position, 0.0, 1.0);
})";

// Raises samplers as well as floats, because GLSL ES 1.00 gives sampler2D lowp by default. Mediump
// sets floats alone and so leaves the samplers at that default.
const char* const Highp = "precision highp float;\nprecision highp sampler2D;\n";
const char* const Mediump = "precision mediump float;\n";

const char* const Copy = "gl_FragColor = texture2D(tex0, uv);";
const char* const TintedCopy = "gl_FragColor = texture2D(tex0, uv) * color;";
// Lays tex1, taken as premultiplied, over tex0: where scene.a is 0.25, three quarters of tex0
// remain and scene.rgb is added unscaled.
const char* const TwoReads = "vec4 scene = texture2D(tex1, uv);\n"
                             "gl_FragColor = vec4(texture2D(tex0, uv).rgb * (1.0 - scene.a) + scene.rgb, 1.0);";
// The weights add up to one (0.4 + 2 x 0.3), so brightness is kept. The side step is 0.001875 of
// the width, 2.4 texels in a texture 1280 wide, so the outer taps fall between texels and are
// interpolated under GL_LINEAR.
const char* const Blur = "vec2 side = vec2(1.2 / 640.0, 0.0);\n"
                         "gl_FragColor = texture2D(tex0, uv) * 0.4 + (texture2D(tex0, uv + side)"
                         " + texture2D(tex0, uv - side)) * 0.3;";
// Reads no texture, so its cases list no sources. The 0.06 in the divisor keeps it above zero at
// the centre, where d is 0.
const char* const Arithmetic = "vec2 p = uv * 2.0 - 1.0;\nfloat d = length(p);\n"
                               "float a = smoothstep(1.0, 0.2, d) * 0.06 / (d * d + 0.06);\n"
                               "gl_FragColor = vec4(vec3(a) * color.rgb + vec3(d * 0.1), 1.0);";
// The title screen's menu mask as it was drawn every frame (assets/shaders/mask_frag.glsl at
// 16:9).
const char* const MenuMask = "float aspect = 1.7778;\nvec2 p = (uv - 0.5) * 2.0 * vec2(aspect, 1.0);\n"
                             "float edgeX = smoothstep(aspect - 0.35, aspect, abs(p.x));\n"
                             "float edgeY = smoothstep(0.75, 1.0, abs(p.y));\n"
                             "float title = smoothstep(0.5, 0.72, p.y) * smoothstep(1.1, 0.6, abs(p.x));\n"
                             "float buttons = smoothstep(0.78, 0.98, p.x) * smoothstep(0.35, 0.2, p.y);\n"
                             "gl_FragColor = vec4(0.0, 0.0, 0.0, max(max(edgeX, edgeY), max(title, buttons * 0.85)));";

// Window: the context's own surface, where the composite's last pass draws.
enum class Format { Rgba, Bgra, Window };
// Erase: (zero, one minus source alpha), the destination scaled down by the source's alpha;
// Multiply: (zero, source colour), the destination scaled by the source per channel.
enum class Blend { Off, Over, Add, Under, Erase, Multiply };

// One texture for a pass to read. Its size is a factor rather than pixels, so it follows Width and
// Height.
struct Source {
    float scale; // texture size relative to the target
    GLenum filter;
    Format format;
};

// One variant to measure. The precision and body are spliced into the fragment shader as text, so
// the body may use tex0, tex1, color and uv and must set gl_FragColor.
struct PassCase {
    const char* precision;
    const char* body;
    // The position in the list is both the texture unit and the number in the sampler's name. The
    // shader declares tex0 and tex1 only, so two entries are the limit; an empty list suits a body
    // that samples nothing.
    std::vector<Source> sources;
    Format target; // of a texture target
    Blend blend;
};

// This clock adds up the time of the process's threads, so a pass spread over several cores can
// cost more here than it lasts. Only differences between two readings matter; 1 s and 500000 ns
// read as 1000.5.
double processCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

// Returns the shader without asking whether it compiled. A failure surfaces later, since a program
// with an uncompiled shader does not link and fullScreenPass checks the link.
GLuint compile(GLenum type, const std::string& source)
{
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

// Leaves the texture bound to whichever unit is active, so the caller selects the unit first; the
// passes rely on that binding when they draw.
GLuint makeTexture(int w, int h, GLenum filter, Format format, bool filled)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter expects mipmaps, and only level 0 is uploaded; without this the
    // texture would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(filter));
    // OpenGL ES 2 requires clamping for sizes that are not powers of two, such as 853 x 480,
    // unless an extension lifts the rule.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w * h * 4));
    // A repeatable pattern in which colour and alpha both vary: the first pixel's bytes are 0, 4,
    // 9 and 13. The bytes are the same for either layout; only their reading as channels differs.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>((i * 37) >> 3);
    // Window falls to RGBA here. The layout serves as internal format and as pixel format below,
    // because OpenGL ES 2 wants the two to match.
    const GLenum layout = format == Format::Bgra ? GL_BGRA_EXT : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(layout), w, h, 0, layout, GL_UNSIGNED_BYTE,
                 filled ? pixels.data() : nullptr);
    return texture;
}

void fullScreenPass(benchmark::State& state, PassCase pass)
{
    // Declared first, so it is destroyed last: the GL calls down to the final deletes need a
    // context.
    verda::OffscreenContext context(Width, Height);
    if (!context.ok()) {
        state.SkipWithError("needs an offscreen GL ES 2 context");
        return;
    }
    // The order of the pieces matters: #version has to lead, and the precision must precede the
    // declarations it governs, as fragment shaders have no default for floats.
    const std::string fragment = std::string("#version 100\n") + pass.precision
                                 + "uniform sampler2D tex0;\nuniform sampler2D tex1;\nuniform vec4 color;\n"
                                   "varying vec2 uv;\nvoid main()\n{\n" + pass.body + "\n}\n";
    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, VertexSource));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, fragment));
    // Takes effect at the next link, so it must come before glLinkProgram. Slot 0 is the one the
    // quad is fed through below.
    glBindAttribLocation(program, 0, "position");
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        state.SkipWithError("program does not link");
        return;
    }
    glUseProgram(program);
    // A body that never reads color has no such uniform; the location is then -1, which
    // glUniform4f silently ignores. The same holds for samplers.
    glUniform4f(glGetUniformLocation(program, "color"), 0.3f, 0.6f, 0.9f, 1.0f);

    std::vector<GLuint> textures;
    for (std::size_t i = 0; i < pass.sources.size(); ++i) {
        const Source& source = pass.sources[i];
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + i));
        // The cast drops the fraction: a scale of 4/3 gives 1706 x 960, and 2/3 gives 853 x 480.
        textures.push_back(makeTexture(static_cast<int>(Width * source.scale),
                                       static_cast<int>(Height * source.scale), source.filter,
                                       source.format, true));
        const std::string name = "tex" + std::to_string(i);
        glUniform1i(glGetUniformLocation(program, name.c_str()), static_cast<GLint>(i));
    }
    // Creating the target binds it, so a spare unit is chosen to leave the sources on units 0 and
    // 1 in place. It also keeps the target away from the samplers, as reading the texture being
    // drawn to is undefined. Unit 7 is the last one OpenGL ES 2 guarantees to fragment shaders.
    glActiveTexture(GL_TEXTURE7);
    const GLuint target = makeTexture(Width, Height, GL_LINEAR, pass.target, false);
    glActiveTexture(GL_TEXTURE0);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    // The texture target is still made and attached, but the pass draws to the context's own
    // surface.
    if (pass.target == Format::Window)
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Drawing to a BGRA texture is not guaranteed by OpenGL ES 2, so an incomplete target skips
    // the case instead of timing draws that would fail.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        state.SkipWithError("the target format cannot be drawn to");
        return;
    }
    glViewport(0, 0, Width, Height);
    // Over and Add share the last branch, as both take the source in full. Under scales the source
    // by what the target's alpha leaves open: at a target alpha of 0.25, three quarters of the
    // source are added.
    if (pass.blend != Blend::Off) {
        glEnable(GL_BLEND);
        if (pass.blend == Blend::Under)
            glBlendFunc(GL_ONE_MINUS_DST_ALPHA, GL_ONE);
        else if (pass.blend == Blend::Erase)
            glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
        else if (pass.blend == Blend::Multiply)
            glBlendFunc(GL_ZERO, GL_SRC_COLOR);
        else
            glBlendFunc(GL_ONE, pass.blend == Blend::Over ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE);
    }
    // Corners in order around the square, so the fan makes two triangles, 0-1-2 and 0-2-3, that
    // cover it. With no buffer bound, GL reads this array at each draw, so it must live until the
    // loop has ended.
    const float quad[] = {-1.0f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f};
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, quad);

    // One pass per finish: llvmpipe drops an opaque pass that a later one covers.
    double cpu = 0.0;
    for (auto _ : state) {
        const double start = processCpuMilliseconds();
        glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
        // Waits for the rendering threads; without it their work could fall after the second clock
        // reading and go uncounted.
        glFinish();
        cpu += processCpuMilliseconds() - start;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu / static_cast<double>(state.iterations()));
    // Milliseconds become nanoseconds before the division: 2.5 ms per pass is 2500000 / 921600,
    // about 2.7 ns per pixel.
    state.counters["ns_per_px"] = benchmark::Counter(
        cpu * 1.0e6 / static_cast<double>(state.iterations()) / (Width * Height));

    // With no sources the count is 0 and the call does nothing.
    glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &target);
    glDeleteProgram(program);
}

const Source Same{1.0f, GL_LINEAR, Format::Bgra};
const Source SameNearest{1.0f, GL_NEAREST, Format::Bgra};
const Source SameRgba{1.0f, GL_LINEAR, Format::Rgba};
const Source Half{0.5f, GL_LINEAR, Format::Bgra};
// Larger than the target, 1706 x 960, so a copy from it shrinks.
const Source Scene{4.0f / 3.0f, GL_LINEAR, Format::Bgra};
const Source TwoThirds{2.0f / 3.0f, GL_LINEAR, Format::Bgra};
const Source TwoThirdsNearest{2.0f / 3.0f, GL_NEAREST, Format::Bgra};
// 480 x 270, enlarged about 2.7 times to fill the target.
const Source ThreeEighths{3.0f / 8.0f, GL_LINEAR, Format::Bgra};

// One texture copied: the fast path in highp, from BGRA; not in mediump, not from RGBA.
BENCHMARK_CAPTURE(fullScreenPass, copy, PassCase{Highp, Copy, {Same}, Format::Bgra, Blend::Off});
// Differs from copy in the filter alone, so the gap between the two is the cost of linear
// filtering at equal size.
BENCHMARK_CAPTURE(fullScreenPass, copy_nearest, PassCase{Highp, Copy, {SameNearest}, Format::Bgra, Blend::Off});
BENCHMARK_CAPTURE(fullScreenPass, copy_mediump, PassCase{Mediump, Copy, {Same}, Format::Bgra, Blend::Off});
BENCHMARK_CAPTURE(fullScreenPass, copy_from_rgba, PassCase{Highp, Copy, {SameRgba}, Format::Bgra, Blend::Off});
BENCHMARK_CAPTURE(fullScreenPass, copy_magnified, PassCase{Highp, Copy, {Half}, Format::Bgra, Blend::Off});
BENCHMARK_CAPTURE(fullScreenPass, copy_over_from_scene, PassCase{Highp, Copy, {Scene}, Format::Bgra, Blend::Over});
BENCHMARK_CAPTURE(fullScreenPass, copy_over_same_size, PassCase{Highp, Copy, {Same}, Format::Bgra, Blend::Over});
BENCHMARK_CAPTURE(fullScreenPass, copy_over_magnified, PassCase{Highp, Copy, {Half}, Format::Bgra, Blend::Over});
BENCHMARK_CAPTURE(fullScreenPass, copy_over_magnified_1_5, PassCase{Highp, Copy, {TwoThirds}, Format::Bgra, Blend::Over});
BENCHMARK_CAPTURE(fullScreenPass, copy_magnified_1_5, PassCase{Highp, Copy, {TwoThirds}, Format::Bgra, Blend::Off});
BENCHMARK_CAPTURE(fullScreenPass, copy_magnified_1_5_nearest, PassCase{Highp, Copy, {TwoThirdsNearest}, Format::Bgra, Blend::Off});
BENCHMARK_CAPTURE(fullScreenPass, copy_into_window, PassCase{Highp, Copy, {Same}, Format::Window, Blend::Off});
BENCHMARK_CAPTURE(fullScreenPass, copy_magnified_1_5_into_window, PassCase{Highp, Copy, {TwoThirds}, Format::Window, Blend::Off});
BENCHMARK_CAPTURE(fullScreenPass, copy_under_magnified_2_7, PassCase{Highp, Copy, {ThreeEighths}, Format::Bgra, Blend::Under});
BENCHMARK_CAPTURE(fullScreenPass, copy_added, PassCase{Highp, Copy, {Same}, Format::Bgra, Blend::Add});
// Source and target layouts differ here, while copy_added keeps both BGRA.
BENCHMARK_CAPTURE(fullScreenPass, copy_added_into_rgba, PassCase{Highp, Copy, {Same}, Format::Rgba, Blend::Add});
// The menu mask: its shader erasing the scene, against its texture laid with each blending
// that could erase.
BENCHMARK_CAPTURE(fullScreenPass, menu_mask_shader, PassCase{Highp, MenuMask, {}, Format::Bgra, Blend::Erase});
// Reads the erasing alpha from a texture where menu_mask_shader computes it for each pixel; the
// blending is the same.
BENCHMARK_CAPTURE(fullScreenPass, copy_erasing, PassCase{Highp, Copy, {Same}, Format::Bgra, Blend::Erase});
BENCHMARK_CAPTURE(fullScreenPass, copy_multiplied, PassCase{Highp, Copy, {Same}, Format::Bgra, Blend::Multiply});
BENCHMARK_CAPTURE(fullScreenPass, tinted_copy, PassCase{Highp, TintedCopy, {Same}, Format::Bgra, Blend::Off});
BENCHMARK_CAPTURE(fullScreenPass, tinted_copy_added, PassCase{Highp, TintedCopy, {Same}, Format::Bgra, Blend::Add});
// Two textures, three taps, arithmetic: the general path, in floats.
BENCHMARK_CAPTURE(fullScreenPass, two_reads, PassCase{Highp, TwoReads, {Half, Scene}, Format::Bgra, Blend::Off});
// Reads a 640 x 360 tex0 and a 1706 x 960 tex1, as two_reads does, so only the precision differs.
BENCHMARK_CAPTURE(fullScreenPass, two_reads_mediump, PassCase{Mediump, TwoReads, {Half, Scene}, Format::Bgra, Blend::Off});
BENCHMARK_CAPTURE(fullScreenPass, blur, PassCase{Highp, Blur, {Same}, Format::Bgra, Blend::Off});
BENCHMARK_CAPTURE(fullScreenPass, arithmetic, PassCase{Highp, Arithmetic, {}, Format::Bgra, Blend::Off});
BENCHMARK_CAPTURE(fullScreenPass, arithmetic_mediump, PassCase{Mediump, Arithmetic, {}, Format::Bgra, Blend::Off});

} // namespace
