// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace ormelage {

// Files read from outside and files the program writes, on POSIX calls alone so that the
// access-code command and the windows share them.
//
// Failures are errno values, plus the two below that are not system errors.
inline constexpr int kNotRegularFile = -1;  // a FIFO, a device, a socket: never read or replaced
inline constexpr int kFileTooLarge = -2;    // larger than the reader's limit
inline constexpr int kSymbolicLink = -3;    // a link where a file is to be replaced: never followed

// Why a file cannot be read or written, in French, for the middle of a sentence
// (« permission refusée », « disque plein »).
std::string FileFailureReason(int failure);

// The whole of a regular file of at most `limit` bytes. Opened without blocking, so that a
// FIFO or a device given a file's name is refused at once instead of waiting for a writer;
// a folder, a FIFO or a device is refused by what the open file is, not by its name.
struct FileContent {
  std::string bytes;
  int failure = 0;  // 0, an errno, kNotRegularFile or kFileTooLarge
};
FileContent ReadRegularFile(const std::string& path, std::size_t limit);

// Writes `content` as the whole new content of `path`, or leaves the old file whole:
//  - the content goes into a new file in the same folder, is flushed and synced to the disk
//    and checked at every step (a full disk, a size limit or a network share that reports
//    its error only at the sync end the write here);
//  - only then is it renamed over the old file, and the folder synced.
// The last component of `path` is never followed: a symbolic link, a folder, a FIFO or a
// device there is refused (kSymbolicLink, EISDIR, kNotRegularFile). The new file gets `mode` exactly,
// whatever the umask; without one, the old file's mode, or for a new file 0666 less the umask.
// Returns 0, or the errno (or one of the codes above) of the step that failed.
int WriteFileAtomically(const std::string& path, std::string_view content, std::optional<mode_t> mode = {});

}  // namespace ormelage
