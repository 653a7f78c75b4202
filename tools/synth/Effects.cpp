// The eight sound effects: short, soft and organic, each one a small gesture of the trees.
#include "EffectNotes.h"
#include "Sounds.h"
#include "Voices.h"

namespace verda::synth {

namespace {

// A pitch that eases from one frequency to another over `time` seconds (fast, then settling).
double glide(double t, double from, double to, double time)
{
    const double x = std::fmin(t / time, 1.0);
    const double eased = 1.0 - (1.0 - x) * (1.0 - x) * (1.0 - x);
    return from * std::pow(to / from, eased);
}

void finish(Stereo& sound, double decay, float wet, double damping)
{
    ReverbSettings room;
    room.decaySeconds = decay;
    room.wet = wet;
    room.damping = damping;
    applyReverb(sound, room);
    applyHighPass(sound, 40.0);
    fadeOut(sound, 0.08);
}

} // namespace

// A link starts: a soft tone blooms upward an octave, a fifth opening above it.
Stereo newRootlet()
{
    Stereo sound(0.6);
    const std::vector<double>& notes = effectNotes::newRootlet;
    additiveTone(
        sound, 0.0, 0.6, [&](double t) { return glide(t, noteHz(notes[0]), noteHz(notes[1]), 0.28); },
        [](double t) { return pluck(t, 0.05, 5.0); }, {{1.0, 1.0f, 0.0}, {2.0, 0.2f, 6.0}, {3.0, 0.05f, 12.0}},
        -0.2f, 0.5f);
    additiveTone(
        sound, 0.07, 0.53, [&](double t) { return glide(t, noteHz(notes[2]), noteHz(notes[3]), 0.28); },
        [](double t) { return pluck(t, 0.06, 6.0); }, {{1.0, 1.0f, 0.0}, {2.0, 0.1f, 8.0}}, 0.3f, 0.2f);
    Stereo air(0.6);
    breath(air, 0.0, 0.12, 1800.0, 3000.0, 3.0, 0.05f, 11);
    applyLowPass(air, 4000.0);
    sound.mix(air, 1.0f);
    finish(sound, 1.1, 0.35f, 5000.0);
    return sound;
}

// A link is withdrawn: the same bloom falling back, closing as it goes.
Stereo outRootlet()
{
    Stereo sound(0.6);
    const std::vector<double>& notes = effectNotes::outRootlet;
    additiveTone(
        sound, 0.0, 0.6, [&](double t) { return glide(t, noteHz(notes[0]), noteHz(notes[1]), 0.3); },
        [](double t) { return pluck(t, 0.03, 5.5); }, {{1.0, 1.0f, 0.0}, {2.0, 0.15f, 9.0}, {3.0, 0.04f, 14.0}},
        0.2f, 0.5f);
    additiveTone(
        sound, 0.05, 0.55, [&](double t) { return glide(t, noteHz(notes[2]), noteHz(notes[3]), 0.32); },
        [](double t) { return pluck(t, 0.05, 6.0); }, {{1.0, 1.0f, 0.0}}, -0.3f, 0.2f);
    finish(sound, 1.0, 0.3f, 4000.0);
    return sound;
}

// A tree too weak to hold its links: a slow, tired creak of wood, sagging as it goes.
Stereo weakTree()
{
    Stereo sound(0.9);
    Noise noise(29);
    // The creak is wood catching and slipping: a train of small clicks, slowing down, each
    // ringing the wood's resonances.
    std::vector<float> clicks(sound.frames(), 0.0f);
    double t = 0.02;
    while (t < 0.72) {
        const double rate = 55.0 - 35.0 * (t / 0.72) + 6.0 * noise.bipolar();
        const auto frame = static_cast<std::size_t>(t * SampleRate);
        clicks[frame] = (0.6f + 0.4f * noise.unit()) * swell(t, 0.12, 0.5, 0.22);
        t += 1.0 / rate;
    }
    struct Body {
        double hz;
        double q;
        float level;
    };
    const Body bodies[] = {{380.0, 18.0, 1.0f}, {930.0, 22.0, 0.45f}, {2150.0, 26.0, 0.15f}, {3400.0, 30.0, 0.06f}};
    for (const Body& body : bodies) {
        StateVariableFilter left;
        StateVariableFilter right;
        for (std::size_t i = 0; i < clicks.size(); ++i) {
            if (i % 32 == 0) {
                const double sag = 1.0 - 0.12 * static_cast<double>(i) / static_cast<double>(clicks.size());
                left.set(body.hz * sag, body.q);
                right.set(body.hz * sag * 1.03, body.q);
            }
            left.process(clicks[i]);
            right.process(clicks[i]);
            sound.left[i] += body.level * left.band * 0.8f;
            sound.right[i] += body.level * right.band * 0.8f;
        }
    }
    // A low sigh under the creak, its pitch carried by its overtones so that small speakers
    // keep it.
    additiveTone(
        sound, 0.05, 0.8, [](double t) { return glide(t, 140.0, 110.0, 0.7); },
        [](double t) { return swell(t, 0.2, 0.4, 0.35); },
        {{1.0, 0.4f, 0.0}, {2.0, 1.0f, 1.0}, {3.0, 0.55f, 2.0}, {4.0, 0.25f, 3.0}}, 0.0f, 0.07f);
    applyLowPass(sound, 4500.0);
    finish(sound, 0.9, 0.25f, 3000.0);
    return sound;
}

// A tree dies: a soft, low thud with a muffled knock in it and a puff of dust. The thud's
// overtones and the knock carry it on small speakers, which play nothing of its lowest note.
Stereo killTree()
{
    Stereo sound(0.7);
    additiveTone(
        sound, 0.0, 0.7, [](double t) { return 70.0 + 110.0 * std::exp(-t / 0.05); },
        [](double t) { return pluck(t, 0.004, 9.0); },
        {{1.0, 1.0f, 4.0}, {2.0, 0.8f, 6.0}, {3.0, 0.5f, 9.0}, {4.0, 0.35f, 12.0}, {6.0, 0.15f, 18.0}}, 0.0f, 0.35f);
    // The knock lands a moment after the thud, so that their strikes do not pile up.
    additiveTone(
        sound, 0.012, 0.3, [](double t) { return 330.0 - 80.0 * t; }, [](double t) { return pluck(t, 0.003, 18.0); },
        {{1.0, 1.0f, 0.0}, {2.3, 0.45f, 22.0}, {3.7, 0.2f, 30.0}}, 0.1f, 0.4f);
    Stereo dust(0.7);
    breath(dust, 0.0, 0.22, 1400.0, 350.0, 0.8, 1.1f, 41);
    sound.mix(dust, 1.0f);
    saturate(sound, 2.0f);
    applyLowPass(sound, 3500.0);
    finish(sound, 0.7, 0.2f, 2500.0);
    return sound;
}

// A level starts: an airy swell, wind brightening into an open chord.
Stereo startLevel()
{
    Stereo sound(1.5);
    Stereo air(1.5);
    breath(air, 0.0, 1.45, 500.0, 3200.0, 3.0, 0.5f, 53);
    applyLowPass(air, 7000.0);
    sound.mix(air, 1.0f);
    float pan = -0.5f;
    for (double note : effectNotes::startLevel) {
        additiveTone(
            sound, 0.1, 1.4, [note](double t) { return noteHz(note) * (1.0 + 0.002 * std::sin(2.0 * Pi * 4.0 * t)); },
            [](double t) { return swell(t, 0.75, 0.75, 0.6); }, {{1.0, 1.0f, 0.0}, {2.0, 0.12f, 0.5}}, pan, 0.1f);
        pan += 0.25f;
    }
    finish(sound, 1.8, 0.4f, 6000.0);
    return sound;
}

// The level is won: a bright arpeggio climbing across the sky, left to right.
Stereo levelComplete()
{
    Stereo sound(1.5);
    const std::vector<double>& notes = effectNotes::levelComplete;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const double start = 0.085 * static_cast<double>(i);
        const float pan = -0.6f + 0.24f * static_cast<float>(i);
        bell(sound, start, 1.5 - start, noteHz(notes[i]), 2.0, 1.6, 7.0, 3.2 + 0.3 * static_cast<double>(i), pan, 0.22f);
        bell(sound, start + 0.01, 1.49 - start, noteHz(notes[i] - 12.0), 1.0, 0.8, 5.0, 3.0, -pan, 0.08f);
    }
    // Bright, not piercing: the highest sidebands of the top notes go.
    applyLowPass(sound, 12000.0);
    finish(sound, 1.6, 0.35f, 9000.0);
    return sound;
}

