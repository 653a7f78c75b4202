#pragma once

namespace verda {

class Planet;
class Race;

// What a drag of a race's from one planet onto another makes happen, decided by the rules that
// make it: the link back from the target is withdrawn first, then the tree on the first
// planet starts a link, unless something stops it.
enum class LinkVerdict {
    Starts,         // the race's tree on `from` starts a link to `to`
    WithdrawsBack,  // the race's tree on `to` withdraws its link back to `from`
    NoTree,         // the race has no tree on `from`: only a link arrives there
    SamePlanet,     // `to` is `from`
    AlreadyGrowing, // the tree's link to `to` is on its way
    AlreadyLinked,  // the tree's link to `to` has arrived
    OutOfReach,     // `to` lies farther than any link from `from` can grow
    NoWood,         // the tree could not pay for one more growing link: all would be given up
};

// The verdict for a drag of the race's from `from` onto `to`.
LinkVerdict judgeLink(const Race* race, const Planet* from, const Planet* to);

// Whether a verdict refuses the drag: nothing is started and nothing withdrawn.
inline bool refuses(LinkVerdict verdict)
{
    return verdict != LinkVerdict::Starts && verdict != LinkVerdict::WithdrawsBack;
}

} // namespace verda
