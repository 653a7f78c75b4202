#pragma once

#include "ui/OverlayChapters.h"

namespace verda {

// The credits screen; any click or key returns to the title screen.
class ChapterAbout : public ChapterSShot {
public:
    ChapterAbout() : ChapterSShot(AboutId) {}

protected:
    void proceed() override;
};

} // namespace verda
