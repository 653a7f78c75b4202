#pragma once

#include <memory>
#include <string>

namespace verda {

class Game;

// The game window with its graphics context, and the main loop: one per process.
class HostWindow {
public:
    explicit HostWindow(std::string name);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    // The process's window while it exists (the loading animation presents through it).
    static HostWindow* instance();

    // The whole life of the game window: 0 after a normal end, -1 when it could not start.
    int run();
    // Presents the frame; after a failed present re-creates the graphics context. False when
    // that fails too and the game must end.
    bool swapBuffers();

    Game* game() const { return ownedGame.get(); }

private:
    std::string className;
    std::unique_ptr<Game> ownedGame;
};

} // namespace verda
