/*
 * Builds the data of a chart of tree sizes over a level. It begins with a sample at time 0, adds
 * one for each whole second passed, and closes with one at the exact end. Each sample appends one
 * time and one size per line, so the size lists stay as long as the list of times.
 */
#include "play/LevelStory.h"

#include "world/Race.h"
#include "world/Tree.h"

namespace verda {

namespace {

float totalSize(const Race& race)
{
    float total = 0.0f;
    for (const Tree* tree : race.trees)
        total += tree->size;
    return total;
}

} // namespace

void LevelStory::begin(const std::vector<Race*>& races)
{
    sampleTimes.clear();
    raceLines.clear();
    for (const Race* race : races)
        raceLines.push_back({race->color, {}});
    sample(0, races);
}

void LevelStory::follow(uint32_t gameMilliseconds, const std::vector<Race*>& races)
{
    // Nothing to follow before begin: the loop counts on from the last sample, and an empty list
    // has none.
    if (sampleTimes.empty())
        return;
    // The sizes are those at the end of the frame that passed the second: close enough for a
    // chart of whole seconds.
    for (uint32_t next = (sampleTimes.back() / SampleMilliseconds + 1) * SampleMilliseconds; next <= gameMilliseconds;
         next += SampleMilliseconds)
        sample(next, races);
}

void LevelStory::end(uint32_t gameMilliseconds, const std::vector<Race*>& races)
{
    follow(gameMilliseconds, races);
    // An end at 3000 was already sampled by follow; one at 3400 adds a last sample after 3000.
    if (!sampleTimes.empty() && sampleTimes.back() < gameMilliseconds)
        sample(gameMilliseconds, races);
}

void LevelStory::sample(uint32_t gameMilliseconds, const std::vector<Race*>& races)
{
    sampleTimes.push_back(gameMilliseconds);
    // Lines and races are matched by index; a line past the end of the races gets 0 to stay in
    // step.
    for (std::size_t r = 0; r < raceLines.size(); ++r)
        raceLines[r].sizes.push_back(r < races.size() ? totalSize(*races[r]) : 0.0f);
}

} // namespace verda
