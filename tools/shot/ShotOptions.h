#pragma once

#include <string>

namespace verda {

// The command line of verda-shot:
//   verda-shot LEVEL --seconds S --size WxH --out FILE.png [--frames N]
// LEVEL is a level number (0 .. 49) or the path of a level file.
struct ShotOptions {
    std::string level;
    int levelNumber = -1; // -1: level is a file path
    float seconds = 0.0f;
    int width = 0;
    int height = 0;
    std::string out;
    int frames = 1;
};

// Reads the arguments after the program name; false with a message in `error` when they
// do not make a valid shot.
bool parseShotOptions(int argc, const char* const* argv, ShotOptions& options, std::string& error);

} // namespace verda
