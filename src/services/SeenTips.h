#pragma once

#include <string>
#include <vector>

namespace verda {

// The tips the player has been shown, each once per player, in the file "tips" beside the
// settings (never inside the settings file, whose format stays as it is):
//
//   {
//   	seen: ["pan", "star"]
//   }
//
// A missing or damaged file is no tip seen yet and costs nothing else. A file that is there
// but cannot be read (a folder, a device, one without permission) is never written over: the
// tips seen are then remembered for this run only. Names this game does not know (a later
// version's tips) are kept.
class SeenTips {
public:
    // The process's record, loaded on first use.
    static SeenTips& instance();

    // A record over an explicit file, empty and not yet loaded; an empty path never saves.
    explicit SeenTips(std::string filePath);

    // Reads the file; false (and no tip seen) when it is missing, damaged or unreadable.
    bool load();
    // Writes the file; false when it could not be written whole or may not be written over.
    bool save() const;
    // The file's text exactly as save() writes it.
    std::string text() const;

    bool seen(const std::string& name) const;
    void markSeen(const std::string& name);

private:
    std::string filePath;
    std::vector<std::string> names;
    bool mayWrite = true;
};

} // namespace verda
