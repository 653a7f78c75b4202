// The cost of one full-screen pass in software rendering, and of its variants: texture reads,
// filtering, the size of the texture read, the formats of the texture and of the target,
// blending and shader length. Every pass draws a 1280 x 720 target; cpu_ms counts the CPU
// time of all rendering threads per pass, which a busy machine distorts less than the wall.
#include "platform/OffscreenContext.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <benchmark/benchmark.h>

#include <ctime>
#include <vector>

namespace {

constexpr int Width = 1280;
constexpr int Height = 720;
constexpr int PassesPerIteration = 4;

const char* const VertexSource = R"(#version 100
attribute vec2 position;
varying vec2 uv;
void main()
{
    uv = position * 0.5 + 0.5;
    gl_Position = vec4(position, 0.0, 1.0);
})";

const char* const FlatColour = R"(#version 100
precision mediump float;
void main() { gl_FragColor = vec4(0.2, 0.3, 0.4, 1.0); })";

const char* const OneRead = R"(#version 100
precision mediump float;
uniform sampler2D tex0;
varying vec2 uv;
void main() { gl_FragColor = texture2D(tex0, uv); })";

const char* const OneReadOpaque = R"(#version 100
precision mediump float;
uniform sampler2D tex0;
varying vec2 uv;
void main() { gl_FragColor = vec4(texture2D(tex0, uv).rgb, 1.0); })";

const char* const Composite = R"(#version 100
precision mediump float;
uniform sampler2D tex0;
uniform sampler2D tex1;
varying vec2 uv;
void main()
{
    vec4 scene = texture2D(tex1, uv);
    gl_FragColor = vec4(texture2D(tex0, uv).rgb * (1.0 - min(scene.a, 1.0)) + scene.rgb, 1.0);
})";

const char* const ThreeReadBlur = R"(#version 100
precision mediump float;
uniform sampler2D tex0;
varying vec2 uv;
void main()
{
    vec2 side = vec2(1.2 / 640.0, 0.0);
    gl_FragColor = texture2D(tex0, uv) * 0.4 + (texture2D(tex0, uv + side) + texture2D(tex0, uv - side)) * 0.3;
})";

const char* const LongArithmetic = R"(#version 100
precision mediump float;
varying vec2 uv;
void main()
{
    vec2 p = uv * 2.0 - 1.0;
    float d = length(p);
    float a = smoothstep(1.0, 0.2, d) * 0.06 / (d * d + 0.06);
    gl_FragColor = vec4(vec3(a) * vec3(0.3, 0.6, 0.9) + vec3(d * 0.1), 1.0);
})";

enum class Format { Rgba, Bgra, Rgb, Rgb565 };

struct Source {
    float scale;    // texture size relative to the target
    GLenum filter;
    Format format;
};

struct PassCase {
    const char* fragment;
    std::vector<Source> sources;
    bool toTexture;       // an RGBA texture target (else the default framebuffer)
    Format targetFormat;  // of the texture target
    bool blend;           // additive (source alpha, one)
};

double processCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

GLuint compile(GLenum type, const char* source)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

GLuint makeTexture(int w, int h, GLenum filter, Format format)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w * h * 4));
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>((i * 37) >> 3);
    switch (format) {
    case Format::Rgba:
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        break;
    case Format::Bgra:
        glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, w, h, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, pixels.data());
        break;
    case Format::Rgb:
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, w, h, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        break;
    case Format::Rgb565:
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, w, h, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, pixels.data());
        break;
    }
    return texture;
}

void fullScreenPass(benchmark::State& state, PassCase pass)
{
    verda::OffscreenContext context(Width, Height);
    if (!context.ok()) {
        state.SkipWithError("needs an offscreen GL ES 2 context");
        return;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, VertexSource));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, pass.fragment));
    glBindAttribLocation(program, 0, "position");
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        state.SkipWithError("program does not link");
        return;
    }
    glUseProgram(program);

    std::vector<GLuint> textures;
    for (std::size_t i = 0; i < pass.sources.size(); ++i) {
        const Source& source = pass.sources[i];
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + i));
        textures.push_back(makeTexture(static_cast<int>(Width * source.scale),
                                       static_cast<int>(Height * source.scale), source.filter, source.format));
        const char name[] = {'t', 'e', 'x', static_cast<char>('0' + i), 0};
        glUniform1i(glGetUniformLocation(program, name), static_cast<GLint>(i));
    }
    glActiveTexture(GL_TEXTURE0);

    GLuint target = 0, framebuffer = 0;
    if (pass.toTexture) {
        glActiveTexture(GL_TEXTURE7);
        target = makeTexture(Width, Height, GL_LINEAR, pass.targetFormat);
        glActiveTexture(GL_TEXTURE0);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            state.SkipWithError("target format cannot be drawn to");
            return;
        }
    }
    glViewport(0, 0, Width, Height);
    if (pass.blend) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    }
    const float quad[] = {-1.0f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f};
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, quad);

    double cpu = 0.0;
    for (auto _ : state) {
        const double start = processCpuMilliseconds();
        for (int i = 0; i < PassesPerIteration; ++i)
            glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
        glFinish();
        cpu += processCpuMilliseconds() - start;
    }
    state.counters["cpu_ms"] = benchmark::Counter(
        cpu / static_cast<double>(state.iterations() * PassesPerIteration));
    state.counters["ns_per_px"] = benchmark::Counter(
        cpu * 1.0e6 / static_cast<double>(state.iterations() * PassesPerIteration) / (Width * Height));

    glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
    if (framebuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &target);
    }
    glDeleteProgram(program);
}

