// The world chapter's pace and what a level leaves behind: fast-forward and its corner button,
// the computer's clocks, the window going away, and the results of a level that ended.
#include "play/World.h"

#include "world/Race.h"

namespace verda {

AIClocks World::opponentClocks()
{
    return {[this] { return gameSpeed.clock(frameClock()); }, [this] { return frameClock(); }};
}

// The corner buttons take a press of the first pointer only while no gesture runs: the speed
// steps on, or the level pauses as Escape pauses it.
bool World::pressCornerButton(int x, int y)
{
    if (input.mode() != GestureIdle)
        return false;
    const CornerButton button = corner.press(toView(x, y), mouseInput);
    if (button == CornerButton::None)
        return false;
    if (button == CornerButton::Speed)
        gameSpeed.cycle();
    else
        currentState = WorldPaused;
    cornerButtonPressed = true;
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
