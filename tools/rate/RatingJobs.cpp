/*
 * Rates several levels at once by forking a process per level and collecting the results over
 * pipes. rateLevels keeps up to `jobs` processes running; startLevel forks one, which calls
 * rateLevel, writes the encoded rating and exits. The parent waits for whichever process ends
 * first, reads its pipe, decodes the text and stores the rating under the level's index. The map
 * from process id to RunningLevel ties an ended process to its pipe and its level.
 */
#include "RatingJobs.h"

#include "platform/WriteAll.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <map>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace verda {

namespace {

// A level being rated in a process of its own.
struct RunningLevel {
    // The level's place in both the jobs and the ratings, so levels may finish in any order.
    std::size_t index = 0;
    int pipe = -1; // the read end of what the process writes back
    std::chrono::steady_clock::time_point start;
};

// Reads until the end of the pipe. A read cut short by a signal is tried again; another error
// returns what has come so far, which decodeRating then finds to lack its end line.
std::string readAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return text;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

double seconds(const timeval& time)
{
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// Rates one level in a new process writing its rating to a pipe; false when none could start.
// A rating is a few hundred bytes, well within a pipe's buffer, so the process can write it
// all and end before this one reads it.
bool startLevel(const RatingJob& job, std::size_t index,
                const std::function<void(const std::string&, const Trial&, double)>& tried,
                std::map<pid_t, RunningLevel>& running)
{
    int ends[2];
    if (pipe(ends) != 0)
        return false;
    // Text still buffered at the fork would be copied into the new process and could be printed
    // twice.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    // Both ends are closed here so that a failed start leaves no descriptors open.
    if (pid < 0) {
        close(ends[0]);
        close(ends[1]);
        return false;
    }
    if (pid == 0) {
        close(ends[0]);
        const LevelRating rating = rateLevel(job.level, job.text, [&](const Trial& trial, double wall) {
            if (tried)
                tried(job.level, trial, wall);
        });
        const bool written = writeAll(ends[1], encodeRating(rating));
        std::fflush(stderr);
        // _exit skips the exit handlers and stream flushes copied from the parent, which is why
        // stderr is flushed by hand just before.
        _exit(written ? 0 : 1);
    }
    // The parent must drop its write end, or readAll would never see the end of the pipe. Doing it
    // before the next fork also keeps later processes from inheriting it.
    close(ends[1]);
    running[pid] = {index, ends[0], std::chrono::steady_clock::now()};
    return true;
}

} // namespace

// One record per line, closed by "end" so that a cut text can be told from a whole one. A level
// won at step 3 with seed 2 has the line "rated 3 2"; an unrated one has no such line.
std::string encodeRating(const LevelRating& rating)
{
    std::string text;
    for (const Trial& trial : rating.trials)
        text += "trial " + std::to_string(trial.step) + " " + std::to_string(trial.seed) + " " +
                std::to_string(trial.end) + " " + std::to_string(trial.gameMilliseconds) + "\n";
    if (rating.rated())
        text += "rated " + std::to_string(rating.step) + " " + std::to_string(rating.seed) + "\n";
    if (!rating.error.empty()) {
        std::string error = rating.error;
        // A line end inside the message would split the record and lose the rest of it.
        for (char& c : error)
            if (c == '\n')
                c = ' ';
        text += "error " + error + "\n";
    }
    return text + "end\n";
}

LevelRating decodeRating(const std::string& level, const std::string& text)
{
    LevelRating rating;
    rating.level = level;
    std::istringstream lines(text);
    std::string line;
    bool ended = false;
    while (std::getline(lines, line)) {
        int step = 0;
        unsigned seed = 0;
        int end = 0;
        unsigned game = 0;
        // The step is checked against the ladder because it later indexes HandicapLadder. A line
        // that fits no record is skipped.
        if (std::sscanf(line.c_str(), "trial %d %u %d %u", &step, &seed, &end, &game) == 4 && step >= 0 &&
            step < RatingSteps) {
            rating.trials.push_back({step, seed, end, game});
        } else if (std::sscanf(line.c_str(), "rated %d %u", &step, &seed) == 2 && step >= 0 && step < RatingSteps) {
            rating.step = step;
            rating.seed = seed;
        } else if (line.rfind("error ", 0) == 0) {
            rating.error = line.substr(6);
        } else if (line == "end") {
            ended = true;
        }
    }
    // An error the process sent itself is kept, as it says more than this one.
    if (!ended && rating.error.empty())
        rating.error = "level " + level + " could not be rated: its rating process ended early";
    // A rating with an error is left unrated, even if a "rated" line came through.
    if (!rating.readable())
        rating.step = -1;
    return rating;
}

// `jobs` must be at least 1, or no level would ever start. `rated` hears only of levels whose
// process was waited for, not of those that failed before or at the start.
std::vector<LevelRating> rateLevels(const std::vector<RatingJob>& levels, int jobs,
                                    const std::function<void(const std::string&, const Trial&, double)>& tried,
                                    const std::function<void(const LevelRating&, const RatingCost&)>& rated)
{
    std::vector<LevelRating> ratings(levels.size());
    std::map<pid_t, RunningLevel> running;
    std::size_t next = 0;
    while (next < levels.size() || !running.empty()) {
        while (next < levels.size() && static_cast<int>(running.size()) < jobs) {
            const RatingJob& job = levels[next];
            if (!job.error.empty()) {
                ratings[next].level = job.level;
                ratings[next].error = job.error;
            } else if (!startLevel(job, next, tried, running)) {
                ratings[next].level = job.level;
                ratings[next].error = "level " + job.level + " could not be rated: no process could be started";
            }
            ++next;
        }
        // Nothing is left to wait for when the last levels all failed to start; the outer test
        // then ends the loop.
        if (running.empty())
            continue;
        int status = 0;
        rusage usage{};
        const pid_t pid = wait4(-1, &status, 0, &usage);
        if (pid < 0) {
            if (errno == EINTR)
                continue;
            // Waiting failed for good, so the levels still running get an error and their pipes
            // are closed.
            for (const auto& [lost, level] : running) {
                close(level.pipe);
                ratings[level.index].level = levels[level.index].level;
                ratings[level.index].error = "level " + levels[level.index].level + " could not be rated: its rating process was lost";
            }
            break;
        }
        const auto found = running.find(pid);
        // A child process that was not started here is passed over.
        if (found == running.end())
            continue;
        // Copied first, because erasing the entry ends the life of what found points to.
        const RunningLevel level = found->second;
        running.erase(found);
        const std::string text = readAll(level.pipe);
        close(level.pipe);
        LevelRating& rating = ratings[level.index];
        rating = decodeRating(levels[level.index].level, text);
        // Set after decoding, so that the signal replaces the vaguer message about ending early.
        if (WIFSIGNALED(status))
            rating.error = "level " + rating.level + " could not be rated: its rating process was ended by signal " +
                           std::to_string(WTERMSIG(status));
        RatingCost cost;
        // wait4 gives the usage of this one process, so levels running beside it are not counted.
        cost.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
        cost.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - level.start).count();
        if (rated)
            rated(rating, cost);
    }
    return ratings;
}

} // namespace verda
