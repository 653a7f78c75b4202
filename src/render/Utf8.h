#pragma once

namespace verda {

// Reads one code point of UTF-8 text and advances the cursor past it. A lead byte 110xxxxx,
// 1110xxxx or 11110xxx takes the low six bits of the next 1, 2 or 3 bytes as they come; any
// other byte is its own value. A sequence cut short by the end of the text (or a zero byte)
// yields the lead byte's own value and leaves the rest unread. Returns 0 at the end.
int decodeUtf8(const char*& cursor, const char* end);

} // namespace verda
