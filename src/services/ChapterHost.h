#pragma once

namespace verda {

class Chapter;

// What a chapter may ask of the game that runs it: the other chapters by identifier, the
// switch between them, a quit, the volume, the window mode, and the size of the pointer's
// reach. The game
// implements it; a chapter reaches it through its game pointer.
class ChapterHost {
public:
    virtual ~ChapterHost() = default;

    virtual Chapter* findChapter(int id) const = 0;
    // At once or through the fade to black; false when no chapter has the identifier.
    virtual bool switchTo(int id, bool fade) = 0;
    virtual void changeChapter(Chapter* chapter, bool fade) = 0;
    // Update and render of the active chapter with the given step; time and fade untouched.
    virtual void stepActive(int dt) = 0;
    virtual void quit() = 0;
    // The settings' volume (0 mute), heard scaled by the music and effects levels chosen.
    virtual void setVolume(float volume) = 0;
    // Full screen on the primary monitor, or a window; kept with the options.
    virtual void setFullScreen(bool fullScreen) = 0;

    virtual Chapter* active() const = 0;
    // The chapter waiting for the fade to reach black, if any.
    virtual Chapter* next() const = 0;
    // How near, in view units, a pointer must be to a control to reach it.
    virtual float pickRadius() const = 0;
};

} // namespace verda
