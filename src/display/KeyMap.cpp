/*
 * Turns an X KeySym into a Windows virtual-key code in two stages. Runs of keys whose codes are
 * consecutive on both sides are converted by arithmetic, and the rest are looked up one by one in
 * a constant table. A keysym found in neither gives 0. Nothing is stored between calls.
 */
#include "display/KeyMap.h"

#include <X11/keysym.h>

#include <iterator>

namespace verda {

namespace {

struct KeyPair {
    unsigned long keysym;
    int virtualKey;
};

// Keys outside the letter, digit and function-key ranges, with their Windows codes.
constexpr KeyPair namedKeys[] = {
    {XK_BackSpace, 0x08}, {XK_Tab, 0x09}, {XK_ISO_Left_Tab, 0x09}, {XK_Clear, 0x0C},
    {XK_Return, 0x0D}, {XK_KP_Enter, 0x0D}, {XK_Shift_L, 0x10}, {XK_Shift_R, 0x10},
    {XK_Control_L, 0x11}, {XK_Control_R, 0x11}, {XK_Alt_L, 0x12}, {XK_Alt_R, 0x12},
    {XK_Pause, 0x13}, {XK_Caps_Lock, 0x14}, {XK_Escape, 0x1B}, {XK_space, 0x20},
    {XK_Prior, 0x21}, {XK_Next, 0x22}, {XK_End, 0x23}, {XK_Home, 0x24},
    {XK_Left, 0x25}, {XK_Up, 0x26}, {XK_Right, 0x27}, {XK_Down, 0x28},
    {XK_Select, 0x29}, {XK_Print, 0x2C}, {XK_Execute, 0x2B}, {XK_Insert, 0x2D},
    {XK_Delete, 0x2E}, {XK_Help, 0x2F}, {XK_Super_L, 0x5B}, {XK_Super_R, 0x5C},
    {XK_Menu, 0x5D},
    // The keypad without Num Lock moves the cursor, as the keys it doubles for.
    {XK_KP_Home, 0x24}, {XK_KP_Left, 0x25}, {XK_KP_Up, 0x26}, {XK_KP_Right, 0x27},
    {XK_KP_Down, 0x28}, {XK_KP_Prior, 0x21}, {XK_KP_Next, 0x22}, {XK_KP_End, 0x23},
    {XK_KP_Begin, 0x0C}, {XK_KP_Insert, 0x2D}, {XK_KP_Delete, 0x2E},
    {XK_KP_Multiply, 0x6A}, {XK_KP_Add, 0x6B}, {XK_KP_Separator, 0x6C},
    {XK_KP_Subtract, 0x6D}, {XK_KP_Decimal, 0x6E}, {XK_KP_Divide, 0x6F},
    {XK_Num_Lock, 0x90}, {XK_Scroll_Lock, 0x91},
    // Punctuation keys of a US keyboard, by the symbol they carry unshifted.
    {XK_semicolon, 0xBA}, {XK_equal, 0xBB}, {XK_comma, 0xBC}, {XK_minus, 0xBD},
    {XK_period, 0xBE}, {XK_slash, 0xBF}, {XK_grave, 0xC0}, {XK_bracketleft, 0xDB},
    {XK_backslash, 0xDC}, {XK_bracketright, 0xDD}, {XK_apostrophe, 0xDE},
    {XK_less, 0xE2},
};

} // namespace

// The range tests lean on X numbering each run without gaps, so the offset from its first keysym
// carries over to the Windows code. The table is searched only after them.
int virtualKeyFromKeySym(unsigned long keysym)
{
    // Both cases land on the capital's code, as the key is the same: XK_q is 16 past XK_a and
    // gives 'A' + 16, 'Q'.
    if (keysym >= XK_a && keysym <= XK_z)
        return static_cast<int>('A' + (keysym - XK_a));
    if (keysym >= XK_A && keysym <= XK_Z)
        return static_cast<int>('A' + (keysym - XK_A));
    if (keysym >= XK_0 && keysym <= XK_9)
        return static_cast<int>('0' + (keysym - XK_0));
    // Keypad digits keep codes apart from the main row's: XK_KP_7 gives 0x60 + 7 = 0x67, while
    // XK_7 gives '7', 0x37.
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9)
        return static_cast<int>(0x60 + (keysym - XK_KP_0));
    // XK_F5 gives 0x70 + 4 = 0x74.
    if (keysym >= XK_F1 && keysym <= XK_F24)
        return static_cast<int>(0x70 + (keysym - XK_F1));
    for (const KeyPair& pair : namedKeys)
        if (pair.keysym == keysym)
            return pair.virtualKey;
    return 0;
}

} // namespace verda
