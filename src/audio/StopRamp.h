#pragma once

#include <cstdint>

namespace verda {

// Stopping a sounding source without a click. The device cuts a source the moment it is
// stopped, at whatever level it plays, but moves a source's gain to a new value in a straight
// line over one mixing update. So a sounding source is never stopped while it is heard: its
// gain is set to 0, and it may be stopped (or deleted, or started over) once the ramp is over:
// two updates later, since the change waits for the next update to begin and then ramps
// across it. At 48 kHz an update is about 21 ms.
class StopRamp {
public:
    // Until the device is asked: a ramp long enough for updates of 1024 frames at 44.1 kHz.
    StopRamp() = default;
    // A ramp over the device's mixing updates, so many a second.
    explicit StopRamp(int updatesPerSecond);

    // Sets the source's gain to 0 for the device to ramp down; returns the time it was set.
    uint32_t silence(unsigned source) const;
    // True once a source silenced at `since` is no longer heard.
    bool over(uint32_t since) const;
    // Sleeps until a source silenced at `since` is no longer heard.
    void waitOut(uint32_t since) const;

    int milliseconds() const { return length; }

private:
    int length = 50;
};

} // namespace verda
