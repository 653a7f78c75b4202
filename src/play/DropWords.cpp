/*
 * Maps a link verdict to the word shown for it, as string literals, so callers such as
 * BoardReading may keep the pointer.
 */
#include "play/DropWords.h"

namespace verda {

const char* refusalWord(LinkVerdict verdict)
{
    switch (verdict) {
    case LinkVerdict::NoTree:
        return "no tree to grow from";
    case LinkVerdict::SamePlanet:
        return "same planet";
    case LinkVerdict::AlreadyGrowing:
        return "already growing there";
    case LinkVerdict::AlreadyLinked:
        return "already linked";
    case LinkVerdict::OutOfReach:
        return "out of reach";
    case LinkVerdict::NoWood:
        return "not enough wood";
    // These verdicts are moves a release carries out, so they have no word.
    case LinkVerdict::Starts:
    case LinkVerdict::WithdrawsBack:
        break;
    }
    return nullptr;
}

} // namespace verda
