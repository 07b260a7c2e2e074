#include "picture/palette_file.h"

#include <algorithm>
#include <vector>

#include "picture/file_access.h"
#include "picture/picture.h"

namespace picture {

namespace {

const char* const component_names[] = {"green", "red", "blue"};

}  // namespace

bool read_palette_file(const std::string& path, std::array<uint8_t, palette_bytes>& palette,
                       std::string& error) {
    std::vector<uint8_t> bytes;
    if (!read_file(path, palette.size() + 1, bytes, error)) return false;
    if (bytes.size() != palette.size()) {
        error = path + ": a palette file holds 48 bytes (G R B of 16 colours), this one " +
                (bytes.size() < palette.size() ? std::to_string(bytes.size()) : "more");
        return false;
    }
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] > 15) {
            error = path + ": colour " + std::to_string(i / 3) + " " + component_names[i % 3] +
                    " is " + std::to_string(bytes[i]) + "; levels are 0..15";
            return false;
        }
    }
    std::copy(bytes.begin(), bytes.end(), palette.begin());
    return true;
}

}  // namespace picture
