#include "ui/MainMenu.h"

#include "app/Game.h"
#include "audio/MusicPlayer.h"
#include "render/Render.h"
#include "world/World.h"

namespace verda {

namespace {
constexpr int EscapeKey = 27;
constexpr int ReturnKey = 13;
} // namespace

MainMenu::MainMenu() : Chapter(MainMenuId) {}

void MainMenu::enter()
{
    if (!MusicPlayer::exists())
        return;
    MusicPlayer& music = MusicPlayer::instance();
    if (!music.playlist().empty() && music.volume() > 0.0f)
        music.playTrack(0);
}

bool MainMenu::pointerUp(int pointer, int x, int y)
{
    if (Chapter::pointerUp(pointer, x, y))
        return true;
    if (pointer != 0)
        return false;
    play();
    return true;
}

void MainMenu::keyDown(int key)
{
    if (key == EscapeKey)
        game()->quit();
    else if (key == ReturnKey)
        play();
}

void MainMenu::render(int dt)
{
    Render& renderer = Render::instance();
    renderer.beginFrame({0.0f, 0.0f}, dt);
    Chapter::render(dt);
    renderer.endFrame(nullptr, {0.0f, 0.0f, 0.0f, 0.0f});
}

void MainMenu::onClick(Control* /*control*/) {}

void MainMenu::play()
{
    if (game()->quitting() || game()->next())
        return;
    if (auto* world = static_cast<World*>(game()->findChapter(WorldId)))
        world->playFirstUnfinished();
}

} // namespace verda
