#include "ui/OverlayChapters.h"

#include "app/Game.h"
#include "render/Render.h"

namespace verda {

ChapterSShot::ChapterSShot(int id) : Chapter(id) {}

bool ChapterSShot::pointerUp(int pointer, int x, int y)
{
    if (Chapter::pointerUp(pointer, x, y))
        return true;
    if (pointer != 0)
        return false;
    proceed();
    return true;
}

void ChapterSShot::keyDown(int /*key*/)
{
    proceed();
}

void ChapterSShot::render(int dt)
{
    Render& renderer = Render::instance();
    renderer.beginFrame({0.0f, 0.0f}, dt);
    Chapter::render(dt);
    renderer.endFrame(nullptr, {0.0f, 0.0f, 0.0f, 0.0f});
}

void ChapterSShot::onClick(Control* /*control*/) {}

void ChapterSShot::proceed()
{
    if (!game()->next())
        game()->switchTo(WorldId, true);
}

void ChapterGameOver::proceed()
{
    if (!game()->next())
        game()->switchTo(MainMenuId, true);
}

} // namespace verda
