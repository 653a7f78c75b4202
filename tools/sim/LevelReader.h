#pragma once

#include <memory>
#include <string>

namespace verda {

class AssetArchive;
struct LevelChoice;

// Reads the text of the levels verda-sim is asked for: numbered levels from assets.zip in
// the working directory (opened on first need), others from their files.
class LevelReader {
public:
    // No level file comes near this; a bigger one is refused rather than read.
    static constexpr std::size_t MaxLevelBytes = 8u << 20;

    LevelReader();
    ~LevelReader();
    LevelReader(const LevelReader&) = delete;
    LevelReader& operator=(const LevelReader&) = delete;

    // The level's text; false with a message naming the level when it cannot be read.
    bool read(const LevelChoice& level, std::string& text, std::string& error);

private:
    bool readArchived(int number, std::string& text, std::string& error);
    static bool readFile(const std::string& path, std::string& text, std::string& error);

    std::unique_ptr<AssetArchive> archive;
    bool archiveTried = false;
};

} // namespace verda
