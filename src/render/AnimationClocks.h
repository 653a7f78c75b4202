#pragma once

namespace verda {

// The clocks every animated shader reads, advanced once a frame by the frame's time, and the
// countdown of the noise background's refresh.
class AnimationClocks {
public:
    // One moment of the clocks: what a test or a tool sets to draw the same picture again.
    struct Moment {
        float clock;        // 0.0125 per ms, back to 0 past 1000
        float slowPhase;    // radians, 0.00025 per ms
        float midPhase;     // radians, 0.00125 per ms
        float glacialPhase; // radians, 0.000025 per ms
    };

    // Advances the clocks by dt milliseconds.
    void advance(int dt);
    void setMoment(const Moment& moment) { now = moment; }

    float clock() const { return now.clock; }
    float slowPhase() const { return now.slowPhase; }
    float midPhase() const { return now.midPhase; }
    float glacialPhase() const { return now.glacialPhase; }
    // The noise's seed: nothing changes it.
    float seed() const { return noiseSeed; }

    // Counts a frame towards the next noise refresh; true when this frame refreshes it (every
    // second frame).
    bool noiseDue();
    // The next frame refreshes the noise (after set-up, or when its target was made anew).
    void refreshNoiseNext() { noiseCountdown = 3; }

private:
    Moment now = {0.0f, 0.0f, 0.0f, 0.0f};
    float noiseSeed = 0.0f;
    int noiseCountdown = 3;
};

} // namespace verda
