/*
 * Compares sight before and after each notice, so covering a window that is already unmapped
 * reports Unchanged.
 */
#include "display/WindowSight.h"

namespace verda {

WindowSight::Change WindowSight::update(bool nowMapped, bool nowCovered)
{
    const bool wasInSight = inSight();
    onScreen = nowMapped;
    covered = nowCovered;
    if (inSight() == wasInSight)
        return Change::Unchanged;
    return inSight() ? Change::Shown : Change::Hidden;
}

} // namespace verda
