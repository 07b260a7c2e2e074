// import and export: pictures between files and graphics memory.
#include <cstdio>
#include <cstring>

#include "picture/bmp.h"
#include "picture/frame_file.h"
#include "picture/palette_match.h"
#include "picture/picture.h"
#include "picture/picture_file.h"
#include "picture/picture_kind.h"
#include "picture/png_io.h"
#include "tools/pc98vm/pc98vm.h"

namespace pc98vm {

namespace {

// The frame file's bytes over the planes, as far as they reach.
void fill_planes(machine::Machine& pc98, const std::vector<uint8_t>& frame) {
    for (size_t at = 0; at < frame.size(); ++at) {
        size_t plane = at / picture::plane_bytes;
        pc98.vram().window(static_cast<int>(plane))[at % picture::plane_bytes] = frame[at];
    }
}

// The palette registers and the resident table; the picture is in already,
// so a resident palette that cannot be installed is a warning, not a failure.
void set_palettes(machine::Machine& pc98, const uint8_t* grb) {
    pc98.palette().set_all(grb);
    uint16_t block = pc98.dos_memory().find_signature(palette_signature);
    if (block != 0) {
        std::memcpy(pc98.dos_memory().pointer(block, palette_table_offset), grb,
                    machine::palette_bytes);
        return;
    }
    std::string why;
    if (!install_resident_palette(pc98, grb, why)) {
        std::fprintf(stderr, "pc98vm: warning: the picture is imported, but %s\n", why.c_str());
    }
}

}  // namespace

// The kind is taken from the contents: a PNG, MAG, Pi or BMP by its
// signature, whatever its name, else by the name's ending. The whole file is
// read and checked before anything of the machine changes.
void import_picture(machine::Machine& pc98, const Command& command) {
    const std::string& path = command.arguments[0];
    picture::PictureFile file;
    std::string error;
    if (!picture::read_picture_file(path, file, error)) unusable(error);
    const bool has_colours = file.kind != picture::PictureKind::frame;
    if (!command.palette_from.empty()) {
        if (!has_colours) usage(picture::palette_from_frame_refusal(path));
        if (!picture::renumber_to_palette_of(file.picture, path, command.palette_from, error))
            unusable(error);
    }
    machine::StateLock lock(pc98.state(), true);
    if (file.kind == picture::PictureKind::mag) {
        keep_mag_comment(pc98, file.comment);
    } else if (file.kind == picture::PictureKind::pi) {
        keep_pi_comment(pc98, file.pi_comment);
    } else {
        forget_mag_comment(pc98);
    }
    keep_picture_name(pc98, path);
    file.picture.planes.resize(file.plane_bytes_given);
    fill_planes(pc98, file.picture.planes);
    if (has_colours && !command.keep_palette) set_palettes(pc98, file.picture.palette.data());
    if (file.two_hundred_lines)
        std::fprintf(stderr, "pc98vm: %s is a 200-line picture: each of its lines is shown twice\n",
                     path.c_str());
    // What the machine cannot hold of the file's colours is said, once,
    // where they are the ones taken.
    const bool own_colours = !command.keep_palette && command.palette_from.empty();
    const std::string changes = own_colours ? picture::reading_changes(file.picture) : "";
    if (!changes.empty()) std::fprintf(stderr, "pc98vm: %s: %s\n", path.c_str(), changes.c_str());
}

void check_written_kind(const std::string& path) {
    if (picture::is_bmp_path(path)) {
        usage("cannot write " + path +
              ": BMP files are read, not written (name a PNG, MAG, Pi or frame file)");
    }
}

void export_picture(machine::Machine& pc98, const Command& command) {
    const std::string& path = command.arguments[0];
    check_written_kind(path);
    picture::Picture shot = machine::picture_without_marks(pc98);
    const bool mag = picture::is_mag_path(path);
    const bool pi = picture::is_pi_path(path);
    if (command.two_hundred_lines && !mag && !pi)
        usage("--lines=200 goes only with a MAG or Pi file (ending .mag or .pi), not " + path);
    std::string error;
    bool written = false;
    if (picture::is_png_path(path)) {
        written = picture::write_png(path, shot, error);
    } else if (mag) {
        written = picture::write_mag(path, shot, kept_mag_comment(pc98), command.two_hundred_lines,
                                     error);
    } else if (pi) {
        written =
            picture::write_pi(path, shot, kept_pi_comment(pc98), command.two_hundred_lines, error);
    } else {
        written = picture::write_frame_file(path, shot.planes.data(), error);
    }
    if (!written) unusable(error);
}

}  // namespace pc98vm
