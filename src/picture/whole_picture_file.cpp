#include "picture/whole_picture_file.h"

#include "picture/file_access.h"

namespace picture {

bool read_whole_picture_file(const std::string& path, const char* pictures,
                             std::vector<uint8_t>& bytes, std::string& error) {
    if (!read_file(path, largest_picture_file + 1, bytes, error)) return false;
    if (bytes.size() <= largest_picture_file) return true;
    error = path + ": larger than any " + pictures + " of the screen's size (over " +
            std::to_string(largest_picture_file) + " bytes)";
    return false;
}

}  // namespace picture
