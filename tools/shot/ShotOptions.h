#pragma once

#include <string>

namespace verda {

// The command line of verda-shot:
//   verda-shot LEVEL --seconds S --size WxH --out FILE.png [--frames N] [--scale-step K]
//              [--link-all] [--profile] [--colour-blind]
// LEVEL is a level number (0 .. 49), the path of a level file or "title" (the title screen). --link-all starts a link
// from every tree to every planet before the level is played (a busy frame to measure);
// --profile prints the CPU time of each pass of a frame (the passes then run one by one).
// --scale-step fixes the render targets' scale step (0 full size .. 3); without it the
// renderer chooses from the frame times, as in the game, over warm-up frames first.
// --colour-blind paints the level in the colour-blind palette (the options screen's choice).
struct ShotOptions {
    std::string level;
    int levelNumber = -1; // -1: level is a file path
    float seconds = 0.0f;
    int width = 0;
    int height = 0;
    std::string out;
    int frames = 1;
    bool linkAll = false;
    bool profile = false;
    int scaleStep = -1; // -1: chosen from the frame times
    bool colourBlind = false;
};

// Reads the arguments after the program name; false with a message in `error` when they
// do not make a valid shot.
bool parseShotOptions(int argc, const char* const* argv, ShotOptions& options, std::string& error);

} // namespace verda
