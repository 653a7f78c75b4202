/*
 * Thread times come from walking /proc/self/task, where each numeric folder is one thread, and
 * reading its name and run time from the files inside. threadsCpuMilliseconds repeats that whole
 * walk on each call and sums the threads that match, while processCpuMilliseconds asks a clock and
 * touches no files. The prefixes it matches are compared with the names that nameCurrentThread
 * sets.
 */
#include "platform/ThreadTimes.h"

#include <dirent.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>

namespace verda {

namespace {

// Run time in ns from schedstat; the tick-counted utime + stime of stat when that is absent.
double threadCpuMilliseconds(const std::string& folder)
{
    std::ifstream schedstat(folder + "/schedstat");
    unsigned long long nanoseconds = 0;
    if (schedstat >> nanoseconds)
        return static_cast<double>(nanoseconds) / 1.0e6;
    std::ifstream stat(folder + "/stat");
    std::string line;
    std::getline(stat, line);
    // The name stands in parentheses and may itself hold spaces or ')', as in "12 (a) b) S 1", so
    // the fields are counted from the last ')'.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos)
        return 0.0;
    // Fields after the name: state is field 3; utime and stime are fields 14 and 15.
    const char* cursor = line.c_str() + close + 2;
    unsigned long long ticks = 0;
    for (int field = 3; field <= 15 && *cursor; ++field) {
        char* end = nullptr;
        // The state letter parses as 0 and the fields before 14 are dropped, so only their
        // position matters here.
        const unsigned long long value = std::strtoull(cursor, &end, 10);
        if (field >= 14)
            ticks += value;
        cursor = std::strchr(cursor, ' ');
        if (!cursor)
            break;
        ++cursor;
    }
    // With 100 ticks a second, 25 ticks make 250 ms.
    return static_cast<double>(ticks) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

} // namespace

std::vector<ThreadTime> threadTimes()
{
    std::vector<ThreadTime> threads;
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return threads;
    while (const dirent* entry = readdir(tasks)) {
        // Skips "." and "..", which readdir lists as well.
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
            continue;
        const std::string folder = std::string("/proc/self/task/") + entry->d_name;
        ThreadTime thread;
        thread.id = std::atoi(entry->d_name);
        // A thread may end during the walk; its files then fail to open, and it is listed with an
        // empty name or a time of 0.
        std::ifstream comm(folder + "/comm");
        std::getline(comm, thread.name);
        thread.cpuMilliseconds = threadCpuMilliseconds(folder);
        threads.push_back(thread);
    }
    closedir(tasks);
    return threads;
}

double threadsCpuMilliseconds(const std::vector<std::string>& prefixes)
{
    const int self = static_cast<int>(syscall(SYS_gettid));
    double total = 0.0;
    for (const ThreadTime& thread : threadTimes()) {
        // One flag per thread, so a thread that matches several prefixes, or is also the caller,
        // is added once.
        bool counted = thread.id == self;
        for (const std::string& prefix : prefixes)
            counted = counted || thread.name.compare(0, prefix.size(), prefix) == 0;
        if (counted)
            total += thread.cpuMilliseconds;
    }
    return total;
}

double processCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

void nameCurrentThread(const char* name)
{
    // pthread_setname_np refuses names over 15 characters instead of cutting them; the zeroed 16th
    // byte keeps the terminator.
    char shortName[16] = {};
    std::strncpy(shortName, name, sizeof shortName - 1);
    pthread_setname_np(pthread_self(), shortName);
}

} // namespace verda
