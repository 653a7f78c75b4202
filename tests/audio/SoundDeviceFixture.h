#pragma once

// A sound test's set-up: an archive of test tones as the process's archive, the sound bank
// (and with it the device writing the capture), and a stopwatch started with the device.
// The bank and the music player are closed at the end, so the capture is complete.
#include "SoundArchive.h"
#include "WaveCapture.h"

#include "audio/MusicPlayer.h"
#include "audio/SoundBank.h"
#include "device/SoundSource.h"

#include <gtest/gtest.h>

#include <memory>

namespace verda::test {

// The test tones' rate, a third of the device's: it plays them resampled, as it would any
// sound of another rate.
inline constexpr int ToneRate = 16000;

class SoundDeviceFixture : public ::testing::Test {
protected:
    void openDevice(const SoundArchive::Entries& entries)
    {
        captureFile();
        archive = std::make_unique<SoundArchive>(entries);
        ASSERT_TRUE(SoundBank::instance().hasDevice()) << "OpenAL Soft's wave writer did not open";
        clock = Stopwatch();
    }
    // Closes the device and reads what it wrote.
    Capture closeDevice()
    {
        MusicPlayer::destroyInstance();
        SoundBank::destroyInstance();
        return readCapture();
    }
    void TearDown() override
    {
        closeDevice();
        archive.reset();
        effectsGain = 1.0f;
    }

    std::unique_ptr<SoundArchive> archive;
    Stopwatch clock;
};

// The largest level of a tone over short windows within a span of the capture.
inline double loudestTone(const Capture& capture, double hz, double from, double to)
{
    double most = 0.0;
    for (double t = from; t + 0.05 <= to; t += 0.01)
        most = std::max(most, capture.toneLevel(hz, t, 0.05));
    return most;
}

} // namespace verda::test
