// A picture file read whole into memory, as every reader of a picture file
// of the screen's size reads one: a file far larger than any such picture
// takes, in any of the kinds read, is refused before it is held in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace picture {

constexpr size_t largest_picture_file = size_t{1} << 24;

// The whole file at `path`. False, with the reason after the path in
// `error`, where it cannot be read or holds more than largest_picture_file
// bytes; `pictures` names what it is too large for ("MAG picture", or
// "picture" for any kind).
bool read_whole_picture_file(const std::string& path, const char* pictures,
                             std::vector<uint8_t>& bytes, std::string& error);

}  // namespace picture
