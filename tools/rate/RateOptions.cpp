/*
 * Turns the arguments of verda-rate into a RateOptions in one pass from left to right, and holds
 * the help text. An option that takes a value uses up the argument after it by moving the shared
 * index on, and whatever is not a known option goes to readLevelArgument as a level. The first
 * mistake ends the pass with false and a message, when options may already hold what came before
 * it.
 */
#include "RateOptions.h"

namespace verda {

namespace {

// A whole number from 1 to the most jobs, and nothing else.
bool readJobs(const std::string& text, int& jobs)
{
    // Two digits are enough for MaxJobs (64) and keep value at 99 or below, so the sum cannot
    // overflow. A MaxJobs above 99 would need a longer limit here.
    if (text.empty() || text.size() > 2)
        return false;
    int value = 0;
    for (char c : text) {
        // Signs, spaces and suffixes fail here, so "+4" and "4x" are refused, while "08" reads as
        // 8.
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > RateOptions::MaxJobs)
        return false;
    // Written only after every check has passed, so a refused text leaves the caller's value as it
    // was.
    jobs = value;
    return true;
}

// The file name after an option such as --svg; false with a message when there is none.
bool readPath(const std::vector<std::string>& arguments, std::size_t& i, std::string& path, std::string& error)
{
    if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
        error = arguments[i] + " needs a file name";
        return false;
    }
    // Moves i onto the file name, so that the caller's loop goes on after it: with --svg at 2, i
    // becomes 3 and the next argument read is 4.
    path = arguments[++i];
    return true;
}

} // namespace

bool parseRateOptions(const std::vector<std::string>& arguments, RateOptions& options, std::string& error)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            // Help does not end the pass, so a mistake further on still returns false.
            options.help = true;
        } else if (argument == "--jobs" || argument == "-j") {
            if (i + 1 >= arguments.size() || !readJobs(arguments[i + 1], options.jobs)) {
                error = argument + " wants a number of jobs from 1 to " + std::to_string(RateOptions::MaxJobs);
                return false;
            }
            ++i;
        } else if (argument == "--table") {
            if (!readPath(arguments, i, options.tablePath, error))
                return false;
        } else if (argument == "--svg") {
            if (!readPath(arguments, i, options.svgPath, error))
                return false;
        } else if (!readLevelArgument(argument, options.levels, error)) {
            return false;
        }
    }
    // This has to wait for the end of the loop, since only then is it known whether a level was
    // named.
    chooseEveryLevelIfNone(options.levels);
    return true;
}

const char* rateUsage()
{
    // The paces, the time limit and the range of jobs are written out by hand here, so a change to
    // RatingLadder, RatingLimitMilliseconds or MaxJobs must be repeated in this text.
    return "usage: verda-rate [LEVEL ...] [--jobs N] [--table FILE] [--svg FILE]\n"
           "\n"
           "Rates levels by how fast a person must act to win them: the slowest pace of the\n"
           "ladder 8, 5, 3, 2, 1.5, 1, 0.7, 0.5 s at which the player's race, played by the\n"
           "computer at depth 3, wins within 20 game minutes (verda-sim --player-pace P\n"
           "--deterministic). Paces are tried slowest first, up to the first win; a level won at\n"
           "none is unrated. Prints a Markdown table of the ratings.\n"
           "\n"
           "  LEVEL         a level number (0-49) or range (0-9) of assets.zip in the working\n"
           "                directory, or the path of a level file (./3 for a file named 3);\n"
           "                all 50 levels of the archive when none is given\n"
           "  --jobs N      rate N levels at once, each in a process of its own, 1-64 (default 1)\n"
           "  --table FILE  also write the table to FILE\n"
           "  --svg FILE    write a plot of the ratings to FILE as SVG\n"
           "\n"
           "The table and the plot are the same byte for byte on every run, whatever the jobs.\n"
           "Exit status: 0 when every level was rated (unrated counts), 2 when a level could not\n"
           "be read or parsed (the others are still rated), 1 for a mistake on the command line\n"
           "or a file that cannot be written.\n";
}

} // namespace verda
