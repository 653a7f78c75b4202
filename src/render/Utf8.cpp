/*
 * Turns UTF-8 bytes into code points one call at a time, taking the sequence length from the lead
 * byte before moving the cursor.
 */
#include "render/Utf8.h"

namespace verda {

int decodeUtf8(const char*& cursor, const char* end)
{
    if (cursor >= end)
        return 0;
    const unsigned char lead = static_cast<unsigned char>(*cursor);
    int continuation = 0;
    int code = lead;
    if ((lead & 0xE0) == 0xC0) {
        continuation = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        continuation = 2;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        continuation = 3;
        code = lead & 0x07;
    }
    if (end - cursor <= continuation) {
        ++cursor;
        return lead;
    }
    for (int i = 1; i <= continuation; ++i) {
        if (cursor[i] == '\0') {
            ++cursor;
            return lead;
        }
    }
    // Each byte shifts in six more bits: E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
    for (int i = 1; i <= continuation; ++i)
        code = (code << 6) | (static_cast<unsigned char>(cursor[i]) & 0x3F);
    cursor += continuation + 1;
    return code;
}

} // namespace verda
