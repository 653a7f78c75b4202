/*
 * Keeps one planet's trees within its capacity, and holds each race's landing point on the rim and
 * the lengths of links given up. An update first cuts the trees' pending growth to what fits, then
 * lets each tree use its share, and deletes those left with neither size nor incoming links.
 * Landing points are counted: acquireAnchor adds a user, releaseAnchor and removeTree take one
 * away, and the point is freed when none is left. The planet owns its trees.
 */
#include "world/Planet.h"

#include "core/ApproxSqrt.h"
#include "core/Random.h"
#include "world/Link.h"
#include "world/Race.h"
#include "world/Tree.h"

#include <algorithm>
#include <cmath>

namespace verda {

namespace {

constexpr float Tiny = 0.000001f;
// Rounding can keep the sum of a crowded planet a hair above its capacity for ever; real
// sharing settles in one round per tree pushed out.
constexpr int MaxSharingRounds = 64;

} // namespace

Planet::Planet(Vec2 position, float radius, float rich)
    : PlanetObject(position, radius), index(static_cast<int>(planets.size())), capacity(radius * radius * 100.0f),
      rich(rich)
{
    // The index was read from the list's size before this push, so it is the planet's own slot in
    // planets.
    planets.push_back(this);
    for (int effect = 0; effect < 4; ++effect)
        sounds[effect].bind(static_cast<SoundEffect>(NewRootletSound + effect));
}

Planet::~Planet()
{
    // The planet is going with its level: no sound, no records elsewhere touched.
    visible = false;
    for (SoundSource& sound : sounds)
        sound.stop();
    abandoned.clear();
    // Each tree leaves the list before it is deleted, so a removeTree call for it would find no
    // entry left to erase.
    while (!trees.empty()) {
        Tree* tree = trees.back();
        trees.pop_back();
        delete tree;
    }
}

bool Planet::deform(Vec2& point) const
{
    // Radius 2 permits 1.9 from the centre; a point 3 away is scaled by 1.9 / 3, roughly, as the
    // root is approximate. The centre itself returns early and never reaches the division.
    const float r = 0.95f * radius;
    const Vec2 offset = point - position;
    const float squared = lengthSquared(offset);
    if (r * r > squared)
        return false;
    point = position + offset * (r / approxSqrt(squared));
    return true;
}

void Planet::addTree(Tree* tree)
{
    trees.push_back(tree);
}

void Planet::removeTree(Tree* tree)
{
    Race* race = tree->race;
    dropRace(race);
    // The tree gives up one use of the landing point; the point stays while others of its race
    // still count on it.
    auto anchor = std::find_if(anchors.begin(), anchors.end(), [race](const Anchor& a) { return a.race == race; });
    if (anchor != anchors.end() && --anchor->refs < 1) {
        *anchor = anchors.back();
        anchors.pop_back();
    }
    // The tree may already be gone from the list, as update erases it before deleting it. Filling
    // the gap with the last tree changes the list's order.
    auto found = std::find(trees.begin(), trees.end(), tree);
    if (found != trees.end()) {
        *found = trees.back();
        trees.pop_back();
    }
    playSound(KillTreeSound);
}

Tree* Planet::treeOf(const Race* race) const
{
    for (Tree* tree : trees)
        if (tree->race == race)
            return tree;
    return nullptr;
}

const Anchor* Planet::anchorOf(const Race* race) const
{
    for (const Anchor& anchor : anchors)
        if (anchor.race == race)
            return &anchor;
    return nullptr;
}

// The direction matters just for a race's first use of the planet; later callers share the
// existing point. Each call needs a matching release.
Vec2 Planet::acquireAnchor(Race* race, Vec2 direction)
{
    for (Anchor& anchor : anchors) {
        if (anchor.race == race) {
            ++anchor.refs;
            return anchor.point;
        }
    }
    const Vec2 point = rimPoint(direction);
    anchors.push_back({race, point, 1});
    return point;
}

void Planet::releaseAnchor(const Race* race)
{
    auto anchor = std::find_if(anchors.begin(), anchors.end(), [race](const Anchor& a) { return a.race == race; });
    if (anchor == anchors.end())
        return;
    if (--anchor->refs <= 0) {
        *anchor = anchors.back();
        anchors.pop_back();
    }
}

Vec2 Planet::rimPoint(Vec2 direction) const
{
    // A direction without length (a start tree written with dir 0, 0) means the top.
    float size = length(direction);
    // The negated comparison also catches NaN, which would otherwise spread into the point.
    if (!(size > 0.0f) || !std::isfinite(size)) {
        direction = {0.0f, 1.0f};
        size = 1.0f;
    }
    const Vec2 normal = direction * (1.0f / size);
    const Vec2 first = position + normal * radius;
    if (anchors.empty())
        return first;

    // Walk outward along the rim from the wanted point, alternately counter-clockwise and
    // clockwise, and take the first candidate clear of every anchor, else the clearest.
    const float minSeparation = radius * 0.5f + 0.1f;
    struct Searcher {
        Vec2 point;
        Vec2 normal;
    } searchers[2] = {{first, normal}, {first, normal}};
    // Drawn only when another anchor is present, so an empty planet takes no number from the
    // random sequence.
    const int firstSide = verda::rand() & 1;
    Vec2 best = first;
    float bestClearance = 0.0f;
    Vec2 candidate = first;
    for (int i = 0;; ++i) {
        float clearance = minSeparation;
        for (const Anchor& anchor : anchors)
            clearance = std::min(clearance, length(candidate - anchor.point));
        // Exact equality works because clearance starts at minSeparation and is only ever lowered.
        if (clearance == minSeparation)
            return candidate;
        if (clearance > bestClearance) {
            best = candidate;
            bestClearance = clearance;
        }
        // Ten candidates in all: the wanted point, five steps to one side and four to the other.
        if (i == 9)
            return best;
        const int side = (i + firstSide) & 1;
        Searcher& searcher = searchers[side];
        // At radius 2 the separation is 1.1 and the step 1.375. Taken along the tangent and drawn
        // back to the rim, it turns about 34.5 degrees, a chord of about 1.19, just enough to
        // clear an anchor at the point before.
        const float step = minSeparation * 1.25f;
        const Vec2 along = side == 0 ? Vec2{-searcher.normal.y, searcher.normal.x} * step
                                     : Vec2{searcher.normal.y, -searcher.normal.x} * step;
        const Vec2 offset = searcher.point + along - position;
        const float offsetLength = length(offset);
        if (offsetLength > 0.0f)
            searcher.normal = offset * (1.0f / offsetLength);
        searcher.point = position + searcher.normal * radius;
        candidate = searcher.point;
    }
}

void Planet::update()
{
    // Must come before the loop, which feeds pending to the trees as it stands; sharing can leave
    // it negative, and the tree then has to shrink.
    shareCapacity();
    for (std::size_t i = 0; i < trees.size();) {
        Tree* tree = trees[i];
        tree->lastGrowth = tree->pending;
        tree->update(tree->pending);
        tree->woodSize = tree->wood();
        tree->size = tree->measure();
        if (tree->size < Tiny && tree->incoming.empty()) {
            // Erasing in place keeps the order, so i already names the next tree and is not
            // advanced.
            trees.erase(trees.begin() + static_cast<std::ptrdiff_t>(i));
            // Links of no length may still hold a landing point or feed a tree elsewhere.
            tree->withdrawOutgoingSilently();
            delete tree;
            continue;
        }
        tree->pending = 0.0f;
        ++i;
    }
}

// Lowers the trees' pending growth until they fit the capacity together; each tree gives up
// room in proportion to its race's weakness. A tree pushed to nothing drops out, so the
// others may have to give up more.
void Planet::shareCapacity()
{
    // With capacity 400, tree A wanting 415 at weakness 1 and B wanting 5 at weakness 3, the
    // excess is 20: A gives 5 and B 15. B falls to -10 and no longer counts, so round two takes
    // the remaining 10 from A alone, leaving 400.
    for (int round = 0; round < MaxSharingRounds; ++round) {
        double total = 0.0;
        double weakness = 0.0;
        for (const Tree* tree : trees) {
            if (tree->pending + tree->size > 0.0f) {
                total += static_cast<double>(tree->pending + tree->size);
                weakness += static_cast<double>(tree->race->weakness);
            }
        }
        const double excess = total - static_cast<double>(capacity);
        // The weakness test guards the division below, also when no tree counts.
        if (excess <= 0.0 || excess <= static_cast<double>(Tiny) || weakness <= 0.0)
            return;
        for (Tree* tree : trees)
            if (tree->pending + tree->size > 0.0f)
                tree->pending -= static_cast<float>(static_cast<double>(tree->race->weakness) * excess / weakness);
    }
}

const ReachEntry* Planet::reachTo(const Planet* other) const
{
    auto reachable = std::find_if(reach.begin(), reach.end(), [other](const ReachEntry& e) { return e.planet == other; });
    return reachable == reach.end() ? nullptr : &*reachable;
}

void Planet::recordAbandoned(float length, Race* race, Planet* other)
{
    // A planet out of reach, or a length shorter than the distance to it, is not recorded.
    const ReachEntry* reachable = reachTo(other);
    if (!reachable || reachable->distance > length)
        return;
    for (AbandonedEntry& entry : abandoned) {
        if (entry.planet == other && entry.race == race) {
            entry.length = std::max(entry.length, length);
            return;
        }
    }
    abandoned.push_back({other, length, race});
}

// A result of -1 means nothing is recorded for this race and planet.
float Planet::abandonedLength(const Race* race, const Planet* other) const
{
    for (const AbandonedEntry& entry : abandoned)
        if (entry.planet == other && entry.race == race)
            return entry.length;
    return -1.0f;
}

// Clears the race's records here and their counterparts on the other planets, so that neither side
// keeps one alone. A missing counterpart is tolerated.
void Planet::dropRace(const Race* race)
{
    for (std::size_t i = 0; i < abandoned.size();) {
        if (abandoned[i].race != race) {
            ++i;
            continue;
        }
        std::vector<AbandonedEntry>& mirrored = abandoned[i].planet->abandoned;
        auto mirror = std::find_if(mirrored.begin(), mirrored.end(), [this, race](const AbandonedEntry& e) {
            return e.planet == this && e.race == race;
        });
        if (mirror != mirrored.end()) {
            *mirror = mirrored.back();
            mirrored.pop_back();
        }
        abandoned.erase(abandoned.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Planet::playSound(int effect)
{
    if (visible && effect >= 0 && effect < 4)
        sounds[effect].play();
}

} // namespace verda
