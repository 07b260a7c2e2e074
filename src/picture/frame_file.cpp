#include "picture/frame_file.h"

#include "picture/file_access.h"
#include "picture/picture.h"

namespace picture {

bool read_frame_file(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    if (!read_file(path, frame_bytes + 1, bytes, error)) return false;
    if (bytes.size() > frame_bytes) {
        error = path + ": longer than a frame file (" + std::to_string(frame_bytes) + " bytes)";
        return false;
    }
    if (bytes.empty()) {
        error = path + ": is empty, not a frame file";
        return false;
    }
    return true;
}

bool write_frame_file(const std::string& path, const uint8_t* planes, std::string& error) {
    return write_file_replacing(path, planes, frame_bytes, error);
}

}  // namespace picture
