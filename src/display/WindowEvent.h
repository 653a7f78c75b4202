#pragma once

#include <vector>

namespace verda {

// One finger of a touch message, in window pixels.
struct TouchPoint {
    // Flags of a point: it moved (or is held), it went down, it was lifted.
    static constexpr unsigned Move = 0x1;
    static constexpr unsigned Down = 0x2;
    static constexpr unsigned Up = 0x4;

    int x = 0;
    int y = 0;
    unsigned flags = 0;

    friend bool operator==(const TouchPoint& a, const TouchPoint& b)
    {
        return a.x == b.x && a.y == b.y && a.flags == b.flags;
    }
};

// Bits of the button and modifier state carried by a pointer motion. Only these take part in
// the game's rules; lock keys and other modifiers are left out by the platform.
namespace PointerState {
constexpr unsigned Shift = 1u << 0;
constexpr unsigned Control = 1u << 2;
constexpr unsigned LeftButton = 1u << 8;
constexpr unsigned MiddleButton = 1u << 9;
constexpr unsigned RightButton = 1u << 10;
constexpr unsigned WheelForward = 1u << 11;
constexpr unsigned WheelBackward = 1u << 12;
} // namespace PointerState

// One event of the game window, as the window system reports it.
struct WindowEvent {
    enum class Kind {
        Close,         // the window was asked to close, or was destroyed
        KeyDown,       // key: Windows virtual-key code
        KeyUp,         // key: Windows virtual-key code
        Char,          // key: the character's code point
        Motion,        // x, y; state: PointerState bits held during the move
        ButtonDown,    // x, y; button: 1 left, 2 middle, 3 right, 4 wheel forward, 5 wheel back
        ButtonUp,      // x, y; button as for ButtonDown
        Touch,         // touches: every finger on the screen, in the order they came down
        Resize,        // x, y: the window's new width and height in pixels
        FocusLost,     // the keyboard focus went to another window
        Hidden,        // the window went out of sight: unmapped (minimised, another workspace) or fully covered
        Shown,         // the window is in sight again after Hidden
        Exposed,       // part of the window's picture was lost (uncovered) and must be drawn again
    };

    Kind kind = Kind::Close;
    int x = 0;
    int y = 0;
    unsigned state = 0;
    int button = 0;
    int key = 0;
    std::vector<TouchPoint> touches;

    static WindowEvent of(Kind kind)
    {
        WindowEvent event;
        event.kind = kind;
        return event;
    }
};

} // namespace verda
