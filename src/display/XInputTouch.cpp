/*
 * Each check in selectDirectTouch gates the next: the extension must exist, the server must offer
 * version 2.2, and a device must report direct touch. A failed check returns before any events are
 * selected on the window.
 */
#include "display/XInputTouch.h"

#include <X11/extensions/XInput2.h>

namespace verda {

namespace {

bool hasDirectTouchDevice(Display* display)
{
    int count = 0;
    XIDeviceInfo* devices = XIQueryDevice(display, XIAllDevices, &count);
    if (!devices)
        return false;
    bool found = false;
    for (int d = 0; d < count && !found; ++d) {
        for (int c = 0; c < devices[d].num_classes; ++c) {
            const XIAnyClassInfo* info = devices[d].classes[c];
            // The type must match before the cast, since only a touch class carries a mode;
            // dependent touch, as touchpads report it, does not count.
            if (info->type == XITouchClass
                && reinterpret_cast<const XITouchClassInfo*>(info)->mode == XIDirectTouch) {
                found = true;
                break;
            }
        }
    }
    XIFreeDeviceInfo(devices);
    return found;
}

} // namespace

int selectDirectTouch(Display* display, Window window)
{
    int opcode = 0;
    int firstEvent = 0;
    int firstError = 0;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &firstEvent, &firstError))
        return -1;
    int major = 2;
    int minor = 2;
    // XIQueryVersion overwrites both numbers with what the server supports, so they are tested
    // afterwards: 2.0 is refused, 2.2 and 3.0 pass.
    if (XIQueryVersion(display, &major, &minor) != Success || major < 2
        || (major == 2 && minor < 2))
        return -1;
    if (!hasDirectTouchDevice(display))
        return -1;

    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_TouchBegin);
    XISetMask(bits, XI_TouchUpdate);
    XISetMask(bits, XI_TouchEnd);
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof(bits)), bits};
    if (XISelectEvents(display, window, &mask, 1) != Success)
        return -1;
    return opcode;
}

} // namespace verda
