// The computer's decisions, pinned: fixture levels played out headless with the computer on
// every side must end exactly as they always have. Any change to the opponent's model or
// search that picks one different move shows up here as a different winner, time or size.

#include "LevelPlayout.h"
#include "SimReport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace verda {
namespace {

struct PinnedOutcome {
    const char* level;
    double minutes;
    const char* line; // verda-sim's line for it, without the decision times
};

// Decision times are wall time and may differ from run to run; everything else may not.
std::string withoutDecisionTimes(const std::string& line)
{
    const std::size_t times = line.find(" (median ");
    return times == std::string::npos ? line : line.substr(0, times);
}

TEST(AIOutcomes, FixtureLevelsPlayOutAsBefore)
{
    const PinnedOutcome cases[] = {
        {"duel.level", 1.0,
         "level duel.level  winner 0  won 0:29.2  race 0: size 61.00 trees 3 links 1  "
         "race 1: size 0.00 trees 0 links 0  "
         "player moves 5 (closest 0.12 s apart)  decisions 1464"},
        {"crowded.level", 0.5,
         "level crowded.level  winner none  time 0:30.0  race 0: size 26.80 trees 2 links 0  "
         "race 1: size 14.40 trees 3 links 0  race 2: size 70.00 trees 4 links 3  "
         "player moves 2 (closest 19.56 s apart)  decisions 2250"},
        {"crowded.level", 3.0,
         "level crowded.level  winner 2  lost 1:05.1  race 0: size 0.00 trees 0 links 0  "
         "race 1: size 0.00 trees 0 links 0  race 2: size 111.25 trees 4 links 2  "
         "player moves 4 (closest 3.6 s apart)  decisions 4884"},
        {"frame.level", 0.5,
         "level frame.level  winner none  time 0:30.0  race 0: size 15.85 trees 2 links 0  "
         "race 1: size 16.15 trees 2 links 1  "
         "player moves 2 (closest 7.04 s apart)  decisions 1500"},
        {"showcase.level", 1.0,
         "level showcase.level  winner none  time 1:00.0  race 0: size 75.13 trees 5 links 3  "
         "race 1: size 32.63 trees 4 links 2  race 2: size 0.00 trees 0 links 0  "
         "player moves 14 (closest 0.04 s apart)  decisions 4500"},
        {"showcase.level", 3.0,
         "level showcase.level  winner 0  won 1:58.1  race 0: size 107.73 trees 5 links 6  "
         "race 1: size 0.00 trees 0 links 0  race 2: size 0.00 trees 0 links 0  "
         "player moves 27 (closest 0.04 s apart)  decisions 8862"},
        {"midsize.level", 0.5,
         "level midsize.level  winner none  time 0:30.0  race 0: size 80.30 trees 8 links 12  "
         "race 1: size 68.18 trees 5 links 12  race 2: size 58.27 trees 5 links 7  "
         "player moves 12 (closest 0.04 s apart)  decisions 2250"},
    };
    for (const PinnedOutcome& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " for " + std::to_string(c.minutes) + " minutes");
        std::ifstream file(std::string(VERDA_FIXTURES) + "/levels/" + c.level);
        ASSERT_TRUE(file) << "fixture missing";
        std::stringstream text;
        text << file.rdbuf();
        PlayoutSettings settings;
        settings.deterministic = true;
        settings.limitMilliseconds = static_cast<uint32_t>(c.minutes * 60000.0 + 0.5);
        const LevelOutcome outcome = playLevel(c.level, text.str(), settings);
        EXPECT_EQ(withoutDecisionTimes(formatOutcome(outcome)), c.line);
    }
}

} // namespace
} // namespace verda
