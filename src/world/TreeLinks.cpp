/*
 * Starts, finds and withdraws a tree's links. Withdrawing deletes nothing here: an outgoing link
 * stays in `outgoing` until `settleLinks` has retracted it over the following steps. `incoming`
 * lists links that other trees own, so taking one off it leaves the link alive.
 */
#include "world/Link.h"
#include "world/Planet.h"
#include "world/Tree.h"

#include <algorithm>

namespace verda {

LinkVerdict Tree::refusalToLink(const Planet* target) const
{
    if (target == planet)
        return LinkVerdict::SamePlanet;
    // A withdrawing link has no target any more: the planet can be linked again at once.
    if (const Link* link = linkTo(target))
        return link->state == LinkConnected ? LinkVerdict::AlreadyLinked : LinkVerdict::AlreadyGrowing;
    return LinkVerdict::Starts;
}

bool Tree::startLink(Planet* target)
{
    // Null is tested first because `refusalToLink` would answer Starts for it.
    if (!target || refusalToLink(target) != LinkVerdict::Starts)
        return false;
    outgoing.push_back(new Link(this, target));
    planet->playSound(NewRootletSound);
    return true;
}

Link* Tree::linkTo(const Planet* target) const
{
    // Withdrawing links have no target, so a null argument must not reach the comparison and match
    // one of them.
    if (!target)
        return nullptr;
    for (Link* link : outgoing)
        if (link->target == target)
            return link;
    return nullptr;
}

int Tree::growingLinks() const
{
    int growing = 0;
    for (const Link* link : outgoing)
        growing += link->state == LinkGrowing;
    return growing;
}

bool Tree::withdrawLinkTo(Planet* target)
{
    Link* link = linkTo(target);
    if (!link)
        return false;
    link->withdraw();
    planet->playSound(OutRootletSound);
    return true;
}

bool Tree::withdrawAllOutgoing()
{
    if (outgoing.empty())
        return false;
    for (Link* link : outgoing)
        link->withdraw();
    planet->playSound(OutRootletSound);
    return true;
}

bool Tree::withdrawAllIncoming()
{
    if (incoming.empty())
        return false;
    // Works from the back instead of iterating, since each withdrawal changes this list.
    while (!incoming.empty()) {
        Link* last = incoming.back();
        last->withdraw();
        // Withdrawing takes the link off this list; never spin on one that stays.
        if (!incoming.empty() && incoming.back() == last)
            incoming.pop_back();
    }
    planet->playSound(OutRootletSound);
    return true;
}

Link* Tree::adoptPiece()
{
    // The piece is born withdrawing, so `settleLinks` pays its wood to this tree, whoever grew it.
    auto* piece = new Link(race, this, LinkWithdrawing);
    outgoing.push_back(piece);
    return piece;
}

void Tree::removeIncoming(Link* link)
{
    // A link that is not listed is ignored; removal does not keep the order.
    auto found = std::find(incoming.begin(), incoming.end(), link);
    if (found == incoming.end())
        return;
    *found = incoming.back();
    incoming.pop_back();
}

void Tree::withdrawOutgoingSilently()
{
    for (Link* link : outgoing)
        link->withdraw();
}

} // namespace verda
