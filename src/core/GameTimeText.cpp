/*
 * Turns milliseconds into text by cutting to whole tenths, never rounding up, so 161399 gives
 * "2:41.3".
 */
#include "core/GameTimeText.h"

#include <cstdio>

namespace verda {

std::string formatGameTime(uint32_t milliseconds)
{
    const uint32_t tenths = milliseconds / 100;
    char text[32];
    std::snprintf(text, sizeof text, "%u:%02u.%u", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

} // namespace verda
