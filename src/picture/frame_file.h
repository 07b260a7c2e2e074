// Frame files: the four planes B R G I one after the other, no header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace picture {

// The first frame_bytes of a frame file; a shorter file gives fewer bytes,
// a longer one and an empty one are refused.
bool read_frame_file(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);
bool write_frame_file(const std::string& path, const uint8_t* planes, std::string& error);

}  // namespace picture
