// Any bytes as the settings file: the record keeps values the game can use (win counts of
// zero or more, a volume in 0 … 1, an unlocked limit within the levels) whether or not the
// file reads as settings.
#include "services/Settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    verda::Settings settings("");
    settings.readText(text);
    for (const std::int32_t won : settings.levels)
        if (won < 0)
            std::abort();
    if (!(settings.volume >= 0.0f && settings.volume <= 1.0f))
        std::abort();
    if (settings.unlocked < 0 || settings.unlocked >= verda::Settings::LevelCount)
        std::abort();
    const int next = settings.firstUnfinished();
    if (next < 0 || next >= verda::Settings::LevelCount)
        std::abort();
    settings.text();
    return 0;
}
