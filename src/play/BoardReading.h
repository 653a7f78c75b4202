#pragma once

#include "play/CameraGlide.h"
#include "play/PlanetHover.h"
#include "play/PlanetInfo.h"
#include "play/RivalMarkers.h"
#include "play/Tips.h"
#include "render/BoardOverlay.h"
#include "render/BoardOverlayDrawing.h"

#include <string>

namespace verda {

class Planet;
class Render;
class SeenTips;
class World;
struct ViewPlacement;

// What helps the player read the board while a level is played, drawn over the world: the ring
// of a planet hovered (or held with a finger), or of every planet on screen while Tab is held,
// with each race's share of its room, its trees' sizes and its richness; the word that says why
// a drop did nothing; markers at the screen's edge for the last trees of a rival race, which
// move the view there when pressed; and the tips. Owned by the World chapter.
class BoardReading {
public:
    // A ring fades in over this long.
    static constexpr int RingFadeMilliseconds = 150;
    // A refused drop's word holds, then fades, rising a little.
    static constexpr int WordHoldMilliseconds = 1000;
    static constexpr int WordFadeMilliseconds = 600;
    // The key that shows every ring while held (Tab).
    static constexpr int RingsKey = 9;

    explicit BoardReading(World& world) : world(world) {}

    // Where the tips seen are kept; none: no tips.
    void useTips(SeenTips* store) { tips.useStore(store); }
    void startLevel(int level);
    // Forgets everything of a level that is going.
    void forgetLevel();
    // The chapter is left: a held key or a glide under way ends.
    void reset();
    void showAllRings(bool held) { allRings = held; }
    // A press of the player: one on a marker moves the view there and is taken (true); any
    // other stops a glide under way.
    bool press(int pointer, int x, int y);
    // A frame of dt milliseconds of play.
    void update(int dt);
    // Fills the overlay for the frame as the world stands now.
    const BoardOverlay& compose();
    void draw(Render& render) { drawing.draw(render, compose()); }

    Planet* hoveredPlanet() const { return hover.planet(); }
    const RivalMarkers& markers() const { return rivalMarkers; }
    const Tips& tipsShown() const { return tips; }

private:
    void addRing(const Planet& planet, float fade, const ViewPlacement& view);
    void addWord(const ViewPlacement& view);
    // Whether the planet's ring shows this frame; a word by it goes on the side its labels
    // leave free.
    bool showsRing(const Planet& planet) const;
    static bool treesStandBelow(const Planet& planet, const ViewPlacement& view);

    World& world;
    PlanetHover hover;
    bool allRings = false;
    PlanetInfo info;
    std::string richnessText;
    RivalMarkers rivalMarkers;
    CameraGlide glide;
    Tips tips;
    // The word of the last refused drop: which one it was, where, and how long it has shown.
    int refusalsSeen = 0;
    Planet* wordPlanet = nullptr;
    const char* wordText = nullptr;
    int wordAge = 0;
    BoardOverlay overlay;
    BoardOverlayDrawing drawing;
};

} // namespace verda
