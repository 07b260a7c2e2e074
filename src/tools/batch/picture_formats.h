// The kinds of picture file smooth98-batch reads and writes, one row a kind.
// An input is read as the kind its contents show; an output is written as the
// kind its name's ending (any case) names. The frame file, which has no mark
// of its own, is every other input and output.
#pragma once

#include <string>
#include <string_view>

#include "machine/picture/picture.h"

namespace batch {

struct PictureFormat {
    const char* name;    // as --format takes it
    const char* ending;  // with its dot
    bool has_palette;    // the file carries the palette its colours are shown in
    // Whether an input file is read as this kind (nullptr: the frame file).
    bool (*holds)(const std::string& path);
    // False with the reason, naming the file, in `error`.
    bool (*read)(const std::string& path, picture::Picture& picture, std::string& error);
    bool (*write)(const std::string& path, const picture::Picture& picture, std::string& error);
};

// nullptr for a name no row has.
const PictureFormat* format_named(std::string_view name);
const PictureFormat& format_of_input(const std::string& path);
const PictureFormat& format_of_output(const std::string& path);
// The names joined for a message: "png or frm".
std::string format_names();

}  // namespace batch
