/*
 * Shows short tips during play, one at a time, each until it is marked as seen. Every update first
 * latches what the level has brought up, then runs the tip on screen, then the gap after it, and
 * only then picks the next. What was met during a tip or a gap therefore waits its turn.
 * startLevel has to come before the updates of a level, as it sets the counts that changes are
 * measured against.
 */
#include "play/Tips.h"

#include "play/ViewPlacement.h"
#include "play/World.h"
#include "services/SeenTips.h"
#include "world/Planet.h"
#include "world/PlanetObject.h"
#include "world/Race.h"
#include "world/Tree.h"
#include "world/Worm.h"

#include <algorithm>

namespace verda {

// The index in this table is the Kind, so the rows must keep the order of that enum. It is also
// the priority: of several tips waiting, the earliest row shows first. The name is the key under
// which a tip is remembered as seen; the first text is worded for the mouse, the second for touch.
const Tips::Tip Tips::Table[Count] = {
    {"treeDied", "A tree of yours died: a tree with no wood left and no link feeding it is gone.",
     "A tree of yours died: a tree with no wood left and no link feeding it is gone."},
    {"gaveUpLinks", "Your tree could not pay for its growing links and gave them all up: let it grow first.",
     "Your tree could not pay for its growing links and gave them all up: let it grow first."},
    {"rivalOnYourPlanet", "An alien tree shares a planet with yours: when it is full, the weaker race gives up more room.",
     "An alien tree shares a planet with yours: when it is full, the weaker race gives up more room."},
    {"worm", "Worms bite links in two: the bitten-off part withdraws.",
     "Worms bite links in two: the bitten-off part withdraws."},
    {"wormhole", "A link that meets a wormhole comes out at its exit: far planets come near.",
     "A link that meets a wormhole comes out at its exit: far planets come near."},
    {"blackHole", "Black holes stand in the way: links grow around them.",
     "Black holes stand in the way: links grow around them."},
    {"star", "Stars stand in the way: links grow around them, and grow longer for it.",
     "Stars stand in the way: links grow around them, and grow longer for it."},
    {"rich", "Rich planets grow trees faster: <em>[Hover]</em> a planet to see how rich it is.",
     "Rich planets grow trees faster: <em>[Hold]</em> a planet to see how rich it is."},
    {"pan", "<em>[Drag]</em> empty space or drag with the <em>[Right Button]</em> to move the view.",
     "<em>[Drag]</em> empty space to move the view."},
    {"linkCost", "A growing link costs its tree wood every moment; once it arrives it carries wood to the tree there.",
     "A growing link costs its tree wood every moment; once it arrives it carries wood to the tree there."},
    {"rings", "<em>[Hover]</em> a planet or hold <em>[Tab]</em> to see who holds its room and how big each tree is.",
     "<em>[Hold]</em> a planet to see who holds its room and how big each tree is."},
    {"withdrawAll", "<em>[Double-click]</em> a planet to withdraw every link of its tree.",
     "<em>[Double-tap]</em> a planet to withdraw every link of its tree."},
    {"beatRival", "To beat an alien tree, grow a tree on its planet and feed it with links: it takes the room.",
     "To beat an alien tree, grow a tree on its planet and feed it with links: it takes the room."},
};

namespace {

// The lessons of what the tutorial leaves out: from which level on, and how far into it.
struct Lesson {
    // Kinds without a row here come due by what is in view or by an event, not by time.
    Tips::Kind kind;
    // The first level that gives the lesson; later ones give it too while it is unseen.
    int fromLevel;
    // Counted on the level's own clock, which starts again at 0 with each level.
    int afterMilliseconds;
};
constexpr Lesson Lessons[] = {
    {Tips::PanTip, 1, 4000},
    {Tips::LinkCostTip, 1, 8000}, // once the player has a link growing
    {Tips::RingsTip, 1, 25000},
    {Tips::WithdrawAllTip, 2, 20000},
    {Tips::BeatRivalTip, 3, 30000},
};

// Works for any list of pointers that convert to PlanetObject, and gives false for an empty one.
template <typename List>
bool anyShown(const List& objects, const ViewPlacement& view)
{
    return std::any_of(objects.begin(), objects.end(),
                       [&view](const PlanetObject* object) { return view.shows(object->position, object->radius); });
}

bool playerLinkGrowing(const Race* player)
{
    for (const Tree* tree : player->trees)
        if (tree->growingLinks() > 0)
            return true;
    return false;
}

// Looks at the planets of the player's trees only; one tree of another race on any of them is
// enough.
bool rivalOnPlayersPlanet(const Race* player)
{
    for (const Tree* tree : player->trees)
        for (const Tree* other : tree->planet->trees)
            if (other->race != player)
                return true;
    return false;
}

} // namespace

// Tips met but not yet shown are dropped here and have to be met again. The tree and link counts
// are taken from the player as the level begins, so that nothing from before it sets off a tip.
void Tips::startLevel(int number, const World& world)
{
    level = number;
    levelTime = 0;
    showing = -1;
    showTime = 0;
    gap = 0;
    metInLevel.fill(false);
    const Race* player = world.player();
    playerTrees = player ? player->trees.size() : 0;
    linksGivenUpAtStart = player ? player->linksGivenUp : 0;
}

// The smaller of the time shown and the time left sets the strength, which gives a rise, a level
// stretch at 1 and a fall. Halfway through either fade it is 0.5.
float Tips::fade() const
{
    if (showing < 0)
        return 0.0f;
    const int left = 2 * FadeMilliseconds + HoldMilliseconds - showTime;
    const int in = std::min(showTime, left);
    return std::min(1.0f, static_cast<float>(in) / static_cast<float>(FadeMilliseconds));
}

void Tips::update(int dt, const World& world)
{
    // The tutorial's own level teaches in its own way.
    if (!seen || level < 1 || !world.player())
        return;
    levelTime += dt;
    // Runs even while a tip shows or the gap lasts, so that a brief event is not missed.
    notice(world);
    if (showing >= 0) {
        showTime += dt;
        if (showTime < 2 * FadeMilliseconds + HoldMilliseconds)
            return;
        showing = -1;
        // The next tip has to wait this long, even if it was met long ago.
        gap = GapMilliseconds;
    }
    if (gap > 0) {
        gap -= dt;
        // The frame that uses up the gap still ends here; the choice comes with the next update.
        return;
    }
    for (int kind = 0; kind < Count; ++kind) {
        if (metInLevel[kind] && !seen->seen(Table[kind].name)) {
            showing = kind;
            showTime = 0;
            // Marked and saved as the tip begins, not when it ends, so leaving the level midway
            // does not bring it back.
            seen->markSeen(Table[kind].name);
            seen->save();
            return;
        }
    }
}

// Latches what the level has shown the player so far.
void Tips::notice(const World& world)
{
    const Race* player = world.player();
    // Measured against the update before, not the level's start: counts of 2, 3, 2 set off the tip
    // although no tree is missing overall.
    if (player->trees.size() < playerTrees)
        metInLevel[TreeDied] = true;
    playerTrees = player->trees.size();
    // Measured against the level's start, as this count runs on from whatever the race had then.
    if (player->linksGivenUp > linksGivenUpAtStart)
        metInLevel[GaveUpLinks] = true;
    const ViewPlacement view = ViewPlacement::of(world);
    // A kind once met is not checked again, so a worm that has left the view still gets its tip
    // when its turn comes. Kinds already seen are skipped too.
    for (int kind = 0; kind < Count; ++kind)
        if (!metInLevel[kind] && !seen->seen(Table[kind].name))
            metInLevel[kind] = due(static_cast<Kind>(kind), world, view);
}

// Tells whether a kind's moment is now. Kinds tied to the scene are settled in the switch; the
// others fall through to the timed lessons.
bool Tips::due(Kind kind, const World& world, const ViewPlacement& view) const
{
    const Race* player = world.player();
    switch (kind) {
    case RivalOnYourPlanet:
        return rivalOnPlayersPlanet(player);
    case WormTip:
        return std::any_of(worms.begin(), worms.end(), [&view](const Worm* worm) {
            // The first segment stands for the whole worm, and the check for an empty list must
            // come before front().
            return !worm->segments.empty() && view.shows(worm->segments.front().position, 0.0f);
        });
    case WormholeTip:
        return anyShown(wormholes, view);
    case BlackHoleTip:
        return anyShown(blackHoles, view);
    case StarTip:
        // The level's great star at the middle is a star too.
        return anyShown(stars, view) || (world.forestar()[3] > 0.0f && view.shows({0.0f, 0.0f}, 0.5f));
    case RichTip:
        return std::any_of(planets.begin(), planets.end(), [&view](const Planet* planet) {
            return planet->rich != 1.0f && view.shows(planet->position, planet->radius);
        });
    default:
        break;
    }
    for (const Lesson& lesson : Lessons) {
        if (lesson.kind != kind)
            continue;
        // Both limits are inclusive: a lesson for level 2 after 20000 ms is due in level 2 at
        // exactly that time.
        if (level < lesson.fromLevel || levelTime < lesson.afterMilliseconds)
            return false;
        // The link cost lesson also needs a link growing at this moment; without one it is asked
        // again at the next update.
        return kind != LinkCostTip || playerLinkGrowing(player);
    }
    // TreeDied and GaveUpLinks end up here, as notice latches them itself from the counts.
    return false;
}

} // namespace verda
