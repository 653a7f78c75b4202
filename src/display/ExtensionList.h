#pragma once

namespace verda {

// Whether a space-separated extension string (EGL's or GL's) names the extension as a whole
// word; false for a null string.
bool listsExtension(const char* extensions, const char* name);

} // namespace verda
