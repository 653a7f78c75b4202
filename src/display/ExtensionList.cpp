/*
 * Searches for the name as a substring and accepts a hit only as a whole word.
 */
#include "display/ExtensionList.h"

#include <cstring>

namespace verda {

bool listsExtension(const char* extensions, const char* name)
{
    if (!extensions)
        return false;
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(extensions, name); at; at = std::strstr(at + 1, name)) {
        // The start is tested first, so at[-1] never reads before the string.
        const bool startsWord = at == extensions || at[-1] == ' ';
        const bool endsWord = at[length] == ' ' || at[length] == '\0';
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

} // namespace verda
