/*
 * Runs a tree's economy of wood. What `produce` makes goes into `pending`, here and in the trees
 * that connected links feed; `update` takes an amount, settles the links with it, pays for the
 * growing ones and puts the rest into the crown or the rootage. `size` and `woodSize` are cached
 * sums: `growTo` refreshes them after each round, `update` leaves them alone. A tree has to be
 * listed with its planet and its race, which `createTree` does and the destructor undoes.
 */
#include "world/Tree.h"

#include "core/ApproxSqrt.h"
#include "core/Random.h"
#include "world/Link.h"
#include "world/Planet.h"
#include "world/Race.h"

#include <cmath>

namespace verda {

namespace {

constexpr float Tiny = 0.000001f;
constexpr float LinkGrowStep = 0.015f;
constexpr float LinkWithdrawStep = 0.05f;

// Crown size over rootage size, as IEEE division gives it: a crown over an empty rootage
// is infinitely ahead, and nothing over nothing compares false either way.
float crownOverRootage(float crown, float rootage)
{
    if (rootage != 0.0f)
        return crown / rootage;
    if (crown > 0.0f)
        return INFINITY;
    return NAN;
}

Vec2 approxNormalized(Vec2 v)
{
    return v * (1.0f / approxSqrt(lengthSquared(v)));
}

} // namespace

Tree::Tree(Race* race, Planet* planet, Vec2 foot, Vec2 up)
    : ratio(race->crownRatio),
      crown(foot, up, race->crownRootLength, race->crownShape, nullptr),
      rootage(foot, -up, race->rootageRootLength, race->rootageShape, planet),
      race(race),
      planet(planet),
      seed(verda::rand() % 1000 + 1)
{
    produce();
}

// Leaves both lists that `createTree` entered, then deletes the links it owns. Links in `incoming`
// belong to other trees and are not touched here.
Tree::~Tree()
{
    planet->removeTree(this);
    race->removeTree(this);
    for (Link* link : outgoing)
        delete link;
}

bool Tree::canPayForGrowingLinks(int count, float amount) const
{
    const float growStep = race->linkGrow * LinkGrowStep;
    return static_cast<float>(count) * growStep <= crown.size() + amount + rootage.size();
}

bool Tree::crownIsGone() const
{
    return crown.size() < Tiny;
}

float Tree::measure() const
{
    float total = wood();
    for (const Link* link : outgoing)
        total += link->length;
    return total;
}

void Tree::produce()
{
    // The logarithm makes each further unit of crown yield less. The 1 added outside it keeps wood
    // coming without a crown: ln(0 + 1) + 1 = 1, so such a tree still makes 0.005 × grow × rich.
    const float made = (std::log(crown.size() + 1.0f) + 1.0f) * 0.005f * race->grow * planet->rich;
    if (std::isnan(made))
        return;
    int connected = 0;
    for (const Link* link : outgoing)
        if (link->state == LinkConnected)
            ++connected;
    if (connected == 0) {
        pending += made;
        return;
    }
    // A lone tree that fills its planet has no room to grow: everything goes down its links.
    const bool full = planet->trees.size() == 1 && size >= planet->capacity;
    // With two connected links, 0.03 made gives 0.01 to each target and 0.01 to this tree; when
    // full, each target gets 0.015.
    const float share = full ? made / static_cast<float>(connected) : made / static_cast<float>(connected + 1);
    for (Link* link : outgoing)
        if (link->state == LinkConnected)
            link->targetTree->pending += share;
    if (!full)
        pending += share;
}

// At linkGrow 1, a withdrawing link 0.12 long gives back 0.05, 0.05 and 0.02 and is then
// destroyed. After a destruction `i` stays put, because the last link has moved into that slot. A
// dead link goes without returning wood.
float Tree::settleLinks(float amount)
{
    const float withdrawStep = race->linkGrow * LinkWithdrawStep;
    for (std::size_t i = 0; i < outgoing.size();) {
        Link* link = outgoing[i];
        if (link->state == LinkConnected) {
            ++link->connectedSteps;
            ++i;
        } else if (link->state == LinkWithdrawing) {
            if (link->length > withdrawStep) {
                link->shrink(withdrawStep);
                amount += withdrawStep;
                ++i;
            } else {
                amount += link->length;
                destroyOutgoing(i);
            }
        } else if (link->state == LinkDead) {
            destroyOutgoing(i);
        } else {
            ++i;
        }
    }
    return amount;
}

void Tree::update(float amount)
{
    // Settling first lets wood from withdrawing links pay for growing ones in the same step.
    amount = settleLinks(amount);
    int growing = 0;
    int connected = 0;
    for (const Link* link : outgoing) {
        growing += link->state == LinkGrowing;
        connected += link->state == LinkConnected;
    }
    const float growStep = race->linkGrow * LinkGrowStep;
    if (growing > 0) {
        // Either all growing links advance or none does. Their cost may push `amount` below zero;
        // `spend` then takes the difference out of the tree.
        if (canPayForGrowingLinks(growing, amount)) {
            for (Link* link : outgoing) {
                if (link->state == LinkGrowing) {
                    link->grow(growStep);
                    amount -= growStep;
                }
            }
        } else {
            // The tree cannot pay for its links this step: all of them are given up.
            for (Link* link : outgoing) {
                if (link->state == LinkGrowing) {
                    // The report has to precede the withdrawal, after which the link has no target
                    // any more.
                    link->reportAbandoned();
                    link->withdraw();
                    ++race->linksGivenUp;
                }
            }
        }
    }

    if (crownIsGone()) {
        int withdrawn = 0;
        // `growing` is still the count from before payment, so a step that began with growing
        // links spares the connected ones, even if the growing ones have just been given up.
        if (growing > 0)
            withdrawn = withdrawWhere(LinkGrowing);
        else if (connected > 0)
            withdrawn = withdrawWhere(LinkConnected);
        if (withdrawn > 0) {
            race->linksGivenUp += withdrawn;
            planet->playSound(WeakTreeSound);
        }
    }

    spend(amount);
}

// Puts wood into, or takes it from, whichever part keeps the crown near `ratio` times the
// rootage.
void Tree::spend(float amount)
{
    if (!(std::fabs(amount) >= Tiny))
        return; // nothing worth placing (or not a number)
    const float crownSize = crown.size();
    const float rootageSize = rootage.size();
    if (amount > 0.0f) {
        if (crownSize >= Tiny) {
            // At ratio 4 and rootage 1, a crown of 3 gets the wood itself, while a crown of 5
            // sends it to the rootage.
            if (ratio > crownOverRootage(crownSize, rootageSize))
                crown.grow(amount);
            else
                rootage.grow(amount);
        } else {
            const float half = amount * 0.5f;
            rootage.grow(half);
            crown.grow(half);
        }
    } else if (crownOverRootage(crownSize, rootageSize) > ratio) {
        crown.shrink(-amount);
    } else {
        rootage.shrink(-amount);
    }
}

int Tree::withdrawWhere(int state)
{
    int withdrawn = 0;
    for (Link* link : outgoing) {
        if (link->state == state) {
            link->withdraw();
            ++withdrawn;
        }
    }
    return withdrawn;
}

void Tree::destroyOutgoing(std::size_t index)
{
    delete outgoing[index];
    outgoing[index] = outgoing.back();
    outgoing.pop_back();
}

void Tree::growTo(float target)
{
    // Each round fills at most the segment now growing. A structure that can take no more
    // (every segment the drawing can address is full) ends the rounds.
    while (target > size) {
        const float before = size;
        const int nodesBefore = crown.nodeCount + rootage.nodeCount;
        // The extra 0.01 keeps the amount well above `Tiny`, below which `spend` would place
        // nothing and the loop would stop short of the target.
        const float amount = target - size + 0.01f;
        lastGrowth = amount;
        update(amount);
        woodSize = wood();
        size = measure();
        if (!(size > before) && crown.nodeCount + rootage.nodeCount == nodesBefore)
            break;
    }
}

void Tree::invalidateGeometry()
{
    crown.raiseDirty(3);
    rootage.raiseDirty(3);
    for (Link* link : outgoing)
        for (LinkSegment* segment : link->segments)
            segment->uploadedPointCount = 0;
}

Tree* createTree(Race* race, Planet* planet, float size, Vec2 dir)
{
    const Vec2 foot = planet->acquireAnchor(race, approxNormalized(dir));
    // Taken from the foot, not from `dir`: an anchor the race already has may lie in another
    // direction.
    const Vec2 up = approxNormalized(foot - planet->position);
    auto* tree = new Tree(race, planet, foot, up);
    planet->addTree(tree);
    race->trees.push_back(tree);
    tree->growTo(size);
    return tree;
}

} // namespace verda
