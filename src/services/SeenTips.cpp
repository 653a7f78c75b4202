/*
 * Remembers which tips the player has been shown, as a list of names kept in one small file.
 * load() runs the file's text through SeenTipsParser, which adds to the list directly, and empties
 * the list again when the parse fails, so a file counts whole or not at all. markSeen() changes
 * only the list in memory; it lasts beyond this run only if save() is called afterwards.
 */
#include "services/SeenTips.h"

#include "data/JSONParser.h"
#include "services/PlayerFile.h"
#include "services/StoredFile.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace verda {

namespace {

constexpr std::size_t LongestName = 32;

// A tip's name: a short word of letters, as the game names its tips.
bool isTipName(const char* text)
{
    const std::size_t length = std::strlen(text);
    // The lambda takes an unsigned char because std::isalpha is undefined for negative values,
    // which a plain char above 127 can be.
    return length > 0 && length <= LongestName &&
           std::all_of(text, text + length, [](unsigned char c) { return std::isalpha(c) != 0; });
}

// Reads the file's callbacks: one array "seen" of names in the root, nothing else.
class SeenTipsParser : public JSONParser {
public:
    explicit SeenTipsParser(std::vector<std::string>& names) : names(names) {}

protected:
    bool objectBegin(const std::string& /*name*/) override { return false; }
    bool arrayBegin(const std::string& name) override
    {
        if (name != "seen" || inSeen)
            return false;
        inSeen = true;
        return true;
    }
    bool arrayEnd(const Entry& /*closing*/) override
    {
        inSeen = false;
        return true;
    }
    bool value(const std::string& name, const JSONValue& value) override
    {
        if (!inSeen || !name.empty() || value.type != JSONType::String || !isTipName(value.text))
            return false;
        // A name listed twice is kept once: "pan", "pan" loads as one tip.
        if (std::find(names.begin(), names.end(), value.text) == names.end())
            names.emplace_back(value.text);
        return true;
    }

private:
    std::vector<std::string>& names;
    bool inSeen = false;
};

} // namespace

SeenTips& SeenTips::instance()
{
    return playerFile<SeenTips>("tips");
}

SeenTips::SeenTips(std::string path) : filePath(std::move(path)) {}

bool SeenTips::load()
{
    names.clear();
    // Each load decides this afresh: a missing or damaged file may be written over, an unreadable
    // one may not.
    mayWrite = true;
    std::string contents;
    const storedFile::ReadResult result = storedFile::read(filePath, contents);
    if (result == storedFile::ReadResult::Unreadable)
        mayWrite = false;
    if (result == storedFile::ReadResult::Read && SeenTipsParser(names).parse(contents.c_str()))
        return true;
    names.clear();
    return false;
}

bool SeenTips::save() const
{
    if (filePath.empty() || !mayWrite)
        return false;
    return storedFile::write(filePath, text());
}

std::string SeenTips::text() const
{
    std::string list;
    // Names are written without escaping, so they must be the plain words isTipName() accepts, or
    // the next load refuses the file.
    for (const std::string& name : names)
        list += (list.empty() ? "\"" : ", \"") + name + "\"";
    return "{\n\tseen: [" + list + "]\n}\n";
}

bool SeenTips::seen(const std::string& name) const
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

void SeenTips::markSeen(const std::string& name)
{
    if (!seen(name))
        names.push_back(name);
}

} // namespace verda
