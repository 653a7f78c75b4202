#pragma once

namespace verda {

// Whether the game window is in sight, from what the window system tells of it: in sight while
// it is mapped (not minimised, on the workspace shown) and not fully covered. Each notice says
// whether it changed that.
class WindowSight {
public:
    enum class Change {
        Unchanged,
        Hidden,
        Shown,
    };

    // The window starts mapped and in sight.
    Change mapped(bool isMapped) { return update(isMapped, covered); }
    Change fullyCovered(bool isCovered) { return update(onScreen, isCovered); }
    bool inSight() const { return onScreen && !covered; }

private:
    Change update(bool nowMapped, bool nowCovered);

    bool onScreen = true;
    bool covered = false;
};

} // namespace verda
