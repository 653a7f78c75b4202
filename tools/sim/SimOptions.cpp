/*
 * Turns the words of the command line into a SimOptions and holds the usage text. parseSimOptions
 * walks the arguments with one index, and an option that takes a value moves that index past it,
 * so that the value is not read again as a level. A word that matches no option goes to
 * readLevelArgument. The first mistake ends the walk with a message in `error`, and the fields set
 * before it keep their new values. Numbers go through the small readers at the top, which refuse
 * trailing text.
 */
#include "SimOptions.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <thread>

namespace verda {

namespace {

// Only decimal digits, one to `most` of them.
bool digitsOnly(const std::string& text, std::size_t most)
{
    // Leading zeros count towards `most` as well: "0000000001" has ten characters and fails a
    // limit of nine.
    if (text.empty() || text.size() > most)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// A whole decimal number without sign, and nothing else.
bool readCount(const std::string& text, long& value)
{
    // Nine digits end at 999999999, which fits even a 32-bit long, so strtol cannot overflow and
    // needs no errno check.
    if (!digitsOnly(text, 9))
        return false;
    value = std::strtol(text.c_str(), nullptr, 10);
    return true;
}

// A whole decimal number from 0 to 2^32 - 1, and nothing else.
bool readSeed(const std::string& text, uint32_t& value)
{
    if (!digitsOnly(text, 10))
        return false;
    // Ten digits reach 9999999999, too much for 32 bits, so the number is read wide and compared
    // before the cast. Narrowed first, 4294967296 would become 0 and pass.
    const unsigned long long number = std::strtoull(text.c_str(), nullptr, 10);
    if (number > 0xFFFFFFFFull)
        return false;
    value = static_cast<uint32_t>(number);
    return true;
}

// A finite decimal number, and nothing else.
bool readNumber(const std::string& text, double& value)
{
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an older error would
    // otherwise fail a good number.
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    // `end` rests on the first character not used, so "5x" fails, while "1e2" passes as 100.
    // "1e999" is caught by errno; "inf" and "nan" are valid to strtod and are caught by isfinite.
    // `value` is overwritten even on failure.
    return !text.empty() && *end == '\0' && errno == 0 && std::isfinite(value);
}

// The number after an option (arguments[i]) into `value` when `fits` takes it. False with a
// message when it is missing ("OPTION needs WHAT") or not such a number ("OPTION wants WANTED,
// not ...").
bool readOptionNumber(const std::vector<std::string>& arguments, std::size_t& i, const std::function<bool(double)>& fits,
                      const std::string& what, const std::string& wanted, double& value, std::string& error)
{
    // The reference is bound before `i` moves, so the messages below still name the option and not
    // its value.
    const std::string& option = arguments[i];
    if (i + 1 >= arguments.size()) {
        error = option + " needs " + what;
        return false;
    }
    const std::string& text = arguments[++i];
    // Read into a local first, because readNumber writes even when it fails; the caller's default
    // stays as it was unless the number is accepted.
    double number = 0.0;
    if (!readNumber(text, number) || !fits(number)) {
        error = option + " wants " + wanted + ", not \"" + text + "\"";
        return false;
    }
    value = number;
    return true;
}

// The minutes after an option such as --minutes (of `kind` time): above 0, at most the most
// the tools take.
bool readMinutes(const std::vector<std::string>& arguments, std::size_t& i, const char* kind, double& minutes,
                 std::string& error)
{
    // The upper bound also protects the later conversion to milliseconds: 10000 minutes are
    // 600000000 ms, which fits a uint32_t.
    return readOptionNumber(
        arguments, i, [](double value) { return value > 0.0 && value <= SimOptions::MaxMinutes; },
        "a number of minutes", std::string("a number of ") + kind + " minutes above 0", minutes, error);
}

// An argument that is an option rather than a level ("-" and "-5" name level files).
bool looksLikeOption(const std::string& argument)
{
    return argument.size() > 1 && argument[0] == '-' && !(argument[1] >= '0' && argument[1] <= '9');
}

} // namespace

bool readLevelArgument(const std::string& text, std::vector<LevelChoice>& levels, std::string& error)
{
    // Must come before the file branch below, which takes whatever is left: a mistyped option
    // would end up there as a path.
    if (looksLikeOption(text)) {
        error = "unknown option " + text;
        return false;
    }
    long first = 0;
    long last = 0;
    // Only the first dash splits a range. "3-5" gives 3 and 5; "1-2-3" leaves "2-3" as the second
    // half, which is no count, so the whole text becomes a path. So do "3-" and "-5".
    const std::size_t dash = text.find('-');
    if (readCount(text, first)) {
        last = first;
    } else if (dash != std::string::npos && dash > 0 && readCount(text.substr(0, dash), first) &&
               readCount(text.substr(dash + 1), last)) {
        if (last < first) {
            error = "level range " + text + " runs backwards";
            return false;
        }
    } else {
        // No look at the disk here: a path that does not exist is accepted at this point.
        levels.push_back({-1, text});
        return true;
    }
    // Testing `last` is enough, since `first` is not above it here and neither can be negative.
    // Nothing has been added yet, so a refused range leaves `levels` unchanged.
    if (last >= SimOptions::LevelCount) {
        error = "level " + std::to_string(last) + " is past the last level (" +
                std::to_string(SimOptions::LevelCount - 1) + ")";
        return false;
    }
    // Repeats are kept: "1-3 2" lists level 2 twice.
    for (long level = first; level <= last; ++level)
        levels.push_back({static_cast<int>(level), {}});
    return true;
}

// Has to run after the last argument, since a level may still follow the options; run earlier, it
// would add all the levels to those named later.
void chooseEveryLevelIfNone(std::vector<LevelChoice>& levels)
{
    if (levels.empty())
        for (int level = 0; level < SimOptions::LevelCount; ++level)
            levels.push_back({level, {}});
}

// When an option is repeated the last one wins: "--seed 1 --seed 7" leaves 7. Levels add up
// instead, in the order given.
bool parseSimOptions(const std::vector<std::string>& arguments, SimOptions& options, std::string& error)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Guards the reads of arguments[i + 1] below, so it has to stand first in their
        // conditions.
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--help" || argument == "-h") {
            // Parsing goes on after this, so a mistake later on the line is still reported as an
            // error instead of showing the help.
            options.help = true;
        } else if (argument == "--deterministic") {
            options.deterministic = true;
        } else if (argument == "--minutes") {
            // readMinutes moves `i` past the value itself; a further ++i here would skip the
            // argument after it.
            if (!readMinutes(arguments, i, "game", options.minutes, error))
                return false;
        } else if (argument == "--player-depth") {
            long depth = 0;
            // The range is checked on the long, before the cast to int, and only once readCount
            // has filled it.
            if (!hasValue || !readCount(arguments[i + 1], depth) || depth < 1 || depth > SimOptions::MaxPlayerDepth) {
                error = "--player-depth wants a depth from 1 to " + std::to_string(SimOptions::MaxPlayerDepth);
                return false;
            }
            // Without this step "--player-depth 4" would also ask for level 4.
            ++i;
            options.playerDepth = static_cast<int>(depth);
        } else if (argument == "--player-pace") {
            if (!readOptionNumber(
                    arguments, i,
                    [](double seconds) { return seconds >= 0.0 && seconds <= SimOptions::MaxPlayerPace; },
                    "a number of seconds",
                    "a number of game seconds from 0 to " + std::to_string(static_cast<int>(SimOptions::MaxPlayerPace)),
                    options.playerPace, error))
                return false;
        } else if (argument == "--player-handicap") {
            // A handicap of 1 would leave no production at all, so the range stops short of it:
            // 0.99 is taken, 1 is not.
            if (!readOptionNumber(
                    arguments, i, [](double handicap) { return handicap >= 0.0 && handicap < 1.0; },
                    "a share of the production, from 0 up to 1",
                    "a share of the production from 0 up to (not including) 1", options.playerHandicap, error))
                return false;
        } else if (argument == "--seed") {
            // readSeed writes only on success, so it can fill the option directly.
            if (!hasValue || !readSeed(arguments[i + 1], options.seed)) {
                error = "--seed wants a whole number from 0 to 4294967295";
                return false;
            }
            ++i;
        } else if (argument == "--wall-minutes") {
            // 0 is refused here although it is the field's value for no limit; that is had by
            // leaving the option out.
            if (!readMinutes(arguments, i, "wall-clock", options.wallMinutes, error))
                return false;
        } else if (argument == "--threads") {
            long threads = 0;
            // Likewise 0 is refused, and one thread per core is had by leaving the option out.
            if (!hasValue || !readCount(arguments[i + 1], threads) || threads < 1 || threads > SimOptions::MaxThreads) {
                error = "--threads wants a number of threads from 1 to " + std::to_string(SimOptions::MaxThreads);
                return false;
            }
            ++i;
            options.threads = static_cast<int>(threads);
        } else if (argument == "--json") {
            if (!hasValue || arguments[i + 1].empty()) {
                error = "--json needs a file name";
                return false;
            }
            // Whatever follows is taken as the name, even a word that looks like an option.
            options.jsonPath = arguments[++i];
        } else if (!readLevelArgument(argument, options.levels, error)) {
            return false;
        }
    }
    chooseEveryLevelIfNone(options.levels);
    return true;
}

