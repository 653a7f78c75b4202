/*
 * Sends OpenAL Soft's output to a WAV file in a temporary folder, then parses that file into float
 * samples and measures them. The static objects at the top set the environment variable and the
 * path before main runs. readCapture walks the RIFF chunks and fills left and right with equally
 * many samples, which lets the measuring methods use one index for both. Times in seconds become
 * sample indices through the capture's rate.
 */
#include "WaveCapture.h"

#include "FileContents.h"
#include "TemporaryFolder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

namespace verda::test {

namespace {

// Written during static initialisation, before any test can open a device: OpenAL Soft reads
// its config once, at the first device it opens. Removed with everything in it at exit.
struct CaptureFolder {
    // The folder member is initialised before this body runs, so its path is ready for the config
    // and for the environment variable.
    CaptureFolder()
    {
        std::ofstream config(folder.path() + "/alsoft.conf");
        config << "[general]\ndrivers=wave\n[wave]\nfile=" << folder.path() << "/capture.wav\n";
        setenv("ALSOFT_CONF", (folder.path() + "/alsoft.conf").c_str(), 1);
    }
    TemporaryFolder folder{"audio"};
};
const CaptureFolder captureFolder;

// Has to stay below captureFolder: objects of one file are initialised in the order they are
// defined, and this one reads the folder's path.
const std::string file = captureFolder.folder.path() + "/capture.wav";

uint32_t read32(const unsigned char* p)
{
    // The top byte is widened to unsigned first, since shifting a byte of 128 or more by 24 would
    // not fit a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t read16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

} // namespace

const std::string& captureFile()
{
    return file;
}

Capture readCapture()
{
    Capture capture;
    const std::string bytes = readFile(file);
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0)
        return capture;
    int channels = 0;
    int bits = 0;
    int format = 0;
    // The first chunk follows the 12 bytes of RIFF, file size and form type.
    std::size_t position = 12;
    while (position + 8 <= bytes.size()) {
        const auto* chunk = reinterpret_cast<const unsigned char*>(bytes.data()) + position;
        const uint32_t size = read32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            format = read16(chunk + 8);
            channels = read16(chunk + 10);
            capture.rate = static_cast<int>(read32(chunk + 12));
            bits = read16(chunk + 22);
            // WAVE_FORMAT_EXTENSIBLE names the real format in its sub-format's first word.
            if (format == 0xFFFE && size >= 26)
                format = read16(chunk + 32);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            const std::size_t available = bytes.size() - position - 8;
            // An open device's header may say 0 or more than the file holds; either way the
            // samples run to the end of the file.
            const std::size_t length = (size == 0 || size > available) ? available : size;
            const unsigned char* data = chunk + 8;
            // Still 0 when no fmt chunk came before the data, and the capture is then returned
            // without samples. 16-bit stereo gives 2 * 16 / 8 = 4.
            const int frameBytes = channels * bits / 8;
            if (frameBytes <= 0)
                return capture;
            const std::size_t frames = length / static_cast<std::size_t>(frameBytes);
            for (std::size_t i = 0; i < frames; ++i) {
                float values[2] = {0.0f, 0.0f};
                // Channels past the second are skipped but still count in the frame size. Sample
                // formats other than 32-bit float and 16-bit leave zeros.
                for (int c = 0; c < channels && c < 2; ++c) {
                    const unsigned char* sample = data + i * static_cast<std::size_t>(frameBytes) + c * bits / 8;
                    if (format == 3 && bits == 32) {
                        std::memcpy(&values[c], sample, 4);
                    } else if (bits == 16) {
                        values[c] = static_cast<int16_t>(read16(sample)) / 32768.0f;
                    }
                }
                capture.left.push_back(values[0]);
                capture.right.push_back(channels > 1 ? values[1] : values[0]);
            }
            return capture;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        position += 8 + size + (size & 1);
    }
    return capture;
}

// Correlates the window with a cosine and a sine, so the tone's phase does not matter. Over whole
// periods an amplitude of 0.5 gives a magnitude of 0.25 * count, which the factor 2 / count turns
// back into 0.5. A window that is empty or runs past the end gives 0.
double Capture::toneLevel(double hz, double from, double length) const
{
    const auto first = static_cast<std::size_t>(std::fmax(0.0, from) * rate);
    const auto count = static_cast<std::size_t>(length * rate);
    if (first + count > left.size() || count == 0)
        return 0.0;
    double re = 0.0;
    double im = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double angle = 2.0 * 3.14159265358979 * hz * static_cast<double>(i) / rate;
        re += left[first + i] * std::cos(angle);
        im += left[first + i] * std::sin(angle);
    }
    return 2.0 * std::sqrt(re * re + im * im) / static_cast<double>(count);
}

double Capture::rms(double from, double length) const
{
    const auto first = static_cast<std::size_t>(std::fmax(0.0, from) * rate);
    const auto count = static_cast<std::size_t>(length * rate);
    if (first + count > left.size() || count == 0)
        return 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i)
        sum += left[first + i] * left[first + i];
    return std::sqrt(sum / static_cast<double>(count));
}

double Capture::peak(double from, double to) const
{
    double most = 0.0;
    for (std::size_t i = frameAt(from); i < frameAt(to); ++i)
        most = std::max({most, std::fabs(static_cast<double>(left[i])), std::fabs(static_cast<double>(right[i]))});
    return most;
}

double Capture::largestStep(double from, double to) const
{
    double most = 0.0;
    // Starts at 1 at the earliest, because each sample is compared with the one before it.
    for (std::size_t i = std::max<std::size_t>(frameAt(from), 1); i < frameAt(to); ++i)
        most = std::max({most, std::fabs(static_cast<double>(left[i] - left[i - 1])),
                         std::fabs(static_cast<double>(right[i] - right[i - 1]))});
    return most;
}

double Capture::lastAtLevel(double level, double from, double to) const
{
    const std::size_t first = frameAt(from);
    // Searches backwards with i one above the sample it tests, so the unsigned index can reach
    // frame 0 without wrapping.
    for (std::size_t i = frameAt(to); i > first; --i)
        if (std::fabs(left[i - 1]) >= level || std::fabs(right[i - 1]) >= level)
            return static_cast<double>(i - 1) / rate;
    return from;
}

std::size_t Capture::frameAt(double seconds) const
{
    const double frame = std::fmax(0.0, seconds) * rate;
    // Times before the start map to frame 0 and times past the end to the sample count, so a range
    // may overrun the capture.
    return std::min(left.size(), static_cast<std::size_t>(frame));
}

void Stopwatch::waitUntil(double target) const
{
    const double remaining = target - seconds();
    if (remaining > 0.0)
        std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
}

} // namespace verda::test
