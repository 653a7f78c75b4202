/*
 * Leads the player through numbered hint stages. moveOn() names the next stage and starts a timer;
 * update() counts it down and only then makes that stage current, so a stage's condition is not
 * tested during a transition. text() and advanceArrow() read the same stage and timer to show what
 * belongs to the moment.
 */
#include "play/Hints.h"

#include "play/World.h"
#include "world/Link.h"
#include "world/Planet.h"
#include "world/Tree.h"

#include <algorithm>

namespace verda {

// The first five entries are for touch, the next five for the mouse, both in stage order; text()
// relies on this layout and its offset of 5.
const char* const Hints::Texts[TextCount] = {
    "<em>[Pinch]</em> to zoom in and out.<br><em>[Tap]</em> to continue.",
    "<em>[Drag]</em> from one planet to another to plant a new tree.",
    "<em>[Drag]</em> backward to cut the link.",
    "Notice the tree grows faster when it is linked from others.<br><em>[Tap]</em> to continue.",
    "All alien trees have to be eliminated to complete the level.",
    "Use <em>[Mouse Wheel]</em> to zoom in and out.<br><em>[Click]</em> to continue.",
    "<em>[Drag]</em> from one planet to another to plant a new tree.",
    "<em>[Drag]</em> backward to cut the link.",
    "Notice the tree grows faster when it is linked from others.<br><em>[Click]</em> to continue.",
    "All alien trees have to be eliminated to complete the level.",
};

Hints::Hints(World& owner) : world(owner)
{
    // Both planets are set together or not at all, so code that has found planetA may use planetB.
    if (planets.size() >= 2) {
        planetA = planets[0];
        planetB = planets[1];
    }
    chime.bind(PapapamSound);
}

Hints::~Hints()
{
    chime.stop();
}

void Hints::update(int total)
{
    if (timer > 0.0f) {
        timer -= static_cast<float>(total) * 0.05f;
        if (timer > 0.0f)
            return;
        stage = targetStage;
        arrowProgress = arrowAlpha = 0.0f;
        // The zoom range starts from the zoom at this moment, so zooming during the transition
        // does not complete the stage.
        if (stage == 1)
            zoomMin = zoomMax = world.zoom();
    }
    if (stage != targetStage)
        return;
    switch (stage) {
    case 1:
        zoomMin = std::min(zoomMin, world.zoom());
        zoomMax = std::max(zoomMax, world.zoom());
        if (zoomMax > zoomMin)
            moveOn(2);
        break;
    case 2:
        if (linkCheck(true)) {
            moveOn(3);
            praise("GOOD!");
        }
        break;
    case 3:
        if (linkCheck(false)) {
            moveOn(4);
            praise("EXCELLENT!");
        }
        break;
    default:
        break;
    }
}

bool Hints::holdsOutcome() const
{
    // Without the player's tree on planetA linkCheck() fails both ways and the link stages cannot
    // be passed, so the outcome is not held then.
    return !finished() && planetA && planetA->treeOf(world.player());
}

void Hints::onRelease()
{
    // The stage check keeps a second release during a transition from starting the timer over.
    if (stage == targetStage && (stage == 1 || stage == 4))
        moveOn(stage + 1);
}

void Hints::moveOn(int next)
{
    targetStage = next;
    timer = TransitionTime;
}

void Hints::praise(const char* word)
{
    labels.push_back({word, (planetA->position + planetB->position) * 0.5f, 0.0f, 0.0f});
    chime.play();
}

bool Hints::linkCheck(bool expectConnected) const
{
    const Tree* tree = planetA ? planetA->treeOf(world.player()) : nullptr;
    if (!tree)
        return false;
    // A withdrawing link has no target any more and does not count.
    const auto found = std::find_if(tree->outgoing.begin(), tree->outgoing.end(),
                                    [this](const Link* link) { return link->target == planetB; });
    // A link still growing towards planetB is not enough; it must have connected.
    if (expectConnected)
        return found != tree->outgoing.end() && (*found)->state == LinkConnected;
    return found == tree->outgoing.end();
}

Hints::Arrow Hints::advanceArrow(int dt)
{
    Arrow arrow;
    if (timer > 0.0f || (stage != 2 && stage != 3) || !planetA || !planetB)
        return arrow;
    const float step = static_cast<float>(dt);
    if (arrowProgress < 1.0f) {
        // The head takes 2000 units of dt to arrive and the alpha 1000 to fill, so the arrow is at
        // full strength halfway. It then fades over 1000 more before starting again.
        arrowProgress = std::min(arrowProgress + step * 0.0005f, 1.0f);
        if (arrowAlpha < 1.0f)
            arrowAlpha = std::min(arrowAlpha + step * 0.001f, 1.0f);
    } else if (arrowAlpha > 0.0f) {
        arrowAlpha = std::max(arrowAlpha - step * 0.001f, 0.0f);
    } else {
        arrowProgress = 0.0f; // start again
    }
    // Stage 2 shows the way out to planetB, stage 3 the way back.
    const Planet* from = stage == 2 ? planetA : planetB;
    const Planet* to = stage == 2 ? planetB : planetA;
    const Vec2 span = to->position - from->position;
    const float distance = length(span);
    if (distance <= 0.0f)
        return arrow;
    const Vec2 n = span * (1.0f / distance);
    arrow.tail = from->position + n * from->radius;
    // The head runs from rim to rim: at distance 1, radii 0.1 and 0.2 and progress 0.5, it is 0.1
    // + 0.7 * 0.5 = 0.45 from the first centre.
    arrow.head = from->position + n * (from->radius + (distance - from->radius - to->radius) * arrowProgress);
    // An arrow without length (just started again, or planets rim to rim) has no direction.
    arrow.shown = arrow.head != arrow.tail;
    // The move's colour halfway to white: the way out grows a link, the way back cuts it.
    const Color& move = stage == 2 ? world.moveColours().grow : world.moveColours().cut;
    arrow.color = {(move[0] + 1.0f) * 0.5f, (move[1] + 1.0f) * 0.5f, (move[2] + 1.0f) * 0.5f, 0.5f * arrowAlpha};
    return arrow;
}

Hints::Text Hints::text(bool mouse) const
{
    constexpr float FadeUnits = 30.000002f;
    Text shown{stage - 1, 1.0f};
    if (timer > 0.0f) {
        if (timer > 100.0f) {
            shown.fade = (timer - TransitionTime + FadeUnits) / FadeUnits; // the old text leaving
        } else {
            shown.entry = targetStage - 1; // the new text coming
            // Stays at 0 after the clamp below until the timer is down to about 30; at 15 the new
            // text is half shown.
            shown.fade = 1.0f - timer / FadeUnits;
        }
        shown.fade = std::max(shown.fade, 0.0f);
    }
    // A negative entry means no text and must stay negative: -1 + 5 would pick entry 4.
    if (shown.entry >= 0 && mouse)
        shown.entry += 5;
    return shown;
}

} // namespace verda
