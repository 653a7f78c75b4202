// verda-sim: plays levels headless as fast as the machine allows, the computer playing
// every race, and reports how each one ended. For the level designers and the tests.

#include "LevelPlayout.h"
#include "LevelReader.h"
#include "SimOptions.h"
#include "SimReport.h"

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

using namespace verda;

namespace {

// How far the level being played has got, on stderr: on a terminal a line rewritten in place
// four times a second, elsewhere (a log) a line of its own every 30 s of wall time, so that a
// level played in less than that leaves nothing there.
class ProgressLine {
public:
    ProgressLine() : terminal(isatty(STDERR_FILENO) == 1) {}

    // How often the playout should tell us, in wall milliseconds.
    uint32_t everyMilliseconds() const { return terminal ? 250 : 30000; }

    void level(const std::string& name, std::size_t position, std::size_t count, uint32_t limit)
    {
        current = "level " + name + " (" + std::to_string(position + 1) + " of " + std::to_string(count) + ")";
        limitText = formatGameTime(limit);
    }
    // Told from the playout's watch thread while the level is played.
    void update(uint32_t gameMilliseconds, uint32_t wallMilliseconds)
    {
        std::fprintf(stderr, terminal ? "\r\033[K%s: %s of %s game time, %u s wall" : "verda-sim: %s: %s of %s game time, %u s wall\n",
                     current.c_str(), formatGameTime(gameMilliseconds).c_str(), limitText.c_str(),
                     wallMilliseconds / 1000);
        std::fflush(stderr);
        visible = terminal;
    }
    void clear()
    {
        if (!visible)
            return;
        std::fprintf(stderr, "\r\033[K");
        std::fflush(stderr);
        visible = false;
    }

private:
    bool terminal;
    bool visible = false;
    std::string current;
    std::string limitText;
};

bool writeFile(const std::string& path, const std::string& contents)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    // A short write is only remembered, so that fclose still runs. Its result counts too, because
    // buffered data may fail to reach the disk only then.
    const bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    return std::fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char** argv)
{
    SimOptions options;
    std::string error;
    if (!parseSimOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "verda-sim: %s\n\n%s", error.c_str(), simUsage());
        return 1;
    }
    if (options.help) {
        std::fputs(simUsage(), stdout);
        return 0;
    }

    PlayoutSettings settings;
    settings.limitMilliseconds = static_cast<uint32_t>(options.minutes * 60000.0 + 0.5);
    settings.deterministic = options.deterministic;
    settings.playerDepth = options.playerDepth;
    settings.threads = searchThreads(options);
    settings.playerPaceMilliseconds = static_cast<uint32_t>(options.playerPace * 1000.0 + 0.5);
    settings.playerHandicap = options.playerHandicap;
    settings.seed = options.seed;
    settings.wallLimitMilliseconds = static_cast<uint32_t>(options.wallMinutes * 60000.0 + 0.5);
    ProgressLine progress;
    settings.progress = [&progress](uint32_t game, uint32_t wall) { progress.update(game, wall); };
    settings.progressEveryMilliseconds = progress.everyMilliseconds();

    LevelReader reader;
    std::vector<LevelOutcome> outcomes;
    int status = 0;
    for (std::size_t i = 0; i < options.levels.size(); ++i) {
        const LevelChoice& choice = options.levels[i];
        LevelOutcome outcome;
        std::string text;
        if (reader.read(choice, text, outcome.error)) {
            progress.level(choice.name(), i, options.levels.size(), settings.limitMilliseconds);
            outcome = playLevel(choice.name(), text, settings);
            progress.clear();
        }
        outcome.level = choice.name();
        if (outcome.end == PlayoutUnreadable) {
            std::fprintf(stderr, "verda-sim: %s\n", outcome.error.c_str());
            status = 2;
        }
        std::printf("%s\n", formatOutcome(outcome).c_str());
        std::fflush(stdout);
        outcomes.push_back(outcome);
    }

    if (!options.jsonPath.empty() && !writeFile(options.jsonPath, formatJson(outcomes))) {
        std::fprintf(stderr, "verda-sim: cannot write %s\n", options.jsonPath.c_str());
        return status == 0 ? 1 : status;
    }
    return status;
}
