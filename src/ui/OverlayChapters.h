#pragma once

#include "app/Chapter.h"
#include "app/ClickEvent.h"

namespace verda {

// A screen shown over the frozen picture of the level, which softens and takes the screen's
// tint as the overlay comes in. Any click or key goes on: back to the world, which then
// resumes, retries or starts the next level as its state says.
class ChapterSShot : public Chapter, public ClickEvent {
public:
    explicit ChapterSShot(int id);

    bool pointerUp(int pointer, int x, int y) override;
    void keyDown(int key) override;
    void enter() override;
    void render(int dt) override;
    void onClick(Control* control) override;

protected:
    virtual void proceed();

private:
    int shownMilliseconds = 0;
};

class ChapterSShot2 : public ChapterSShot {
public:
    using ChapterSShot::ChapterSShot;
};

class ChapterPause : public ChapterSShot2 {
public:
    ChapterPause() : ChapterSShot2(PauseId) {}
};

class ChapterLevelCompleted : public ChapterSShot2 {
public:
    ChapterLevelCompleted() : ChapterSShot2(LevelCompletedId) {}
};

class ChapterLevelFailed : public ChapterSShot2 {
public:
    ChapterLevelFailed() : ChapterSShot2(LevelFailedId) {}
};

// Every level won: the way leads back to the title screen.
class ChapterGameOver : public ChapterSShot {
public:
    ChapterGameOver() : ChapterSShot(GameOverId) {}

protected:
    void proceed() override;
};

} // namespace verda
