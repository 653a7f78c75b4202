#pragma once

#include <vector>

// The pitches of the tonal effects, MIDI note numbers (69 = A4). They are notes both themes
// play (theme1's D major, whose notes theme2's E Dorian shares), so that no effect clashes
// with the music under it.
namespace verda::synth::effectNotes {

// A link starts: a tone blooming from G4 to G5, a fifth (D5 to D6) opening above it.
inline const std::vector<double> newRootlet = {67, 79, 74, 86};
// A link is withdrawn: the same falling back, G5 to G4, the fifth below from D5 to D4.
inline const std::vector<double> outRootlet = {79, 67, 74, 62};
// A level starts: an open D chord.
inline const std::vector<double> startLevel = {62, 69, 74, 76, 78};
// The level is won: a D major arpeggio climbing two octaves (each note with its octave below).
inline const std::vector<double> levelComplete = {74, 78, 81, 86, 90, 93};
// The level is lost: an E minor triad falling, B3 G3 E3.
inline const std::vector<double> gameOver = {59, 55, 52};
// The tutorial's chime: E5, E5, then A5.
inline const std::vector<double> papapam = {76, 76, 81};

} // namespace verda::synth::effectNotes
