/*
 * Advances an offset by what each write accepted until it reaches the text's size; an empty text
 * succeeds without a write.
 */
#include "platform/WriteAll.h"

#include <cerrno>
#include <unistd.h>

namespace verda {

bool writeAll(int fd, const std::string& text)
{
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero ends the loop too, as retrying might never advance.
        if (n <= 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace verda
