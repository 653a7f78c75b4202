/*
 * Builds xdotool command lines and runs each as a process of its own; success means exit code 0.
 */
#include "Xdotool.h"

#include "Process.h"

namespace verda::test {

bool xdotool(const std::vector<std::string>& steps)
{
    std::vector<std::string> command = {"xdotool"};
    command.insert(command.end(), steps.begin(), steps.end());
    return runToEnd(command, 20000).exitCode == 0;
}

bool pointAt(int x, int y)
{
    return xdotool({"mousemove", std::to_string(x), std::to_string(y)});
}

bool clickAt(int x, int y)
{
    // Move, pause and click are chained in one run, so no second process start lengthens the
    // pause.
    return xdotool({"mousemove", std::to_string(x), std::to_string(y), "sleep", "0.1", "click", "1"});
}

bool pressKey(const std::string& key)
{
    return xdotool({"key", key});
}

} // namespace verda::test
