/*
 * Turns the command line into a filled ShotOptions, or into one error message. A single loop walks
 * the arguments, and an option with a value consumes the argument after it. Numbers go through the
 * strict parsers above the loop, and the first bad argument ends the parse. What must be present
 * is checked after the loop, so the arguments may come in any order.
 */
#include "ShotOptions.h"

#include "render/RenderScaleGovernor.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace verda {

namespace {

bool parseInt(const char* text, int& value)
{
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    // The whole text must be digits as far as strtol reads it: "12a" stops at 'a' and "" converts
    // nothing, so both fail. The upper bound also catches strtol's overflow result and keeps the
    // cast to int exact. value is untouched on failure.
    if (end == text || *end != '\0' || parsed < 0 || parsed > 1000000)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

bool parseSize(const char* text, int& width, int& height)
{
    const char* x = std::strchr(text, 'x');
    if (!x)
        return false;
    const std::string w(text, x);
    // Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" fails because
    // "720x2" is not a number.
    return parseInt(w.c_str(), width) && parseInt(x + 1, height) && width > 0 && height > 0
           && width <= 8192 && height <= 8192;
}

} // namespace

bool parseShotOptions(int argc, const char* const* argv, ShotOptions& options, std::string& error)
{
    bool haveSeconds = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A value option in last place matches no branch that needs a value and ends as an
        // unexpected argument.
        const bool hasValue = i + 1 < argc;
        if (arg == "--seconds" && hasValue) {
            char* end = nullptr;
            options.seconds = std::strtof(argv[++i], &end);
            // Written as a negated comparison so that NaN, which strtof accepts, is refused too.
            if (*end != '\0' || !(options.seconds >= 0.0f) || options.seconds > 36000.0f) {
                error = "--seconds takes a number of seconds of game time";
                return false;
            }
            haveSeconds = true;
        } else if (arg == "--size" && hasValue) {
            if (!parseSize(argv[++i], options.width, options.height)) {
                error = "--size takes WIDTHxHEIGHT, for example 1280x720";
                return false;
            }
        } else if (arg == "--out" && hasValue) {
            options.out = argv[++i];
        } else if (arg == "--frames" && hasValue) {
            if (!parseInt(argv[++i], options.frames) || options.frames < 1) {
                error = "--frames takes a positive number of frames";
                return false;
            }
        } else if (arg == "--scale-step" && hasValue) {
            if (!parseInt(argv[++i], options.scaleStep) || options.scaleStep < 0 || options.scaleStep >= RenderScaleGovernor::Steps) {
                error = "--scale-step takes 0 (full size) to " + std::to_string(RenderScaleGovernor::Steps - 1);
                return false;
            }
        } else if (arg == "--link-all") {
            options.linkAll = true;
        } else if (arg == "--profile") {
            options.profile = true;
        } else if (arg == "--colour-blind") {
            options.colourBlind = true;
        } else if (!arg.empty() && arg[0] != '-' && options.level.empty()) {
            options.level = arg;
        } else {
            error = "unexpected argument: " + arg;
            return false;
        }
    }
    // Testing width alone is enough, since parseSize accepts a size only when both sides are
    // positive.
    if (options.level.empty() || !haveSeconds || options.width == 0 || options.out.empty()) {
        error = "usage: verda-shot LEVEL --seconds S --size WxH --out FILE.png [--frames N] [--scale-step K] [--link-all] [--profile] [--colour-blind]";
        return false;
    }
    int number = 0;
    // "12" sets levelNumber to 12; a path or "title" leaves it at -1.
    if (parseInt(options.level.c_str(), number))
        options.levelNumber = number;
    return true;
}

} // namespace verda
