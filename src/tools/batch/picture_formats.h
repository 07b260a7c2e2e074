// The kinds of picture file smooth98-batch reads and writes, one row a kind.
// An input is read as the kind its contents show (else its name's ending, as
// the picture library's picture_kind says); an output is written as the kind
// its name's ending (any case) names. The frame file, which has no mark of its
// own, is every other input and output.
#pragma once

#include <string>
#include <string_view>

#include "picture/mag_file.h"
#include "picture/pi.h"
#include "picture/picture.h"
#include "picture/picture_kind.h"

namespace batch {

// What a file gives and takes: the picture, the user name and comment of a
// MAG file and the comment of a Pi file, which go out again with an output
// of that kind, and whether the lines are those of a 200-line picture (read:
// doubled; written: the even ones, to a MAG or Pi file).
struct PictureFile {
    picture::Picture picture;
    picture::MagComment comment;
    picture::PiComment pi_comment;
    bool two_hundred_lines = false;
};

struct PictureFormat {
    const char* name;           // as --format takes it
    const char* ending;         // with its dot
    bool has_palette;           // the file carries the palette its colours are shown in
    picture::PictureKind kind;  // the inputs read as this kind
    // False with the reason, naming the file, in `error`.
    bool (*read)(const std::string& path, PictureFile& file, std::string& error);
    // nullptr for a kind that is only read.
    bool (*write)(const std::string& path, const PictureFile& file, std::string& error);
    bool has_200_lines;  // it can hold a 200-line picture
};

// nullptr for a name no row has.
const PictureFormat* format_named(std::string_view name);
const PictureFormat& format_of_input(const std::string& path);
// The row of the kind an input was read as.
const PictureFormat& format_of_kind(picture::PictureKind kind);
const PictureFormat& format_of_output(const std::string& path);
// The kind, read but never written, whose ending `path` has (BMP); nullptr
// for any other path.
const PictureFormat* only_read_format_of(const std::string& path);
// The names of the kinds that are written, joined for a message: "png, mag,
// pi or frm".
std::string format_names();

}  // namespace batch
