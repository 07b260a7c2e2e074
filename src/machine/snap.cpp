// The picture as the machine shows it, and as it is without the program's
// marks; the first written to a file by a script's snap: the planes with the
// palette registers, as a frame file or (by the .png ending) a PNG.
#include <cstring>
#include <vector>

#include "machine/pc98.h"
#include "machine/snap.h"
#include "picture/frame_file.h"
#include "picture/picture.h"
#include "picture/picture_kind.h"
#include "picture/png_io.h"
#include "picture/quoted.h"

namespace machine {

picture::Picture shown_picture(Machine& machine) {
    picture::Picture shot;
    StateLock lock(machine.state(), false);
    for (int plane = 0; plane < plane_count; ++plane) {
        std::memcpy(shot.planes.data() + plane * picture::plane_bytes, machine.vram().window(plane),
                    picture::plane_bytes);
    }
    std::memcpy(shot.palette.data(), machine.palette().bytes(), palette_bytes);
    return shot;
}

picture::Picture picture_without_marks(Machine& machine) {
    picture::Picture shot;
    std::vector<uint8_t> planes(vram_bytes);
    StateLock lock(machine.state(), false);
    machine.clean_picture().read(planes.data());
    for (int plane = 0; plane < plane_count; ++plane) {
        std::memcpy(shot.planes.data() + plane * picture::plane_bytes,
                    planes.data() + plane * plane_window_bytes, picture::plane_bytes);
    }
    std::memcpy(shot.palette.data(), machine.palette().bytes(), palette_bytes);
    return shot;
}

std::string Machine::relative_to_start(const std::string& path) const {
    if (path.empty() || path[0] == '/' || config_.start_dir.empty()) return path;
    return config_.start_dir + "/" + path;
}

void Machine::snap(const std::string& path) {
    const std::string target = relative_to_start(path);
    picture::Picture shot = shown_picture(*this);
    std::string error;
    bool written = picture::is_png_path(target)
                       ? picture::write_png(target, shot, error)
                       : picture::write_frame_file(target, shot.planes.data(), error);
    // The path comes from the script: shown as far as a message may show it.
    if (!written && error.rfind(target + ": ", 0) == 0) {
        error = picture::shown(target) + error.substr(target.size());
    }
    if (!written) throw MachineError("snap: " + error);
}

}  // namespace machine
