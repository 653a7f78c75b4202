#pragma once

#include "Dsp.h"

#include <string>
#include <vector>

// Every sound the game plays, as the build makes it: how each is synthesised, the archive
// entry it is packed under, and the level it is set to.
namespace verda::synth {

Stereo newRootlet();
Stereo outRootlet();
Stereo weakTree();
Stereo killTree();
Stereo startLevel();
Stereo levelComplete();
Stereo gameOver();
Stereo papapam();
Stereo theme1();
Stereo theme2();

struct SoundRecipe {
    const char* name;
    const char* entry;
    Stereo (*make)();
    double loudness; // LUFS the sound is set to, unless its peak would pass PeakLimitDb
    float quality;   // Vorbis quality
    bool music;
    std::vector<double> notes; // the pitches it sounds, MIDI note numbers; none when unpitched
};

// Peaks stay below this many dBFS before encoding, leaving room for the codec's overshoot.
inline constexpr double PeakLimitDb = -3.0;

const std::vector<SoundRecipe>& soundCatalogue();
const SoundRecipe* findSound(const std::string& name);

// Synthesises the sound and sets its level; planar channels.
std::vector<std::vector<float>> renderSound(const SoundRecipe& recipe);

} // namespace verda::synth
