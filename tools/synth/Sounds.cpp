/*
 * Holds the table of sounds and turns an entry into samples at its set level. renderSound calls
 * the recipe's make function, measures the result and scales it by a single gain, so the synthesis
 * code need not aim for a final loudness itself.
 */
#include "Sounds.h"

#include "EffectNotes.h"
#include "Loudness.h"
#include "Music.h"

#include <algorithm>

namespace verda::synth {

// Effects sit 4 to 6 LU above the music, so that a move is heard over it, yet stay soft.
const std::vector<SoundRecipe>& soundCatalogue()
{
    // Built once, on the first call, and kept until the program ends, so pointers from findSound
    // stay valid.
    static const std::vector<SoundRecipe> recipes = {
        {"newRootlet", "assets/sounds/newRootlet.ogg", newRootlet, -17.5, 0.5f, false, effectNotes::newRootlet},
        {"outRootlet", "assets/sounds/outRootlet.ogg", outRootlet, -18.0, 0.5f, false, effectNotes::outRootlet},
        {"weakTree", "assets/sounds/weakTree.ogg", weakTree, -17.5, 0.5f, false, {}},
        {"killTree", "assets/sounds/killTree.ogg", killTree, -17.0, 0.5f, false, {}},
        {"startLevel", "assets/sounds/startLevel.ogg", startLevel, -16.5, 0.5f, false, effectNotes::startLevel},
        {"levelComplete", "assets/sounds/levelComplete.ogg", levelComplete, -16.0, 0.5f, false,
         effectNotes::levelComplete},
        {"gameOver", "assets/sounds/gameOver.ogg", gameOver, -16.5, 0.5f, false, effectNotes::gameOver},
        {"papapam", "assets/sounds/papapam.ogg", papapam, -17.0, 0.5f, false, effectNotes::papapam},
        {"theme1", "assets/music/theme1.ogg", theme1, -22.0, 0.1f, true, notesOf(theme1Score())},
        {"theme2", "assets/music/theme2.ogg", theme2, -22.0, 0.1f, true, notesOf(theme2Score())},
    };
    return recipes;
}

const SoundRecipe* findSound(const std::string& name)
{
    for (const SoundRecipe& recipe : soundCatalogue())
        if (name == recipe.name)
            return &recipe;
    // An unknown name gives null, which callers must check; the match is exact, including case.
    return nullptr;
}

std::vector<std::vector<float>> renderSound(const SoundRecipe& recipe)
{
    Stereo sound = recipe.make();
    std::vector<std::vector<float>> channels = {std::move(sound.left), std::move(sound.right)};
    const Levels levels = measureLevels(channels, SampleRate);
    // Both values are in dB and the smaller wins. A sound measured at -23 LUFS with a -6 dBFS peak
    // and a target of -17.5 wants +5.5 dB but has room for 3, so it gets +3 dB (about 1.41 times)
    // and ends at -20 LUFS.
    const double loudnessGain = recipe.loudness - levels.loudness;
    const double peakRoom = PeakLimitDb - levels.peakDb;
    const auto gain = static_cast<float>(std::pow(10.0, std::min(loudnessGain, peakRoom) / 20.0));
    // One gain for both channels keeps the stereo balance.
    for (std::vector<float>& channel : channels)
        for (float& value : channel)
            value *= gain;
    return channels;
}

} // namespace verda::synth
