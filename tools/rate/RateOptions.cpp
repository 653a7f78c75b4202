/*
 * Turns the arguments of verda-rate into RateOptions and holds its help text. parseRateOptions
 * goes through the arguments once from left to right; an option with a value consumes the next
 * argument too, and whatever is no known option is read as a level. The first mistake ends the
 * parse with false and a message in error, and options then keeps what was read before it.
 */
#include "RateOptions.h"

namespace verda {

namespace {

// A whole number from 1 to the most jobs, and nothing else.
bool readJobs(const std::string& text, int& jobs)
{
    // Two digits at most keep the value below 100, so it can't overflow. "07" is read as 7, but
    // "007" is refused.
    if (text.empty() || text.size() > 2)
        return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > RateOptions::MaxJobs)
        return false;
    // Written only once the whole text has passed, so a refused value leaves jobs as it was.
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
    // Leaves i on the file name, so the caller's loop goes on with the argument after it.
    path = arguments[++i];
    return true;
}

} // namespace

bool parseRateOptions(const std::vector<std::string>& arguments, RateOptions& options, std::string& error)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            // Parsing goes on after this, so a mistake later on the line is still reported as one.
            options.help = true;
        } else if (argument == "--jobs" || argument == "-j") {
            // The bounds test comes first and keeps arguments[i + 1] from being read past the end.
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
    // Has to wait for the end of the loop, because a level may follow any of the options.
    chooseEveryLevelIfNone(options.levels);
    return true;
}

const char* rateUsage()
{
    // The limits are spelled out by hand here, unlike the message for --jobs, which takes its
    // limit from RateOptions::MaxJobs; a change to the job limit, the ladder or the pace has to be
    // repeated in this text.
    return "usage: verda-rate [LEVEL ...] [--jobs N] [--table FILE] [--svg FILE]\n"
           "\n"
           "Rates levels by their margin: the largest handicap of the ladder 0.6, 0.5, 0.4, 0.3,\n"
           "0.25, 0.2, 0.15, 0.1, 0.05, 0 at which the player's race, its production cut by that\n"
           "share and played by the computer at depth 3 at a person's pace of a move every 3 s,\n"
           "wins within 20 game minutes with two of the seeds 1, 2 and 3 (verda-sim\n"
           "--player-pace 3 --player-handicap H --seed N --deterministic). Handicaps are tried\n"
           "largest first, up to the first won; then the level as written with seed 1, the proof.\n"
           "A level won at none is unrated. Prints a Markdown table of the margins, on each\n"
           "difficulty, and for the fifty levels of the campaign, whether its curve holds.\n"
           "\n"
           "  LEVEL         a level number (0-49) or range (0-9) of assets.zip in the working\n"
           "                directory, or the path of a level file (./3 for a file named 3);\n"
           "                all 50 levels of the archive when none is given\n"
           "  --jobs N      rate N levels at once, each in a process of its own, 1-64 (default 1)\n"
           "  --table FILE  also write the table to FILE\n"
           "  --svg FILE    write a plot of the margins to FILE as SVG\n"
           "\n"
           "The table and the plot are the same byte for byte on every run, whatever the jobs.\n"
           "Exit status: 0 when every level was rated (unrated counts), 2 when a level could not\n"
           "be read or parsed (the others are still rated), 1 for a mistake on the command line\n"
           "or a file that cannot be written.\n";
}

} // namespace verda
