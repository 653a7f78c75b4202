/*
 * Gathers what is drawn over a level being played into one BoardOverlay and keeps the state behind
 * it. update() runs the hover, the glide, the tips and the refused drop's word on by a frame;
 * compose() rebuilds the overlay from that state without advancing the word's age. The markers
 * compose() places are the ones press() tests afterwards, so a press answers to the markers last
 * placed. Planet pointers are kept from frame to frame, so forgetLevel() has to drop them when a
 * level goes.
 */
#include "play/BoardReading.h"

#include "play/DropWords.h"
#include "play/ViewPlacement.h"
#include "play/World.h"
#include "services/ChapterHost.h"
#include "world/Branches.h"
#include "world/Planet.h"
#include "world/Race.h"
#include "world/Tree.h"

#include <algorithm>

namespace verda {

namespace {

// The room no tree holds: a dim line.
constexpr Color FreeRoomColor = {1.0f, 1.0f, 1.0f, 0.3f};
constexpr Color RichnessColor = {0.85f, 0.9f, 1.0f, 1.0f};
// The ring lies a little outside the planet's rim, in view units.
constexpr float RingGap = 0.014f;

} // namespace

void BoardReading::startLevel(int level)
{
    tips.startLevel(level, world);
}

void BoardReading::forgetLevel()
{
    tips.startLevel(0, world); // until a level of the campaign starts: none
    hover.forget();
    rivalMarkers.clear();
    glide.stop();
    wordPlanet = nullptr;
    wordText = nullptr;
    // Takes the current count as seen, so that a refusal from the level that is going does not
    // bring its word up in the next one.
    refusalsSeen = world.gestures().lastRefusal().count;
    overlay.clear();
}

void BoardReading::reset()
{
    allRings = false;
    glide.stop();
    hover.forget();
}

bool BoardReading::press(int pointer, int x, int y)
{
    // Stopped before the pointer is looked at, so a press of the second pointer ends a glide too.
    glide.stop();
    if (pointer != 0)
        return false;
    // The reach is a little wider than the one for picking planets; without a game a fixed radius
    // stands in.
    const float reach = (world.game() ? world.game()->pickRadius() : 0.1f) + 0.05f;
    Planet* planet = rivalMarkers.markerAt(world.toView(x, y), reach);
    if (!planet)
        return false;
    glide.start(world.camera(), planet->position);
    return true;
}

void BoardReading::update(int dt)
{
    hover.update(dt, world);
    glide.update(dt, world);
    tips.update(dt, world);
    const Gestures::Refusal& refusal = world.gestures().lastRefusal();
    // The count is compared, not the planet or verdict, so a second drop refused in the same way
    // on the same planet starts its word afresh. A refusal reset to its defaults also passes here,
    // but its verdict Starts has no word, so nothing shows.
    if (refusal.count != refusalsSeen) {
        refusalsSeen = refusal.count;
        wordPlanet = refusal.planet;
        wordText = refusalWord(refusal.verdict);
        wordAge = 0;
    } else if (wordText) {
        wordAge += dt;
        if (wordAge >= WordHoldMilliseconds + WordFadeMilliseconds)
            wordText = nullptr;
    }
}

const BoardOverlay& BoardReading::compose()
{
    // The overlay is a member filled anew by each call; the reference returned shows the new
    // contents after the next one.
    overlay.clear();
    if (world.state() != WorldPlaying)
        return overlay;
    const ViewPlacement view = ViewPlacement::of(world);
    if (allRings) {
        for (const Planet* planet : planets)
            if (view.shows(planet->position, planet->radius))
                addRing(*planet, 1.0f, view);
    } else if (const Planet* planet = hover.planet()) {
        // With RingFadeMilliseconds at 150, a planet hovered for 75 ms has its ring at fade 0.5.
        addRing(*planet, std::min(1.0f, static_cast<float>(hover.shownFor()) / RingFadeMilliseconds), view);
    }
    rivalMarkers.place(view);
    for (const RivalMarkers::Marker& marker : rivalMarkers.markers())
        overlay.markers.push_back({marker.at, marker.direction, marker.race->color});
    addWord(view);
    if (tips.shown() >= 0) {
        const Tips::Tip& tip = Tips::Table[tips.shown()];
        overlay.tip = {mouseInput ? tip.mouse : tip.touch, tips.fade()};
    }
    return overlay;
}

void BoardReading::addRing(const Planet& planet, float fade, const ViewPlacement& view)
{
    info.read(planet);
    BoardOverlay::Ring ring;
    ring.centre = view.toView(planet.position);
    ring.radius = planet.radius * view.zoom + RingGap;
    ring.fade = fade;
    // Rings share the overlay's arc and label lists. Each ring notes where its own run begins, and
    // the counts taken at the end close it, so nothing else may be added to the lists in between.
    ring.firstArc = static_cast<int>(overlay.arcs.size());
    ring.firstLabel = static_cast<int>(overlay.labelCount);
    float from = 0.0f;
    for (const PlanetInfo::Share& share : info.shares()) {
        const Color& color = share.tree->race->color;
        // A share of zero gets no arc but still gets its label. Shares of 0.25 and 0.5 give arcs
        // from 0 to 0.25 and from 0.25 to 0.75, and the free room takes 0.75 to 1.
        if (share.share > 0.0f)
            overlay.arcs.push_back({{color[0], color[1], color[2], 1.0f}, from, from + share.share, true});
        from += share.share;
        BoardOverlay::Label& label = overlay.addLabel();
        PlanetInfo::formatSize(share.tree->size, label.text);
        label.color = {color[0], color[1], color[2], 1.0f};
    }
    if (info.freeRoom() > 0.0f)
        overlay.arcs.push_back({FreeRoomColor, from, 1.0f, false});
    PlanetInfo::formatRichness(planet.rich, richnessText);
    if (!richnessText.empty()) {
        BoardOverlay::Label& richness = overlay.addLabel();
        richness.text.assign(richnessText);
        richness.color = RichnessColor;
    }
    ring.arcCount = static_cast<int>(overlay.arcs.size()) - ring.firstArc;
    ring.labelCount = static_cast<int>(overlay.labelCount) - ring.firstLabel;
    ring.labelsAbove = treesStandBelow(planet, view);
    overlay.rings.push_back(ring);
}

bool BoardReading::showsRing(const Planet& planet) const
{
    return allRings || hover.planet() == &planet;
}

// Whether the feet of a planet's trees lie, on the whole, in its lower half on screen.
bool BoardReading::treesStandBelow(const Planet& planet, const ViewPlacement& view)
{
    const Vec2 centre = view.toView(planet.position);
    float up = 0.0f;
    // Heights above the centre count as positive, so feet at +0.1 and -0.2 sum to -0.1 and the
    // trees stand below. A planet without trees sums to 0 and gives false.
    for (const Tree* tree : planet.trees)
        up += (view.toView(tree->crown.root->start) - centre).y;
    return up < 0.0f;
}

void BoardReading::addWord(const ViewPlacement& view)
{
    const Gestures& input = world.gestures();
    Planet* target = input.hovered();
    BoardOverlay::Word& word = overlay.word;
    // The live verdict of a drag takes precedence over the word of the last refused drop, which
    // keeps ageing in update() meanwhile.
    if (input.mode() == GestureDragging && target && target != input.selected() && refuses(input.verdict())) {
        // Before the release: what it would not do, by the planet under the pointer.
        word.text = refusalWord(input.verdict());
        word.centre = view.toView(target->position);
        word.radius = target->radius * view.zoom + RingGap;
        word.alpha = 0.8f;
        word.outline = true;
        word.below = showsRing(*target) && treesStandBelow(*target, view);
        return;
    }
    if (!wordText || !wordPlanet)
        return;
    // The age counts towards the fade only past the hold: at 1300 ms it is 300 / 600 = 0.5, so
    // alpha is 0.5, while the rise, which runs from the start, has reached 0.0325.
    const float fade = std::max(0, wordAge - WordHoldMilliseconds) / static_cast<float>(WordFadeMilliseconds);
    word.text = wordText;
    word.centre = view.toView(wordPlanet->position);
    word.radius = wordPlanet->radius * view.zoom + RingGap;
    word.alpha = 1.0f - std::min(fade, 1.0f);
    word.rise = 0.04f * static_cast<float>(wordAge) / static_cast<float>(WordHoldMilliseconds + WordFadeMilliseconds);
    word.below = showsRing(*wordPlanet) && treesStandBelow(*wordPlanet, view);
}

} // namespace verda
