/*
 * Starts and withdraws the links of a tree and keeps its incoming list. Withdrawing only asks the
 * link to go; its entry in `outgoing` stays until Tree::settleLinks destroys it. The operations
 * that return true also play a sound on this tree's planet.
 */
#include "world/Link.h"
#include "world/Planet.h"
#include "world/Tree.h"

#include <algorithm>

namespace verda {

bool Tree::startLink(Planet* target)
{
    if (!target || target == planet)
        return false;
    // The state is not looked at, so even a link still withdrawing from the target blocks a new
    // one to it.
    for (const Link* link : outgoing)
        if (link->target == target)
            return false;
    outgoing.push_back(new Link(this, target));
    planet->playSound(NewRootletSound);
    return true;
}

bool Tree::withdrawLinkTo(Planet* target)
{
    for (Link* link : outgoing) {
        if (link->target == target && target) {
            link->withdraw();
            planet->playSound(OutRootletSound);
            return true;
        }
    }
    return false;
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
    // The end of the list is read afresh each round, since withdrawing changes the list and would
    // upset an iterator.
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
    // The piece starts out withdrawing, so settleLinks returns its wood to this tree step by step.
    auto* piece = new Link(race, this, LinkWithdrawing);
    outgoing.push_back(piece);
    return piece;
}

void Tree::removeIncoming(Link* link)
{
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
