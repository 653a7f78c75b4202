#pragma once

#include <string>

namespace verda {

// How hard the campaign is played: the player's race produces as its level gives it on Normal.
enum class Difficulty {
    Relaxed,
    Normal,
    Hard,
};

// What the player chose beyond what the settings file keeps, in the file "options" beside it
// (never inside the settings file, whose format stays as it is):
//
//   {
//   	difficulty: "normal"
//   }
//
// A missing or damaged file gives the defaults and costs nothing else; it is written as
// crash-safely as the settings.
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

private:
    std::string filePath;
};

} // namespace verda
