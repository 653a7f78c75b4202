#pragma once

#include <string>

namespace verda {

// How hard the campaign is played: the player's race produces as its level gives it on Normal.
enum class Difficulty {
    Relaxed,
    Normal,
    Hard,
};

// The race colours a level is played in: its own, or a set that players with any common
// colour-vision deficiency tell apart.
enum class Palette {
    Standard,
    ColourBlind,
};

// What the player chose beyond what the settings file keeps, in the file "options" beside it
// (never inside the settings file, whose format stays as it is):
//
//   {
//   	difficulty: "normal",
//   	palette: "standard",
//   	window: "fullscreen",
//   	music: 1,
//   	effects: 1
//   }
//
// The music and effects levels (0 .. 1) scale the settings' volume, which stays the
// loudspeaker's mute (see Game::setVolume). A file is taken whole or not at all: a missing
// or damaged one gives every default and costs nothing else; it is written as crash-safely as
// the settings.
class Options {
public:
    // The process's options, loaded on first use.
    static Options& instance();

    // Options over an explicit file, with the defaults and not yet loaded.
    explicit Options(std::string filePath);

    // Reads the file; false (and the defaults) when it is missing or damaged.
    bool load();
    // Writes the file; false when it could not be written whole.
    bool save() const;
    // The file's text exactly as save() writes it.
    std::string text() const;
    const std::string& path() const { return filePath; }

    Difficulty difficulty = Difficulty::Normal;
    Palette palette = Palette::Standard;
    // Full screen on the primary monitor, or a window the player can move and resize.
    bool fullScreen = true;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;

private:
    std::string filePath;
};

} // namespace verda
