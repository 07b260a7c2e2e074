#include "tools/batch/batch_run.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "picture/file_access.h"
#include "picture/palette_file.h"
#include "picture/palette_match.h"
#include "picture/picture.h"
#include "picture/picture_file.h"
#include "shades/default_palette.h"
#include "smooth/scratch.h"
#include "smooth/smoothing.h"
#include "tools/batch/batch_settings.h"

namespace batch {

namespace {

using Palette = std::array<uint8_t, shades::palette_bytes>;

[[noreturn]] void file_failure(const std::string& reason) {
    throw Failure(exit_file, reason);
}

// A file of at most this many bytes is read whole, once, before its kind is
// known: the picture library tells the kind from its first bytes and
// decodes the picture from them, as it does for any file's bytes. Any
// picture of the screen's size fits several times over. A larger file, and
// one that cannot be read so, goes to its kind's reader, which reads and
// refuses it as ever.
constexpr size_t read_at_once_bytes = size_t{1} << 20;

// The input and its kind, decoded in `decoded`.
PictureFile read_picture(const std::string& path, const PictureFormat*& format,
                         picture::PictureFile& decoded) {
    std::string error;
    std::vector<uint8_t> bytes;
    if (picture::read_file(path, read_at_once_bytes + 1, bytes, error) &&
        bytes.size() <= read_at_once_bytes) {
        if (!picture::decode_picture_file(path, bytes.data(), bytes.size(), decoded, error))
            file_failure(error);
        format = &format_of_kind(decoded.kind);
        return {std::move(decoded.picture), std::move(decoded.comment),
                std::move(decoded.pi_comment), decoded.two_hundred_lines};
    }
    format = &format_of_input(path);
    error.clear();
    PictureFile input;
    if (!format->read(path, input, error)) file_failure(error);
    return input;
}

// The input and its kind, its colours numbered as the --palette-from file's
// palette numbers them when that is given.
PictureFile read_input(const BatchOptions& options, const std::string& path,
                       const PictureFormat*& format, picture::PictureFile& decoded) {
    PictureFile input = read_picture(path, format, decoded);
    std::string error;
    if (options.palette_from) {
        if (!format->has_palette)
            throw Failure(exit_usage, picture::palette_from_frame_refusal(path));
        if (!picture::renumber_to_palette_of(input.picture, path, *options.palette_from, error))
            file_failure(error);
    }
    return input;
}

Palette read_palette_file(const std::string& path) {
    Palette palette{};
    std::string error;
    if (!picture::read_palette_file(path, palette, error)) file_failure(error);
    return palette;
}

// --palette, else the picture's own when its file carries one, else the
// built-in colours.
Palette palette_in_use(const BatchOptions& options, const PictureFormat& input_format,
                       const picture::Picture& input) {
    if (options.palette_file) return read_palette_file(*options.palette_file);
    Palette palette{};
    const uint8_t* source =
        input_format.has_palette ? input.palette.data() : shades::default_palette;
    std::copy(source, source + palette.size(), palette.begin());
    return palette;
}

void write_output(const std::string& path, const PictureFormat& format, const PictureFile& output) {
    std::string error;
    if (!format.write(path, output, error)) file_failure(error);
}

// The engine's working memory is taken after the decode and given back
// before the encode: the stages then take the same memory one after another
// (the heap keeps what is freed), and a single-file run faults in some forty
// pages fewer than with each stage's memory apart.
void smooth_picture(picture::Picture& picture, const smooth::Area& area,
                    const smooth::Options& engine, int repeat) {
    if (repeat <= 0) return;
    const auto scratch = std::make_unique<smooth::ScratchBuffers>();
    const smooth::Planes planes(picture.planes.data(), smooth::planes_bytes);
    for (int n = 0; n < repeat; ++n)
        smooth::smooth_planes(planes, area, engine, scratch->scratch);
}

}  // namespace

PictureSmoother::PictureSmoother() : selection_(std::make_unique<SelectedArea>()) {}

void PictureSmoother::smooth_file(const BatchOptions& options, const std::string& input,
                                  const std::string& output, const PictureFormat& output_format) {
    const PictureFormat* input_format = nullptr;
    PictureFile file = read_input(options, input, input_format, decoded_);
    const Palette palette = palette_in_use(options, *input_format, file.picture);
    const RunSettings settings = run_settings(options, palette.data(), &shade_rows_);

    selection_->select(options);
    smooth_picture(file.picture, selection_->area(), settings.engine_options(), options.repeat);

    std::copy(palette.begin(), palette.end(), file.picture.palette.begin());
    file.two_hundred_lines = options.two_hundred_lines;
    write_output(output, output_format, file);
    // The next picture is decoded into this one's memory.
    decoded_.picture.planes = std::move(file.picture.planes);
    if (options.save_settings_file) settings.save(*options.save_settings_file);
}

void run_batch(const BatchOptions& options) {
    // The settings are written after the picture: a settings file that
    // cannot be written is found before anything is.
    std::string error;
    if (options.save_settings_file && !picture::can_replace(*options.save_settings_file, error)) {
        file_failure(error);
    }
    PictureSmoother().smooth_file(options, options.input, options.output,
                                  format_of_output(options.output));
}

}  // namespace batch
