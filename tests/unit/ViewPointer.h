#pragma once

#include "app/Game.h"
#include "core/Vec2.h"

#include <cmath>
#include <utility>

namespace verda {

// Pointer 0 of a game's window driven at points of the view (x from -aspect to aspect, y up
// from -1 to 1), as the window delivers a mouse's events: moves, a press, a release.
class ViewPointer {
public:
    ViewPointer(Game& game, int width, int height) : game(game), width(width), height(height) {}

    // The window pixel nearest a view point.
    std::pair<int, int> pixelOf(Vec2 view) const
    {
        const float aspect = static_cast<float>(width) / static_cast<float>(height);
        return {static_cast<int>(std::lround((view.x / aspect + 1.0f) * 0.5f * static_cast<float>(width))),
                static_cast<int>(std::lround((1.0f - view.y) * 0.5f * static_cast<float>(height)))};
    }
    void moveTo(Vec2 view)
    {
        const auto [x, y] = pixelOf(view);
        game.pointerMove(0, x, y);
    }
    void press(Vec2 view)
    {
        moveTo(view);
        const auto [x, y] = pixelOf(view);
        game.pointerDown(0, x, y);
    }
    void release(Vec2 view)
    {
        const auto [x, y] = pixelOf(view);
        game.pointerUp(0, x, y);
    }
    void tap(Vec2 view)
    {
        press(view);
        release(view);
    }

private:
    Game& game;
    int width;
    int height;
};

} // namespace verda
