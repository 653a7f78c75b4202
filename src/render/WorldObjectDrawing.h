#pragma once

namespace verda {

class BlackHole;
class PlanetObject;
class Render;
class Star;
class Worm;

// Draws a planet with the program its pass bound: tests its circle against the view, records
// the answer in its visible flag (its sounds play only while it is set) and, when visible,
// draws a disc of its radius with its phase as `index`, on the object fan (its light ends at
// its circle).
void drawPlanet(Render& render, PlanetObject& planet);
// The same for a wormhole, on the shared disc's sixteen wedges: its rim glow reaches a little
// past its circle, as far as that polygon.
void drawWormhole(Render& render, PlanetObject& wormhole);
// A black hole's shader draws its disc this many times its radius (its swirl).
constexpr float BlackHoleReach = 1.5f;
// The same for a black hole, culled by the disc its swirl is drawn on (marked visible while
// any of it shows).
void drawBlackHole(Render& render, BlackHole& hole);
// The same for a star, which gives the program its colour instead.
void drawStar(Render& render, Star& star);

// Draws a worm with the worm program bound: one turned quad per segment on screen, from the
// head, shrinking to half size at the tail, brightened where its pulse runs.
void drawWorm(Render& render, const Worm& worm);

} // namespace verda
