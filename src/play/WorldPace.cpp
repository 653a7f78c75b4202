// The world chapter's pace and what a level leaves behind: fast-forward and its corner button,
// the computer's clocks, the window going away, and the results of a level that ended.
#include "play/World.h"

#include "world/Race.h"

namespace verda {

AIClocks World::opponentClocks()
{
    return {[this] { return gameSpeed.clock(frameClock()); }, [this] { return frameClock(); }};
}

// The speed button takes a press of the first pointer only while no gesture runs.
bool World::pressSpeedButton(int x, int y)
{
    if (input.mode() != GestureIdle || !speedButton.press(toView(x, y), mouseInput))
        return false;
    gameSpeed.cycle();
    speedButtonPressed = true;
    return true;
}

void World::windowInactive()
{
    if (currentState == WorldPlaying)
        currentState = WorldPaused;
}

void World::keepResults(bool won)
{
    const uint32_t time = levelMilliseconds();
    story.end(time, races);
    lastResults.won = won;
    lastResults.gameMilliseconds = time;
    lastResults.newBest = won && records().recordWin(currentLevel, time);
    lastResults.bestMilliseconds = records().best(currentLevel);
    lastResults.story = &story;
}

} // namespace verda
