// The game's own tracks following one another, measured in the device's output: the last
// seconds of one, the first seconds of the other, as the music player plays them when a track
// ends and the next is drawn. Between them the music falls quiet for under a second.
#include "DecodedEntry.h"
#include "SoundDeviceFixture.h"

#include "services/AssetArchive.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace verda {
namespace {

// Quiet, where a listener hears the music stop: 50 ms below -50 dBFS, some 25 dB under the
// tracks' usual level.
constexpr double QuietDb = -50.0;
constexpr double ClipSeconds = 3.0;

// A stretch of a decoded track, encoded again as an entry of its own.
std::string clipOf(const test::Decoded& track, bool last)
{
    test::Channels clip;
    const auto frames = static_cast<std::size_t>(ClipSeconds * track.rate);
    for (const std::vector<float>& channel : track.channels) {
        const auto from = last ? channel.end() - static_cast<std::ptrdiff_t>(frames) : channel.begin();
        clip.emplace_back(from, from + static_cast<std::ptrdiff_t>(frames));
    }
    return test::oggOf(clip, track.rate);
}

double levelDb(const test::Capture& capture, double from, double length)
{
    const auto first = static_cast<std::size_t>(from * capture.rate);
    const auto count = static_cast<std::size_t>(length * capture.rate);
    double sum = 0.0;
    for (std::size_t i = first; i < first + count && i < capture.left.size(); ++i)
        sum += capture.left[i] * capture.left[i] + capture.right[i] * capture.right[i];
    return 10.0 * std::log10(sum / (2.0 * static_cast<double>(count)) + 1e-20);
}

// The longest run of quiet 50 ms windows between two times, in seconds.
double longestQuiet(const test::Capture& capture, double from, double to)
{
    double longest = 0.0;
    double run = 0.0;
    for (double t = from; t + 0.05 <= to; t += 0.01) {
        run = levelDb(capture, t, 0.05) < QuietDb ? run + 0.01 : 0.0;
        longest = std::max(longest, run);
    }
    return longest;
}

struct Handover {
    const char* name;
    const char* ending;
    const char* following;
};

void PrintTo(const Handover& handover, std::ostream* out)
{
    *out << handover.name;
}

class GameMusicThreads : public test::SoundDeviceFixture, public ::testing::WithParamInterface<Handover> {
protected:
    void SetUp() override
    {
        AssetArchive::open(std::string(VERDA_BUILD_DIR) + "/assets.zip");
        const test::Decoded ending = test::decodeEntry(GetParam().ending);
        const test::Decoded following = test::decodeEntry(GetParam().following);
        AssetArchive::close();
        ASSERT_FALSE(ending.channels.empty());
        ASSERT_FALSE(following.channels.empty());
        openDevice({{"assets/music/ending.ogg", clipOf(ending, true)}, {"assets/music/next.ogg", clipOf(following, false)}});
    }
};

TEST_P(GameMusicThreads, TheNextTrackFollowsAnEndWithUnderASecondOfQuiet)
{
    MusicPlayer& music = MusicPlayer::instance();
    music.addTrack("assets/music/ending.ogg");
    music.addTrack("assets/music/next.ogg");
    clock.waitUntil(0.2);
    // The music thread's first random pick is the second track.
    music.playTrack(0);
    clock.waitUntil(ClipSeconds + 2.6);
    const test::Capture capture = closeDevice();
    ASSERT_GT(capture.seconds(), ClipSeconds + 2.0);

    const double heard = levelDb(capture, 1.4, 0.5);
    ASSERT_GT(heard, QuietDb + 10.0) << "the ending track was not heard";
    const double quiet = longestQuiet(capture, 1.4, ClipSeconds + 2.5);
    const double after = levelDb(capture, ClipSeconds + 2.0, 0.5);
    std::printf("%s into %s: %.2f s of quiet; %.1f dBFS before, %.1f dBFS after\n", GetParam().ending,
                GetParam().following, quiet, heard, after);
    EXPECT_GT(after, QuietDb + 15.0) << "no track followed the end";
    EXPECT_LT(quiet, 1.0) << "a hole between the tracks";
}

INSTANTIATE_TEST_SUITE_P(, GameMusicThreads,
                         ::testing::Values(Handover{"theme1IntoTheme2", "assets/music/theme1.ogg", "assets/music/theme2.ogg"},
                                           Handover{"theme2IntoTheme1", "assets/music/theme2.ogg", "assets/music/theme1.ogg"}),
                         [](const ::testing::TestParamInfo<Handover>& info) { return std::string(info.param.name); });

} // namespace
} // namespace verda
