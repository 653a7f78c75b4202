#pragma once

#include <cstddef>
#include <string>

namespace verda::storedFile {

// The small files the game keeps in the user data folder (progress, options, best times, tips
// seen) are read and written through here, so that a crash, a full disk or a hostile file never
// costs the player what a file held.
//
// A file is read only when it is a regular file (a symbolic link to one included) of at most
// MaxBytes: a folder, a FIFO, a device or a huge file reads as unreadable, and reading it
// never blocks and never fills memory. A write goes to a temporary file created exclusively in
// the same folder, never through a link, is flushed to the disk and only then renamed over the
// file: the file holds its old text or all of the new one, never less. A file that is a
// symbolic link is written at the link's target, and a file keeps its permissions.

// Far more than any of the game's files holds.
inline constexpr std::size_t MaxBytes = 64 * 1024;

enum class ReadResult {
    Read,       // the text is the whole file
    Missing,    // there is no file
    Unreadable, // there is one, but it cannot be read or is not a file of text
};

ReadResult read(const std::string& path, std::string& text);
// True when all of the text is on the disk under the path.
bool write(const std::string& path, const std::string& text);

} // namespace verda::storedFile