int searchThreads(const SimOptions& options)
{
    if (options.threads > 0)
        return options.threads;
    // The library may return 0 when it cannot tell the number of cores; that counts as one. With
    // 12 cores the result is 12, with 512 it is 256.
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<int>(std::min<unsigned>(cores, SimOptions::MaxThreads));
}

const char* simUsage()
{
    // The limits and defaults in this text are typed in, not taken from SimOptions. A change to a
    // constant or a default there has to be repeated here.
    return "usage: verda-sim [LEVEL ...] [--minutes M] [--wall-minutes M] [--deterministic]\n"
           "                 [--threads N] [--player-depth D] [--player-pace SECONDS]\n"
           "                 [--player-handicap H] [--seed N] [--json FILE]\n"
           "\n"
           "Plays levels headless as fast as the machine allows, the computer playing every race\n"
           "(the player's too), until a win, a loss or the game-time limit.\n"
           "\n"
           "  LEVEL             a level number (0-49) or range (0-9) of assets.zip in the working\n"
           "                    directory, or the path of a level file (./3 for a file named 3);\n"
           "                    all 50 levels of the archive when none is given\n"
           "  --minutes M       game-time limit per level in minutes (default 20)\n"
           "  --wall-minutes M  wall-clock limit per level in minutes (default: none); a level\n"
           "                    that takes longer is stopped, a search cut short, and ends as\n"
           "                    \"stopped\"\n"
           "  --deterministic   search on the simulating thread, so that a run repeats exactly\n"
           "  --threads N       threads a deterministic run may search on, 1-256 (default: one\n"
           "                    per core; two at most are used): the races due together side by\n"
           "                    side, or one search's root shared by two; the results are the\n"
           "                    same as with 1; without --deterministic the searches run on the\n"
           "                    game's one worker whatever N is\n"
           "  --player-depth D  search depth of the player's race, 1-8 (default 3)\n"
           "  --player-pace SECONDS\n"
           "                    the player's race makes a move other than waiting at most once\n"
           "                    every SECONDS of game time, 0-600 (default 0: no limit), as a\n"
           "                    person would; the other races play as in the game\n"
           "  --player-handicap H\n"
           "                    the player's race makes 1 - H times the wood its level gives\n"
           "                    it, 0 <= H < 1 (default 0)\n"
           "  --seed N          start the game's random sequence at N, 0-4294967295 (default 1,\n"
           "                    the game's own): start trees' places, branches and every other\n"
           "                    random choice differ; the same N plays the same\n"
           "  --json FILE       also write the results to FILE as a JSON array\n"
           "\n"
           "Progress goes to stderr: a line rewritten in place on a terminal, else a line every\n"
           "30 s of wall time for a level still playing.\n"
           "\n"
           "Exit status: 0 when every level was played, 2 when a level could not be read or\n"
           "parsed (the others are still played), 1 for a mistake on the command line or a JSON\n"
           "file that cannot be written.\n";
}

} // namespace verda
