#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "machine/picture/picture.h"

namespace picture {

namespace {

std::string reason(const std::string& path) {
    return path + ": " + std::strerror(errno);
}

}  // namespace

int pixel_of(const uint8_t* planes, int x, int y) {
    const int byte = pixel_byte(x, y);
    const uint8_t bit = pixel_bit(x);
    int colour = 0;
    for (int plane = 0; plane < plane_count; ++plane) {
        // Plane p supplies bit p: set in planes 0 and 2 alone gives 1 | 4 = 5.
        if (planes[plane * plane_bytes + byte] & bit) colour |= 1 << plane;
    }
    return colour;
}

void set_pixel_of(uint8_t* planes, int x, int y, int colour) {
    const int byte = pixel_byte(x, y);
    const uint8_t bit = pixel_bit(x);
    for (int plane = 0; plane < plane_count; ++plane) {
        uint8_t& b = planes[plane * plane_bytes + byte];
        b = static_cast<uint8_t>((colour >> plane & 1) ? (b | bit) : (b & ~bit));
    }
}

bool is_png_path(const std::string& path) {
    if (path.size() < 4) return false;
    std::string end = path.substr(path.size() - 4);
    for (char& c : end)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".png";
}

bool replace_file(const std::string& path,
                  const std::function<bool(std::FILE*, std::string& error)>& write,
                  std::string& error) {
    std::string temporary = path + ".new-" + std::to_string(getpid());
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        error = reason(path);
        return false;
    }
    error.clear();
    bool written = write(file, error);
    if (!written && error.empty()) error = reason(temporary);
    if (std::fclose(file) != 0 && written) {
        written = false;
        error = reason(temporary);
    }
    if (written && std::rename(temporary.c_str(), path.c_str()) != 0) {
        written = false;
        error = reason(path);
    }
    if (!written) std::remove(temporary.c_str());
    return written;
}

bool write_file_replacing(const std::string& path, const uint8_t* bytes, size_t size,
                          std::string& error) {
    return replace_file(
        path,
        [&](std::FILE* file, std::string&) {
            const bool written = std::fwrite(bytes, 1, size, file) == size;
            return std::fflush(file) == 0 && written;
        },
        error);
}

bool read_frame_file(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = reason(path);
        return false;
    }
    bytes.assign(frame_bytes + 1, 0);
    size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        error = path + ": read error";
        return false;
    }
    if (got > frame_bytes) {
        error = path + ": longer than a frame file (" + std::to_string(frame_bytes) + " bytes)";
        return false;
    }
    bytes.resize(got);
    return true;
}

bool write_frame_file(const std::string& path, const uint8_t* planes, std::string& error) {
    return write_file_replacing(path, planes, frame_bytes, error);
}

}  // namespace picture
