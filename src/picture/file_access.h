// How every program of smooth98 opens the files it reads and writes, so the
// rules live in one place.
//
// Reading: the open never waits (a FIFO with no writer would block it for
// ever) and what was opened must be a regular file; a directory, FIFO or
// device is refused, never read as an empty file.
//
// Writing keeps what is at the target: a symbolic link is followed and the
// file it names is written; a target that is not a regular file, or that is
// read-only, is refused and left alone. The new contents are made in memory
// first, so a writer that gives up touches nothing. A new file is written
// without a name in its directory and given its name once it is whole (where
// the file system has such files), so a half-written file never has a name.
// An existing one is replaced by a whole file written beside it and renamed
// over it with its mode and owner, so a failed write never touches it. A
// file with more than one hard link, one in a folder that takes no new file,
// and one whose owner a new file could not keep (another user's, for a
// process that may not give files away) is written in place instead: the
// space for the new contents is taken first, and where it cannot be had (a
// full disk, a file-size limit) the old contents stay as they were. No
// temporary is left behind by a failure.
//
// Every error is one line: the path as given, ": ", and the reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace picture {

// `path` opened for reading in binary mode; nullptr, with the reason in
// `error`, when it cannot be opened or is not a regular file.
std::FILE* open_for_reading(const std::string& path, std::string& error);

// The first `most_bytes` bytes of the file (all of a shorter one), read as
// open_for_reading opens it.
bool read_file(const std::string& path, size_t most_bytes, std::vector<uint8_t>& bytes,
               std::string& error);

// Whether the file's first bytes are the PNG signature; false for a file
// that cannot be read.
bool starts_as_png(const std::string& path);

// Writes the target named by `path` with `write`, by the rules above. On
// failure (`write` returns false, with its reason in `error` or none, or the
// target is refused, or a call fails) returns false with the reason in
// `error`; the target is then as it was.
bool replace_file(const std::string& path,
                  const std::function<bool(std::FILE*, std::string& error)>& write,
                  std::string& error);
// Whether replace_file could write the target now, as far as can be told
// before writing: an existing target it would take, or a folder that takes a
// new file. False with the reason in `error` otherwise.
bool can_replace(const std::string& path, std::string& error);
// Removes the temporary that replace_file is writing at this moment, if any.
// Safe in a signal handler, for a process that is ended while it writes.
void remove_unfinished_temporary();
// Writes `size` bytes to the target named by `path`, as replace_file.
bool write_file_replacing(const std::string& path, const uint8_t* bytes, size_t size,
                          std::string& error);

}  // namespace picture
