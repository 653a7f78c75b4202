#include "app/FrameStats.h"
#include "app/HostWindow.h"
#include "platform/InstanceGuard.h"
#include "platform/MemoryPlacement.h"
#include "platform/TerminationSignals.h"
#include "services/CommandLine.h"

#include <iostream>
#include <string>
#include <vector>

// Answers --help and --version (no display needed), refuses what it does not know with exit
// code 2, and otherwise starts the game unless another instance already runs (a first argument
// beginning with "-2" starts one all the same): then the running game is asked to come to the
// front, a line on standard error says so, and the exit code is 0. The game's exit code is 0;
// a missing assets.zip, or a window or graphics context that cannot be made, ends it with exit
// code 1.
int main(int argc, char** argv)
{
    verda::ignoreBrokenPipes();
    verda::keepLargeBlocksOnTheHeap();
    const verda::CommandLine line =
        verda::readCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.request) {
    case verda::CommandLine::Request::Help:
        std::cout << verda::usageText();
        return 0;
    case verda::CommandLine::Request::Version:
        std::cout << verda::versionText();
        return 0;
    case verda::CommandLine::Request::Unknown:
        std::cerr << "verda: unknown argument '" << line.unknownArgument << "'\n"
                  << verda::usageText();
        return 2;
    case verda::CommandLine::Request::Play:
        break;
    }

    const std::string instanceName = "V.E.R.D.A.Mutex";
    verda::InstanceGuard guard(instanceName);
    if (guard.anotherInstanceRuns() && !line.secondInstance) {
        if (verda::InstanceGuard::askHolderToRaise(instanceName))
            std::cerr << "verda: the game is already running; its window comes to the front\n";
        else
            std::cerr << "verda: the game is already running\n";
        return 0;
    }
    verda::FrameStats::instance().configure(line.frameStats, line.frameStatsFile);
    {
        verda::HostWindow window("V.E.R.D.A");
        window.answerRaiseRequests([&guard] { return guard.takeRaiseRequests(); });
        if (window.run() != 0)
            return 1;
    }
    return 0;
}
