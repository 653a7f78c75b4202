#pragma once

#include <array>

namespace verda {

class SeenTips;
class World;
struct ViewPlacement;

// One-line tips, in the tutorial's manner, for each new thing a level shows the player, and for
// what the tutorial leaves out: the first time a level (after the tutorial's) shows something
// the player has not yet met, its tip shows for a few seconds, once per player. The tips seen
// are kept in the player's SeenTips; without one no tip shows (tools and tests).
class Tips {
public:
    // In the order they are given when several are due at once: what just happened first.
    enum Kind {
        TreeDied,
        GaveUpLinks,
        RivalOnYourPlanet,
        WormTip,
        WormholeTip,
        BlackHoleTip,
        StarTip,
        RichTip,
        PanTip,
        LinkCostTip,
        RingsTip,
        WithdrawAllTip,
        BeatRivalTip,
        Count,
    };
    // A tip's name in the file of tips seen, and its text for the mouse and for touch.
    struct Tip {
        const char* name;
        const char* mouse;
        const char* touch;
    };
    static const Tip Table[Count];

    // A tip fades in, holds and fades out; the next one waits a little after it.
    static constexpr int FadeMilliseconds = 600;
    static constexpr int HoldMilliseconds = 5000;
    static constexpr int GapMilliseconds = 2000;

    void useStore(SeenTips* store) { seen = store; }
    // A level begins: what it has shown so far is forgotten.
    void startLevel(int level, const World& world);
    // Notes what the level shows after a frame of dt milliseconds and moves the tip on show on.
    void update(int dt, const World& world);

    // The tip on show (-1: none) and how strongly.
    int shown() const { return showing; }
    float fade() const;
    // Whether the level has shown the thing a tip is about.
    bool met(Kind kind) const { return metInLevel[kind]; }

private:
    void notice(const World& world);
    // Whether the level shows now what a tip is about (the lessons: whether it is their time).
    bool due(Kind kind, const World& world, const ViewPlacement& view) const;

    SeenTips* seen = nullptr;
    int level = 0;
    int levelTime = 0;
    int showing = -1;
    int showTime = 0;
    int gap = 0;
    std::size_t playerTrees = 0;
    int linksGivenUpAtStart = 0;
    std::array<bool, Count> metInLevel{};
};

} // namespace verda
