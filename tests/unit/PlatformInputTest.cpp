// The platform's input pieces that need no display: key names, keyboard text, touch messages,
// the window's sight.
#include "display/KeyMap.h"
#include "display/TouchTracker.h"
#include "display/WindowSight.h"
#include "platform/Utf8.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace verda {

// Checks four input pieces with tables of cases, comparing whole results so that an extra, missing
// or misplaced entry fails too. Key names and keyboard text go through plain functions, one call a
// case. The touch tracker and the window's sight remember earlier events, so their cases are
// sequences whose order matters, each run on a new object. This function lets GoogleTest print a
// touch point readably when a comparison fails; it stands outside the unnamed namespace, beside
// the type it prints, because GoogleTest finds it by the argument's namespace.
void PrintTo(const TouchPoint& point, std::ostream* out)
{
    *out << "(" << point.x << ", " << point.y << ", flags " << point.flags << ")";
}

namespace {

// Several keysyms may share a code: both cases of a letter give the capital, and keypad Enter
// gives the same 13 as Return. Ranges run on from their first key, so F12 is 112 + 11 = 123 and
// keypad 9 is 96 + 9 = 105. A keysym without a code gives 0.
TEST(KeyMap, GivesTheWindowsVirtualKeyCodes)
{
    const struct {
        unsigned long keysym;
        int virtualKey;
    } cases[] = {
        {XK_Escape, 27},     {XK_Return, 13},    {XK_KP_Enter, 13},  {XK_BackSpace, 8},
        {XK_Tab, 9},         {XK_space, 32},     {XK_a, 'A'},        {XK_A, 'A'},
        {XK_z, 'Z'},         {XK_Z, 'Z'},        {XK_0, '0'},        {XK_9, '9'},
        {XK_Left, 37},       {XK_Up, 38},        {XK_Right, 39},     {XK_Down, 40},
        {XK_F1, 112},        {XK_F12, 123},      {XK_KP_0, 96},      {XK_KP_9, 105},
        {XK_KP_Left, 37},    {XK_Prior, 33},     {XK_Next, 34},      {XK_Home, 36},
        {XK_End, 35},        {XK_Insert, 45},    {XK_Delete, 46},    {XK_Shift_L, 16},
        {XK_Shift_R, 16},    {XK_Control_R, 17}, {XK_Alt_L, 18},     {XK_Pause, 19},
        {XK_minus, 0xBD},    {XK_period, 0xBE},
        // Keys the game has no name for.
        {XK_Cyrillic_a, 0},  {XK_exclam, 0},     {0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(virtualKeyFromKeySym(c.keysym), c.virtualKey) << "keysym 0x" << std::hex << c.keysym;
}

// A valid sequence becomes one code: C3 A9 gives (3 << 6) + 0x29 = 0xE9. In an invalid one each
// byte becomes a code of its own, so no input is lost. That covers C0 AF, which would be an
// overlong 0x2F, ED A0 80, which would be the surrogate 0xD800, and F4 90 80 80, which would be
// 0x110000, one past the last code point.
TEST(KeyboardText, DecodesUtf8AndKeepsStrayBytesAsLatin1)
{
    const struct {
        const char* name;
        std::string text;
        std::vector<int> codes;
    } cases[] = {
        {"ascii", "a", {97}},
        {"control characters", "\x1b\r\b", {27, 13, 8}},
        {"two bytes", "\xc3\xa9", {0xE9}},
        {"cyrillic", "\xd1\x8f", {0x44F}},
        {"three bytes", "\xe2\x82\xac", {0x20AC}},
        {"four bytes", "\xf0\x9f\x98\x80", {0x1F600}},
        {"several", "a\xc3\xa9z", {97, 0xE9, 122}},
        {"latin-1 byte", "\xe9", {0xE9}},
        {"overlong form", "\xc0\xaf", {0xC0, 0xAF}},
        {"cut short", "\xe2\x82", {0xE2, 0x82}},
        {"surrogate", "\xed\xa0\x80", {0xED, 0xA0, 0x80}},
        {"beyond unicode", "\xf4\x90\x80\x80", {0xF4, 0x90, 0x80, 0x80}},
        {"empty", "", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeKeyboardText(c.text.data(), c.text.size()), c.codes) << c.name;
}

// One event and the full list of points expected in answer to it; an empty list means no message.
struct TouchStep {
    TouchTracker::Phase phase;
    unsigned id;
    int x;
    int y;
    std::vector<TouchPoint> message;
};

TEST(TouchTracker, ListsEveryFingerInOrderOfArrival)
{
    using Phase = TouchTracker::Phase;
    constexpr unsigned Down = TouchPoint::Down;
    constexpr unsigned Move = TouchPoint::Move;
    constexpr unsigned Up = TouchPoint::Up;
    const struct {
        const char* name;
        // Steps build on each other. A finger that did not cause the event is still listed, as
        // Move at its last place, and an Update for a finger already lifted counts as a new Down.
        std::vector<TouchStep> steps;
    } scenarios[] = {
        {"one finger",
         {{Phase::Begin, 7, 10, 20, {{10, 20, Down}}},
          {Phase::Update, 7, 11, 21, {{11, 21, Move}}},
          {Phase::End, 7, 12, 22, {{12, 22, Up}}},
          {Phase::Update, 7, 13, 23, {{13, 23, Down}}}}},
        {"order stays that of arrival, whichever finger moves",
         {{Phase::Begin, 9, 10, 20, {{10, 20, Down}}},
          {Phase::Begin, 3, 50, 60, {{10, 20, Move}, {50, 60, Down}}},
          {Phase::Update, 3, 51, 61, {{10, 20, Move}, {51, 61, Move}}},
          {Phase::Update, 9, 12, 22, {{12, 22, Move}, {51, 61, Move}}}}},
        {"a lifted finger is listed once more, then gone",
         {{Phase::Begin, 1, 10, 20, {{10, 20, Down}}},
          {Phase::Begin, 2, 50, 60, {{10, 20, Move}, {50, 60, Down}}},
          {Phase::End, 1, 11, 21, {{11, 21, Up}, {50, 60, Move}}},
          {Phase::Update, 2, 52, 62, {{52, 62, Move}}}}},
        {"the end of a touch never seen makes no message",
         {{Phase::End, 4, 10, 20, {}}}},
    };
    for (const auto& scenario : scenarios) {
        // New for each scenario, so that fingers left down by one do not show up in the next.
        TouchTracker tracker;
        for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
            const TouchStep& step = scenario.steps[i];
            EXPECT_EQ(tracker.onEvent(step.phase, step.id, step.x, step.y), step.message)
                << scenario.name << ", step " << i;
        }
    }
}

// The window goes out of sight when it is unmapped or fully covered, and comes back only when
// it is both mapped and uncovered again, whatever order the notices come in.
TEST(WindowSight, HiddenWhileUnmappedOrFullyCovered)
{
    using Change = WindowSight::Change;
    // Map and Unmap set one condition, Cover and Uncover the other; the window is in sight only
    // when it is both mapped and uncovered.
    enum Notice { Map, Unmap, Cover, Uncover };
    const struct {
        const char* what;
        std::vector<Notice> notices;
        // One answer for each notice. With Cover, Unmap, Map, Uncover the first hides the window,
        // the next two leave it hidden because it is still covered, and the last shows it.
        std::vector<Change> changes;
    } cases[] = {
        {"minimised and back", {Unmap, Map}, {Change::Hidden, Change::Shown}},
        {"covered and uncovered", {Cover, Uncover}, {Change::Hidden, Change::Shown}},
        {"mapped again while still covered", {Cover, Unmap, Map, Uncover},
         {Change::Hidden, Change::Unchanged, Change::Unchanged, Change::Shown}},
        {"covered while minimised", {Unmap, Cover, Uncover, Map},
         {Change::Hidden, Change::Unchanged, Change::Unchanged, Change::Shown}},
        {"notices that change nothing", {Map, Uncover, Unmap, Unmap}, {Change::Unchanged, Change::Unchanged, Change::Hidden, Change::Unchanged}},
    };
    for (const auto& c : cases) {
        // Starts out mapped and uncovered, which is why a first Map or Uncover is expected to
        // change nothing.
        WindowSight sight;
        std::vector<Change> changes;
        for (Notice notice : c.notices) {
            switch (notice) {
            case Map: changes.push_back(sight.mapped(true)); break;
            case Unmap: changes.push_back(sight.mapped(false)); break;
            case Cover: changes.push_back(sight.fullyCovered(true)); break;
            case Uncover: changes.push_back(sight.fullyCovered(false)); break;
            }
        }
        // Comparing the whole list also catches a repeated notice that reports Hidden a second
        // time.
        EXPECT_EQ(changes, c.changes) << c.what;
    }
}

} // namespace
} // namespace verda