const Source Same{1.0f, GL_LINEAR, Format::Rgba};
const Source SameNearest{1.0f, GL_NEAREST, Format::Rgba};
const Source SameBgra{1.0f, GL_LINEAR, Format::Bgra};
const Source SameRgb{1.0f, GL_LINEAR, Format::Rgb};
const Source Same565{1.0f, GL_LINEAR, Format::Rgb565};
const Source Larger{4.0f / 3.0f, GL_LINEAR, Format::Rgba};
const Source Half{0.5f, GL_LINEAR, Format::Rgba};

BENCHMARK_CAPTURE(fullScreenPass, flat_to_screen, PassCase{FlatColour, {}, false, Format::Rgba, false});
BENCHMARK_CAPTURE(fullScreenPass, flat_to_texture, PassCase{FlatColour, {}, true, Format::Rgba, false});
BENCHMARK_CAPTURE(fullScreenPass, flat_to_bgra_texture, PassCase{FlatColour, {}, true, Format::Bgra, false});
BENCHMARK_CAPTURE(fullScreenPass, flat_blended, PassCase{FlatColour, {}, true, Format::Rgba, true});
BENCHMARK_CAPTURE(fullScreenPass, arithmetic, PassCase{LongArithmetic, {}, true, Format::Rgba, false});
BENCHMARK_CAPTURE(fullScreenPass, read_nearest, PassCase{OneRead, {SameNearest}, true, Format::Rgba, false});
BENCHMARK_CAPTURE(fullScreenPass, read_linear, PassCase{OneRead, {Same}, true, Format::Rgba, false});
BENCHMARK_CAPTURE(fullScreenPass, read_linear_opaque, PassCase{OneReadOpaque, {Same}, true, Format::Rgba, false});
BENCHMARK_CAPTURE(fullScreenPass, read_linear_to_screen, PassCase{OneRead, {Same}, false, Format::Rgba, false});
BENCHMARK_CAPTURE(fullScreenPass, read_bgra_to_bgra, PassCase{OneRead, {SameBgra}, true, Format::Bgra, false});
BENCHMARK_CAPTURE(fullScreenPass, read_rgb, PassCase{OneRead, {SameRgb}, true, Format::Rgba, false});
BENCHMARK_CAPTURE(fullScreenPass, read_565, PassCase{OneRead, {Same565}, true, Format::Rgba, false});
BENCHMARK_CAPTURE(fullScreenPass, read_larger, PassCase{OneRead, {Larger}, true, Format::Rgba, false});
BENCHMARK_CAPTURE(fullScreenPass, read_half, PassCase{OneRead, {Half}, true, Format::Rgba, false});
BENCHMARK_CAPTURE(fullScreenPass, composite_larger_scene, PassCase{Composite, {Half, Larger}, false, Format::Rgba, false});
BENCHMARK_CAPTURE(fullScreenPass, composite_same_scene, PassCase{Composite, {Half, Same}, false, Format::Rgba, false});
BENCHMARK_CAPTURE(fullScreenPass, blur_three_reads, PassCase{ThreeReadBlur, {Same}, true, Format::Rgba, false});
const Source LargerBgra{4.0f / 3.0f, GL_LINEAR, Format::Bgra};
const Source HalfBgra{0.5f, GL_LINEAR, Format::Bgra};
BENCHMARK_CAPTURE(fullScreenPass, arithmetic_bgra, PassCase{LongArithmetic, {}, true, Format::Bgra, false});
BENCHMARK_CAPTURE(fullScreenPass, arithmetic_screen, PassCase{LongArithmetic, {}, false, Format::Bgra, false});
BENCHMARK_CAPTURE(fullScreenPass, flat_blended_bgra, PassCase{FlatColour, {}, true, Format::Bgra, true});
BENCHMARK_CAPTURE(fullScreenPass, read_nearest_bgra, PassCase{OneRead, {{1.0f, GL_NEAREST, Format::Bgra}}, true, Format::Bgra, false});
BENCHMARK_CAPTURE(fullScreenPass, read_opaque_bgra, PassCase{OneReadOpaque, {SameBgra}, true, Format::Bgra, false});
BENCHMARK_CAPTURE(fullScreenPass, read_larger_bgra, PassCase{OneRead, {LargerBgra}, true, Format::Bgra, false});
BENCHMARK_CAPTURE(fullScreenPass, composite_bgra, PassCase{Composite, {HalfBgra, LargerBgra}, false, Format::Bgra, false});
BENCHMARK_CAPTURE(fullScreenPass, blur_bgra, PassCase{ThreeReadBlur, {SameBgra}, true, Format::Bgra, false});

} // namespace