// The level is lost: a low phrase falling through a minor triad, sighing at its end, on a soft
// reed whose overtones carry it on small speakers.
Stereo gameOver()
{
    Stereo sound(1.5);
    struct Note {
        double start;
        double note;
        double length;
    };
    const std::vector<double>& notes = effectNotes::gameOver;
    const Note phrase[] = {{0.0, notes[0], 0.42}, {0.36, notes[1], 0.42}, {0.72, notes[2], 0.78}};
    for (const Note& n : phrase) {
        const bool last = n.start > 0.5;
        additiveTone(
            sound, n.start, n.length,
            [&](double t) { return noteHz(n.note) * (last ? std::pow(2.0, -0.4 / 12.0 * smoothStep(static_cast<float>(t / n.length))) : 1.0); },
            [&](double t) { return swell(t, 0.06, n.length - 0.25, 0.25); },
            {{1.0, 0.7f, 0.0}, {2.0, 0.7f, 2.0}, {3.0, 0.45f, 3.0}, {4.0, 0.3f, 4.0}, {5.0, 0.15f, 5.0}, {6.0, 0.08f, 6.0}},
            last ? 0.0f : -0.25f, 0.42f);
    }
    applyLowPass(sound, 4000.0);
    finish(sound, 1.4, 0.35f, 3000.0);
    return sound;
}

// The tutorial's chime: pa-pa-pam, two quick notes and a third a fourth higher.
Stereo papapam()
{
    Stereo sound(0.9);
    const double starts[] = {0.0, 0.13, 0.26};
    const std::vector<double>& notes = effectNotes::papapam;
    const double decays[] = {9.0, 9.0, 4.0};
    for (std::size_t i = 0; i < 3; ++i) {
        const double length = 0.9 - starts[i];
        additiveTone(
            sound, starts[i], length, [&](double) { return noteHz(notes[i]); },
            [&](double t) { return pluck(t, 0.006, decays[i]); },
            {{1.0, 1.0f, 0.0}, {2.0, 0.25f, 6.0}, {4.07, 0.08f, 14.0}, {6.8, 0.035f, 24.0}, {9.3, 0.015f, 34.0}},
            0.1f * (static_cast<float>(i) - 1.0f), 0.45f);
    }
    finish(sound, 1.0, 0.3f, 9000.0);
    return sound;
}

} // namespace verda::synth
