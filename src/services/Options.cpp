/*
 * Converts the player's options to and from the text of a small flat file. The same tables of
 * values and names serve both directions, so a name that text() writes is one that readName()
 * accepts. Parsed values go straight into the Options object, and load() replaces the whole object
 * with defaults when the file cannot be read or parsed.
 */
#include "services/Options.h"

#include "data/JSONParser.h"
#include "services/PlayerFile.h"
#include "services/StoredFile.h"

#include <algorithm>
#include <sstream>
#include <string_view>

namespace verda {

namespace {

// How a choice is written in the file.
template <typename Value>
struct Named {
    Value value;
    std::string_view name;
};

// These words are the file format: changing one makes load() reject files that hold the old word,
// and with that drop all their options.
constexpr Named<Difficulty> DifficultyNames[] = {
    {Difficulty::Relaxed, "relaxed"},
    {Difficulty::Normal, "normal"},
    {Difficulty::Hard, "hard"},
};

constexpr Named<Palette> PaletteNames[] = {
    {Palette::Standard, "standard"},
    {Palette::ColourBlind, "colourblind"},
};

// The option is a bool in memory but a word in the file, so a bare true or false there is refused.
constexpr Named<bool> WindowNames[] = {
    {true, "fullscreen"},
    {false, "window"},
};

template <typename Value, std::size_t Count>
bool readName(const Named<Value> (&names)[Count], const JSONValue& value, Value& into)
{
    if (value.type != JSONType::String)
        return false;
    // The match is exact, so "Hard" is not "hard". Without a match the option is left as it was
    // and the file fails.
    for (const Named<Value>& entry : names)
        if (entry.name == value.text) {
            into = entry.value;
            return true;
        }
    return false;
}

template <typename Value, std::size_t Count>
std::string_view nameOf(const Named<Value> (&names)[Count], Value value)
{
    for (const Named<Value>& entry : names)
        if (entry.value == value)
            return entry.name;
    // Reached only by a value that has no entry in the table; the first name keeps the written
    // file readable.
    return names[0].name;
}

// A level of 0 .. 1; a number outside is brought inside, anything but a number is damage.
bool readLevel(const JSONValue& value, float& into)
{
    // Whole numbers must be accepted because text() writes a full volume as 1 and a muted one as
    // 0, without a decimal point.
    if (value.type != JSONType::Integer && value.type != JSONType::Real)
        return false;
    // A level of 1.5 becomes 1 and the file still loads.
    into = std::clamp(value.asFloat(), 0.0f, 1.0f);
    return true;
}

// Reads the options file's callbacks; a key or value it does not know fails the file.
class OptionsParser : public JSONParser {
public:
    explicit OptionsParser(Options& options) : options(options) {}

protected:
    bool value(const std::string& name, const JSONValue& value) override
    {
        // No key is required here: an option the file leaves out keeps the value it had before the
        // parse.
        if (name == "difficulty")
            return readName(DifficultyNames, value, options.difficulty);
        if (name == "palette")
            return readName(PaletteNames, value, options.palette);
        if (name == "window")
            return readName(WindowNames, value, options.fullScreen);
        if (name == "music")
            return readLevel(value, options.musicVolume);
        if (name == "effects")
            return readLevel(value, options.effectsVolume);
        return false;
    }
    bool objectBegin(const std::string&) override { return false; }
    bool arrayBegin(const std::string&) override { return false; }

private:
    Options& options;
};

} // namespace

Options& Options::instance()
{
    return playerFile<Options>("options");
}

Options::Options(std::string path) : filePath(std::move(path)) {}

bool Options::load()
{
    std::string contents;
    // The parser changes this object as it reads, so a file that fails halfway has already set
    // some options. The assignment below undoes them and keeps only the path.
    if (storedFile::read(filePath, contents) == storedFile::ReadResult::Read &&
        OptionsParser(*this).parse(contents.c_str()))
        return true;
    *this = Options(filePath);
    return false;
}

bool Options::save() const
{
    return storedFile::write(filePath, text());
}

std::string Options::text() const
{
    std::ostringstream out;
    out << "{\n\tdifficulty: \"" << nameOf(DifficultyNames, difficulty) << "\",\n\tpalette: \""
        << nameOf(PaletteNames, palette) << "\",\n\twindow: \"" << nameOf(WindowNames, fullScreen)
        << "\",\n\tmusic: " << musicVolume << ",\n\teffects: " << effectsVolume << "\n}\n";
    return out.str();
}

} // namespace verda
