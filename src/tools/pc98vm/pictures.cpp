// import and export: pictures between files and graphics memory.
#include <cstdio>
#include <cstring>

#include "picture/picture.h"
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

// The whole file is read and checked before anything of the machine changes.
picture::Picture read_picture(const std::string& path, picture::PictureKind kind,
                              picture::MagComment& comment) {
    picture::Picture read;
    std::string error;
    if (kind == picture::PictureKind::png && !picture::read_png(path, read, error)) unusable(error);
    if (kind == picture::PictureKind::mag && !picture::read_mag(path, read, comment, error))
        unusable(error);
    return read;
}

}  // namespace

// The kind is taken from the contents: a PNG or MAG by its signature, whatever
// its name, else by the name's ending.
void import_picture(machine::Machine& pc98, const Command& command) {
    const std::string& path = command.arguments[0];
    const picture::PictureKind kind = picture::picture_kind(path);
    if (kind == picture::PictureKind::frame) {
        std::vector<uint8_t> frame;
        std::string error;
        if (!picture::read_frame_file(path, frame, error)) unusable(error);
        if (frame.empty()) unusable(path + ": is empty, not a frame file");
        machine::StateLock lock(pc98.state(), true);
        forget_mag_comment(pc98);
        fill_planes(pc98, frame);
        return;
    }
    picture::MagComment comment;
    const picture::Picture read = read_picture(path, kind, comment);
    machine::StateLock lock(pc98.state(), true);
    if (kind == picture::PictureKind::mag) {
        keep_mag_comment(pc98, comment);
    } else {
        forget_mag_comment(pc98);
    }
    fill_planes(pc98, read.planes);
    if (!command.keep_palette) set_palettes(pc98, read.palette.data());
}

void export_picture(machine::Machine& pc98, const Command& command) {
    const std::string& path = command.arguments[0];
    picture::Picture shot = machine::picture_without_marks(pc98);
    std::string error;
    bool written = false;
    if (picture::is_png_path(path)) {
        written = picture::write_png(path, shot, error);
    } else if (picture::is_mag_path(path)) {
        written = picture::write_mag(path, shot, kept_mag_comment(pc98), error);
    } else {
        written = picture::write_frame_file(path, shot.planes.data(), error);
    }
    if (!written) unusable(error);
}

}  // namespace pc98vm
