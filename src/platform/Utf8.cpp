/*
 * Turns keyboard bytes into character codes, decoding one sequence at a time and falling back to
 * the single byte where decoding fails.
 */
#include "platform/Utf8.h"

namespace verda {

namespace {

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Length of the well-formed sequence at text[0] and its code point; 0 when there is none.
std::size_t decodeOne(const unsigned char* text, std::size_t length, int& code)
{
    const unsigned char lead = text[0];
    std::size_t size;
    int value;
    int minimum;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        // Continuation bytes, C0 and C1 (which could only start overlong forms) and F5 upwards
        // cannot lead a sequence.
        return 0;
    }
    // Keeps the loop below from reading past the end of the text.
    if (length < size)
        return 0;
    for (std::size_t i = 1; i < size; ++i) {
        if (!isContinuation(text[i]))
            return 0;
        // Each continuation byte adds six bits: C3 A9 starts as 3, then 3 << 6 | 0x29 gives 0xE9.
        value = (value << 6) | (text[i] & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and values past U+10FFFF are not characters.
    if (value < minimum || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        return 0;
    code = value;
    return size;
}

} // namespace

std::vector<int> decodeKeyboardText(const char* text, std::size_t length)
{
    std::vector<int> codes;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    std::size_t at = 0;
    while (at < length) {
        int code = 0;
        std::size_t size = decodeOne(bytes + at, length - at, code);
        if (size == 0) {
            // Only this byte is used up, so decoding resumes at the very next one: E9 41 gives
            // 0xE9, then 0x41.
            code = bytes[at];
            size = 1;
        }
        codes.push_back(code);
        at += size;
    }
    return codes;
}

} // namespace verda
