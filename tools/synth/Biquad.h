#pragma once

namespace verda::synth {

// A second-order section of the familiar cookbook form, direct form I, worked in double.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    double step(double in)
    {
        const double out = b0 * in + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = in;
        y2 = y1;
        y1 = out;
        return out;
    }
    // The same for the synthesiser's float samples.
    float process(float in) { return static_cast<float>(step(in)); }
};

} // namespace verda::synth
