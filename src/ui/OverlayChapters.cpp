#include "ui/OverlayChapters.h"

#include "app/Game.h"
#include "render/Render.h"

#include <algorithm>
#include <array>

namespace verda {

namespace {

// How long the level's picture takes to soften under an overlay.
constexpr int ComeInMilliseconds = 400;

// The colour the level's picture takes under each overlay: green for a win, red for a loss,
// a cool blue otherwise.
std::array<float, 3> tintOf(int chapterId)
{
    switch (chapterId) {
    case LevelCompletedId:
        return {0.3f, 1.0f, 0.45f};
    case LevelFailedId:
        return {1.0f, 0.28f, 0.22f};
    default:
        return {0.35f, 0.45f, 1.0f};
    }
}

} // namespace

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

void ChapterSShot::enter()
{
    shownMilliseconds = 0;
}

void ChapterSShot::render(int dt)
{
    shownMilliseconds = std::min(shownMilliseconds + dt, ComeInMilliseconds);
    const std::array<float, 3> tint = tintOf(id());
    const float cameIn = static_cast<float>(shownMilliseconds) / ComeInMilliseconds;
    Render& renderer = Render::instance();
    renderer.beginFrame({0.0f, 0.0f}, dt);
    Chapter::render(dt);
    renderer.endOverlayFrame({tint[0], tint[1], tint[2], cameIn});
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
