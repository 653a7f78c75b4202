#pragma once

#include "data/JSONParser.h"
#include "services/StoredFile.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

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
    // read before a failure stay). A file that exists but cannot be read at all (no
    // permission, not a regular file, far too large) is said so on standard error, and no
    // save writes over it while it stays so.
    bool load();
    // Reads a settings file's text into the record; false when it is not exactly one settings
    // object (text after it, or a key given twice, is refused too).
    bool readText(const std::string& contents);
    // Writes the file (see StoredFile.h for how a crash or a full disk never costs the old
    // one), after reading it again with the folder locked: another game running at once may
    // have saved meanwhile, and every level keeps the larger of the two win counts, so no save
    // undoes another's wins. A file that exists but does not read as settings is first kept
    // as "settings.unreadable" (replacing an older one), with a line on standard error; where
    // no copy can be kept, or the file cannot be read at all, nothing is written. A save that
    // fails says why on standard error.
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
    // The text to save over what the file holds now, or nothing to leave it alone.
    std::optional<std::string> mergedWith(storedFile::ReadResult result, const std::string& current);
    bool keepUnreadableFile(const std::string& current);
    // Says once that the file cannot be read and is left alone.
    void tellCannotRead();

    std::string filePath;
    bool pathKnown = false;
    bool toldCannotRead = false;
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
    // The keys read so far: a second one of a kind fails the file.
    bool levelRead = false;
    bool volumeRead = false;
};

} // namespace verda
