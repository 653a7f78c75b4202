#pragma once

#include <cstddef>
#include <functional>
#include <optional>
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
// symbolic link is written at the link's target, and a file keeps its permissions. Where the
// folder allows no new file, an existing file is written over in place, and only once the room
// for the whole text is taken. Paths are absolute: any other path reads as missing and is
// never written. After a failed write, errno tells why.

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

// What to write, made from what the file holds now; nothing to leave it as it is.
using Merge = std::function<std::optional<std::string>(ReadResult result, const std::string& current)>;
// Reads the file again and writes what `merge` makes of it, with the file's folder locked
// against the game's other processes meanwhile, so that two games running at once never write
// over what the other saved in between. True when the merged text was written.
bool update(const std::string& path, const Merge& merge);

// Keeps what the file holds under a second name in the same folder (replacing what that held),
// leaving the file itself as it is: a hard link to it where the file system has them, else a
// copy of its text, which the caller has read.
bool keepCopy(const std::string& path, const std::string& copy, const std::string& text);

} // namespace verda::storedFile
