#pragma once

#include "core/Vec2.h"
#include "device/SoundSource.h"
#include "render/WorldScene.h"
#include "world/Geometry.h"

#include <string>
#include <vector>

namespace verda {

class Planet;
class World;

// The tutorial of the first level. It leads the player through five stages, each with a
// short text in the lower part of the screen: zooming, dragging a link from the level's first
// planet to its second, cutting it again, seeing that linked trees grow faster, and the goal.
// The level cannot end before the last stage while the player's tree holds the first planet.
// Owned by the world while level 0 is played.
class Hints {
public:
    static constexpr int LastStage = 5;
    // A change of stage takes 200 units of 20 ms: the old text fades out, a pause, the new
    // text fades in.
    static constexpr float TransitionTime = 200.0f;
    static constexpr int TextCount = 10;
    // Entries 0 .. 4 are worded for touch, 5 .. 9 for the mouse.
    static const char* const Texts[TextCount];

    explicit Hints(World& world);
    ~Hints();
    Hints(const Hints&) = delete;
    Hints& operator=(const Hints&) = delete;

    // Runs the stage timer and the checks of the stage shown; total is the frame's step total.
    void update(int total);
    // A pointer went up: it completes the stages that wait for a tap or click.
    void onRelease();
    // The last stage shows the goal.
    bool finished() const { return stage == LastStage; }
    // The level waits for the tutorial's last stage while the tutorial can still get there:
    // while the player's tree stands on the first planet. Without it the level ends as any
    // other would.
    bool holdsOutcome() const;

    // What the hint arrow of the link stages shows on a frame.
    struct Arrow {
        bool shown = false;
        Vec2 tail;
        Vec2 head;
        Color color{};
    };
    // Grows and fades the arrow by the frame's dt: from rim to rim in 2 s while fading in over
    // the first second, then fading out over a second and starting again.
    Arrow advanceArrow(int dt);

    // Which stage text shows and how strongly; entry -1 shows none.
    struct Text {
        int entry = -1;
        float fade = 0.0f;
    };
    Text text(bool mouse) const;

    int stage = 0;
    int targetStage = 1;
    Planet* planetA = nullptr;
    Planet* planetB = nullptr;
    float timer = TransitionTime;
    float arrowProgress = 0.0f;
    float zoomMin = 1.0f;
    float zoomMax = 1.0f;
    float arrowAlpha = 0.0f;
    std::vector<HintLabel> labels;

private:
    // Whether the player's tree on planetA has a connected link to planetB (expectConnected),
    // or no link to it at all; fails without that tree.
    bool linkCheck(bool expectConnected) const;
    void moveOn(int next);
    void praise(const char* word);

    World& world;
    SoundSource chime;
};

} // namespace verda
