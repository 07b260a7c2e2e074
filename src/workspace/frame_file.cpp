// The frame file: the four planes B, R, G, I, one after the other, no header.
#include <array>
#include <cstdio>

#include "panel/display.h"
#include "platform/dos.h"
#include "platform/video.h"
#include "settings/frame_path.h"
#include "workspace/frame_file.h"
#include "workspace/undo.h"
#include "workspace/work_buffers.h"

namespace workspace {

namespace {

using platform::plane_bytes;
using platform::plane_count;

constexpr size_t frame_bytes = size_t{plane_bytes} * plane_count;

// The whole file is gathered here and written in one piece, made whole before
// it takes the target's place.
std::array<uint8_t, frame_bytes> frame_image;

// Fills the planes in file order as far as the file's bytes reach.
void read_planes(std::FILE* file) {
    for (int p = 0; p < plane_count; ++p) {
        uint8_t* plane_image = frame_image.data() + p * plane_bytes;
        const size_t got = std::fread(plane_image, 1, plane_bytes, file);
        platform::write_plane_block(platform::plane_at(p), 0, plane_image,
                                    static_cast<uint16_t>(got));
        if (got < plane_bytes) return;
    }
}

void write_frame_file() {
    if (settings::frame_path[0] == '\0') return;
    for (int p = 0; p < plane_count; ++p) {
        platform::read_plane_block(platform::plane_at(p), 0, frame_image.data() + p * plane_bytes,
                                   plane_bytes);
    }
    if (!platform::write_file_replacing(settings::frame_path, frame_image.data(), frame_bytes)) {
        platform::tell_user("frame not saved: " + platform::last_file_error());
    }
}

void read_frame_file() {
    std::FILE* file = settings::frame_path[0] != '\0'
                          ? platform::open_for_reading(settings::frame_path)
                          : nullptr;
    if (file == nullptr) return;
    save_undo();
    read_planes(file);
    std::fclose(file);
}

}  // namespace

void save_frame(int16_t, int16_t) {
    panel::with_panel_hidden(write_frame_file);
}

void load_frame(int16_t, int16_t) {
    panel::with_panel_hidden(read_frame_file);
}

}  // namespace workspace
