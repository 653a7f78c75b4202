#include "services/Options.h"

#include "data/JSONParser.h"
#include "platform/UserDataFolder.h"
#include "services/StoredFile.h"

#include <string_view>

namespace verda {

namespace {

struct DifficultyName {
    Difficulty difficulty;
    std::string_view name;
};

constexpr DifficultyName DifficultyNames[] = {
    {Difficulty::Relaxed, "relaxed"},
    {Difficulty::Normal, "normal"},
    {Difficulty::Hard, "hard"},
};

// Reads the options file's callbacks; a key or value it does not know fails the file.
class OptionsParser : public JSONParser {
public:
    explicit OptionsParser(Options& options) : options(options) {}

protected:
    bool value(const std::string& name, const JSONValue& value) override
    {
        if (name == "difficulty" && value.type == JSONType::String) {
            for (const DifficultyName& entry : DifficultyNames)
                if (entry.name == value.text) {
                    options.difficulty = entry.difficulty;
                    return true;
                }
        }
        return false;
    }

private:
    Options& options;
};

} // namespace

Options& Options::instance()
{
    static Options* options = [] {
        auto* created = new Options(userDataFolder() + "options");
        created->load();
        return created;
    }();
    return *options;
}

Options::Options(std::string path) : filePath(std::move(path)) {}

bool Options::load()
{
    std::string contents;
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
    std::string_view difficultyName = "normal";
    for (const DifficultyName& entry : DifficultyNames)
        if (entry.difficulty == difficulty)
            difficultyName = entry.name;
    return "{\n\tdifficulty: \"" + std::string(difficultyName) + "\"\n}\n";
}

} // namespace verda
