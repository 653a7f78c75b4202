#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/JSONParser.h"

namespace verda {

// The player's progress and volume, kept in the file "settings" of the user data folder:
//
//   {
//   	level: [2, 0, 0, ... 50 win counts],
//   	volume: 0.5
//   }
class Settings {
public:
    static constexpr int LevelCount = 50;

    // The process's record, created with the defaults and loaded on first use.
    static Settings& instance();

    // A record over an explicit file, with the defaults and not yet loaded.
    explicit Settings(std::string filePath);

    // Reads the file; false when it is missing, empty or not readable as settings (values
    // read before a failure stay).
    bool load();
    // Writes the file. The text goes to a temporary file in the same folder that replaces
    // the old file only once it is completely written, so a crash never loses progress; where
    // the folder allows no new file, the old file is written over in place. A file that
    // existed but could not be read is first kept as "settings.unreadable" (replacing an
    // older one), with a line on standard error; without that copy nothing is written.
    bool save();
    // Counts one more win of the level (a count at its largest stays there), recomputes the
    // unlocked limit and saves.
    bool recordWin(int level);
    // unlocked = 3 past the highest level won, at most the last level; 0 with nothing won.
    void updateUnlocked();
    // The level to play next: one past the highest won level while the last one has not
    // been won, else the lowest unwon level (the last level when all are won).
    int firstUnfinished() const;

    // The file's text exactly as save() writes it.
    std::string text() const;
    const std::string& path() const { return filePath; }

    std::array<int32_t, LevelCount> levels{};
    int32_t unlocked = 0;
    float volume = 1.0f;

private:
    bool keepUnreadableFile();
    bool replaceFile(const std::string& contents) const;
    bool overwriteFile(const std::string& contents) const;

    std::string filePath;
    bool pathKnown = false;
    // The file exists but did not parse, and has not been kept aside yet.
    bool unreadable = false;
};

// Reads the settings file's callbacks into a record.
class SettingsParser : public JSONParser {
public:
    explicit SettingsParser(Settings& settings) : settings(settings) {}

protected:
    bool arrayBegin(const std::string& name) override;
    bool arrayEnd(const Entry& closing) override;
    bool value(const std::string& name, const JSONValue& value) override;

private:
    Settings& settings;
    bool inLevelArray = false;
    int32_t count = 0;
};

} // namespace verda
