/*
 * Keeps the winning times in a fixed array with one slot per level, where 0 stands for no time.
 * Loading runs the stored text through a parser that writes straight into that array, and a
 * rejected file sets it back to zeros. A win replaces its slot only when it is quicker, and then
 * the whole file is written again.
 */
#include "services/BestTimes.h"

#include "data/JSONParser.h"
#include "services/PlayerFile.h"
#include "services/StoredFile.h"

namespace verda {

// Reads the file's callbacks: one array "best" of a non-negative whole number for every
// level, nothing else.
class BestTimesParser : public JSONParser {
public:
    explicit BestTimesParser(BestTimes& record) : record(record) {}

    // A list that ends early passes value() for each of its numbers, so the count must be checked
    // once the parse is over.
    bool complete() const { return arraysRead == 1 && count == Settings::LevelCount; }

protected:
    bool objectBegin(const std::string& /*name*/) override { return false; }
    bool arrayBegin(const std::string& name) override
    {
        // A second "best" array is refused, since arraysRead is 1 by then.
        inBest = name == "best" && arraysRead == 0;
        return inBest;
    }
    bool arrayEnd(const Entry& /*closing*/) override
    {
        inBest = false;
        ++arraysRead;
        return true;
    }
    bool value(const std::string& /*name*/, const JSONValue& value) override
    {
        // The count is tested before the write below, so a list with too many numbers fails
        // instead of running past the array.
        if (!inBest || value.type != JSONType::Integer || value.integer < 0 || count >= Settings::LevelCount)
            return false;
        record.times[static_cast<std::size_t>(count++)] = static_cast<uint32_t>(value.integer);
        return true;
    }

private:
    BestTimes& record;
    bool inBest = false;
    int arraysRead = 0;
    int count = 0;
};

BestTimes& BestTimes::instance()
{
    return playerFile<BestTimes>("besttimes");
}

BestTimes::BestTimes(std::string path) : filePath(std::move(path)) {}

bool BestTimes::load()
{
    std::string contents;
    if (storedFile::read(filePath, contents) == storedFile::ReadResult::Read) {
        BestTimesParser parser(*this);
        if (parser.parse(contents.c_str()) && parser.complete())
            return true;
    }
    // The parser may have stored some times before it failed.
    times = {};
    return false;
}

bool BestTimes::save() const
{
    return !filePath.empty() && storedFile::write(filePath, text());
}

std::string BestTimes::text() const
{
    std::string out = "{\n\tbest: [";
    for (std::size_t i = 0; i < times.size(); ++i) {
        if (i > 0)
            out += ", ";
        out += std::to_string(times[i]);
    }
    out += "]\n}\n";
    return out;
}

uint32_t BestTimes::best(int level) const
{
    return level >= 0 && level < Settings::LevelCount ? times[static_cast<std::size_t>(level)] : 0;
}

bool BestTimes::recordWin(int level, uint32_t milliseconds)
{
    if (level < 0 || level >= Settings::LevelCount || milliseconds == 0)
        return false;
    uint32_t& best = times[static_cast<std::size_t>(level)];
    // With 161240 stored, 161240 and 170000 change nothing while 150000 replaces it; a stored 0
    // gives way to any time.
    if (best != 0 && best <= milliseconds)
        return false;
    best = milliseconds;
    save();
    return true;
}

} // namespace verda
