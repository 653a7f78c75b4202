#include "ui/ChapterAbout.h"

#include "app/Game.h"

namespace verda {

void ChapterAbout::proceed()
{
    if (!game()->next())
        game()->switchTo(MainMenuId, true);
}

} // namespace verda
