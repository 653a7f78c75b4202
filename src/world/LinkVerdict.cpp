#include "world/LinkVerdict.h"

#include "world/Planet.h"
#include "world/Tree.h"

namespace verda {

LinkVerdict judgeLink(const Race* race, const Planet* from, const Planet* to)
{
    if (const Tree* back = to->treeOf(race); back && back->linkTo(from))
        return LinkVerdict::WithdrawsBack;
    const Tree* tree = from->treeOf(race);
    if (!tree)
        return LinkVerdict::NoTree;
    const LinkVerdict refusal = tree->refusalToLink(to);
    if (refusal != LinkVerdict::Starts)
        return refusal;
    // A link counts against its own planet's room as it grows: one longer than the planet's
    // capacity would squeeze its tree to nothing before it arrived.
    if (!from->reachTo(to))
        return LinkVerdict::OutOfReach;
    // The tree pays for every growing link each step; one it cannot pay for makes it give
    // them all up at its next step.
    if (tree->crownIsGone() || !tree->canPayForGrowingLinks(tree->growingLinks() + 1, tree->pending))
        return LinkVerdict::NoWood;
    return LinkVerdict::Starts;
}

} // namespace verda
