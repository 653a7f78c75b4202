#include "display/X11EventSource.h"

#include "display/KeyMap.h"
#include "display/XInputTouch.h"
#include "platform/Utf8.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>

#include <poll.h>

namespace verda {

static_assert(PointerState::Shift == ShiftMask && PointerState::Control == ControlMask
                  && PointerState::LeftButton == Button1Mask && PointerState::MiddleButton == Button2Mask
                  && PointerState::RightButton == Button3Mask && PointerState::WheelForward == Button4Mask
                  && PointerState::WheelBackward == Button5Mask,
              "pointer state bits are X's own");

namespace {

// Shift, Control and the buttons: the state the game's pointer rules look at. Caps Lock, Num
// Lock, Alt and the other modifiers are not part of it, so a lit Num Lock never stops the mouse.
constexpr unsigned pointerStateMask = ShiftMask | ControlMask | Button1Mask | Button2Mask
                                      | Button3Mask | Button4Mask | Button5Mask;

WindowEvent pointerEvent(WindowEvent::Kind kind, int x, int y)
{
    WindowEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    return event;
}

} // namespace

X11EventSource::X11EventSource(Display* display, Window window)
    : display(display), window(window),
      protocols(XInternAtom(display, "WM_PROTOCOLS", False)),
      deleteWindow(XInternAtom(display, "WM_DELETE_WINDOW", False)),
      xinputOpcode(selectDirectTouch(display, window))
{
}

bool X11EventSource::next(WindowEvent& event)
{
    while (pending.empty() && XPending(display) > 0) {
        XEvent xevent;
        XNextEvent(display, &xevent);
        translate(xevent);
    }
    if (pending.empty())
        return false;
    event = std::move(pending.front());
    pending.pop_front();
    return true;
}

void X11EventSource::waitForEvent(int alsoWakeFor, int timeoutMilliseconds)
{
    // XPending also sends what Xlib holds back and reads what the server already sent.
    if (!pending.empty() || XPending(display) > 0)
        return;
    pollfd descriptors[2] = {{ConnectionNumber(display), POLLIN, 0}, {alsoWakeFor, POLLIN, 0}};
    poll(descriptors, alsoWakeFor >= 0 ? 2 : 1, timeoutMilliseconds);
}

void X11EventSource::translate(XEvent& event)
{
    switch (event.type) {
    case KeyPress:
        translateKey(event.xkey, true);
        break;
    case KeyRelease:
        translateKey(event.xkey, false);
        break;
    case ButtonPress:
    case ButtonRelease: {
        WindowEvent button = pointerEvent(event.type == ButtonPress ? WindowEvent::Kind::ButtonDown
                                                                    : WindowEvent::Kind::ButtonUp,
                                          event.xbutton.x, event.xbutton.y);
        button.button = static_cast<int>(event.xbutton.button);
        push(std::move(button));
        break;
    }
    case MotionNotify: {
        WindowEvent motion = pointerEvent(WindowEvent::Kind::Motion, event.xmotion.x, event.xmotion.y);
        motion.state = event.xmotion.state & pointerStateMask;
        push(std::move(motion));
        break;
    }
    case ClientMessage:
        if (event.xclient.message_type == protocols
            && static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow)
            push(WindowEvent::of(WindowEvent::Kind::Close));
        break;
    case ConfigureNotify:
        translateConfigure(event.xconfigure);
        break;
    case DestroyNotify:
        if (event.xdestroywindow.window == window)
            push(WindowEvent::of(WindowEvent::Kind::Close));
        break;
    case FocusOut:
        translateFocusOut(event.xfocus);
        break;
    case UnmapNotify:
        if (event.xunmap.window == window)
            pushSight(sight.mapped(false));
        break;
    case MapNotify:
        if (event.xmap.window == window)
            pushSight(sight.mapped(true));
        break;
    case VisibilityNotify:
        if (event.xvisibility.window == window)
            pushSight(sight.fullyCovered(event.xvisibility.state == VisibilityFullyObscured));
        break;
    case Expose:
        // The last of a series of rectangles: the picture is drawn again whole.
        if (event.xexpose.window == window && event.xexpose.count == 0)
            push(WindowEvent::of(WindowEvent::Kind::Exposed));
        break;
    case GenericEvent:
        if (event.xcookie.extension == xinputOpcode && XGetEventData(display, &event.xcookie)) {
            translateTouch(event.xcookie);
            XFreeEventData(display, &event.xcookie);
        }
        break;
    default:
        break;
    }
}

void X11EventSource::translateConfigure(const XConfigureEvent& configure)
{
    if (configure.window != window || (configure.width == width && configure.height == height))
        return;
    width = configure.width;
    height = configure.height;
    WindowEvent resized = WindowEvent::of(WindowEvent::Kind::Resize);
    resized.x = width;
    resized.y = height;
    push(std::move(resized));
}

void X11EventSource::translateKey(XKeyEvent& key, bool press)
{
    char text[32];
    KeySym typed = NoSymbol;
    // A release types nothing, but its symbol still follows the modifiers, as the press's did.
    int length = XLookupString(&key, text, sizeof(text), &typed, nullptr);
    if (!press)
        length = 0;

    // The key's own symbol in the first keyboard group names it, whatever the modifiers and
    // the layout in use (Windows names a key by its place, not by what it types). The keypad
    // goes by what it types, which depends on Num Lock.
    const KeySym base = XkbKeycodeToKeysym(display, static_cast<KeyCode>(key.keycode), 0, 0);
    int virtualKey = 0;
    if (IsKeypadKey(base) && typed != NoSymbol)
        virtualKey = virtualKeyFromKeySym(typed);
    if (virtualKey == 0)
        virtualKey = virtualKeyFromKeySym(base);
    if (virtualKey == 0 && typed != NoSymbol)
        virtualKey = virtualKeyFromKeySym(typed);

    if (virtualKey != 0) {
        WindowEvent event;
        event.kind = press ? WindowEvent::Kind::KeyDown : WindowEvent::Kind::KeyUp;
        event.key = virtualKey;
        push(std::move(event));
    }
    if (length > 0) {
        for (int code : decodeKeyboardText(text, static_cast<std::size_t>(length))) {
            WindowEvent character;
            character.kind = WindowEvent::Kind::Char;
            character.key = code;
            push(std::move(character));
        }
    }
}

void X11EventSource::translateFocusOut(const XFocusChangeEvent& focus)
{
    // A grab (a window manager's switcher holding the keyboard for a moment) and focus moving
    // within the window are no loss of focus; the change the grab ends in is reported again
    // without it.
    if (focus.window != window || focus.mode == NotifyGrab || focus.mode == NotifyUngrab
        || focus.detail == NotifyInferior)
        return;
    push(WindowEvent::of(WindowEvent::Kind::FocusLost));
}

void X11EventSource::pushSight(WindowSight::Change change)
{
    if (change == WindowSight::Change::Hidden)
        push(WindowEvent::of(WindowEvent::Kind::Hidden));
    else if (change == WindowSight::Change::Shown)
        push(WindowEvent::of(WindowEvent::Kind::Shown));
}

void X11EventSource::translateTouch(XGenericEventCookie& cookie)
{
    TouchTracker::Phase phase;
    switch (cookie.evtype) {
    case XI_TouchBegin:
        phase = TouchTracker::Phase::Begin;
        break;
    case XI_TouchUpdate:
        phase = TouchTracker::Phase::Update;
        break;
    case XI_TouchEnd:
        phase = TouchTracker::Phase::End;
        break;
    default:
        return;
    }
    const auto* device = static_cast<const XIDeviceEvent*>(cookie.data);
    if (device->event != window)
        return;
    // Positions come in fractions of a pixel; the game takes whole pixels, cut toward zero.
    WindowEvent event;
    event.kind = WindowEvent::Kind::Touch;
    event.touches = touches.onEvent(phase, static_cast<unsigned>(device->detail),
                                    static_cast<int>(device->event_x),
                                    static_cast<int>(device->event_y));
    if (!event.touches.empty())
        push(std::move(event));
}

} // namespace verda
