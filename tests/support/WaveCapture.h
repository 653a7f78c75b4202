#pragma once

// OpenAL Soft's wave writer as the sound tests' ears: before the first device opens, the
// process points ALSOFT_CONF at a config that sends all output to a WAV file, which the tests
// read back once the sound bank (and with it the device) is closed.
#include <chrono>
#include <string>
#include <vector>

namespace verda::test {

struct Capture {
    int rate = 0;
    std::vector<float> left;
    std::vector<float> right;

    double seconds() const { return rate ? static_cast<double>(left.size()) / rate : 0.0; }
    // Amplitude of a sine of the given frequency in the left channel, over a window.
    double toneLevel(double hz, double from, double length) const;
    // Root mean square of the left channel over a window.
    double rms(double from, double length) const;

    // Between two times, over both channels: the largest sample, and the largest change from
    // one sample to the next (a cut shows as a step far larger than the sound's own).
    double peak(double from, double to) const;
    double largestStep(double from, double to) const;
    // The time of the last sample at or above a level between two times; `from` when none.
    double lastAtLevel(double level, double from, double to) const;
    // When the sound ends: the time of the last sample above -80 dBFS between two times.
    double lastSound(double from, double to) const { return lastAtLevel(0.0001, from, to); }

private:
    // The frame at a time, within the capture.
    std::size_t frameAt(double seconds) const;
};

// The WAV file the device writes to; the config is written on first use.
const std::string& captureFile();
// Reads what the last device wrote. Handles the unfinished header of a device that is still
// open (its sizes are filled in only at closing).
Capture readCapture();

// Seconds since a moment, for placing the tests' actions on the capture's time line.
class Stopwatch {
public:
    Stopwatch() : start(std::chrono::steady_clock::now()) {}
    double seconds() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Sleeps until the given time after the start.
    void waitUntil(double seconds) const;

private:
    std::chrono::steady_clock::time_point start;
};

} // namespace verda::test
