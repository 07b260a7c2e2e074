// What kind of picture file a path or a file's first bytes are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace picture {

// Whether `path` ends in `ending`, given in lower case, in any case.
bool has_ending(const std::string& path, std::string_view ending);
// A path ending in ".png" (any case).
bool is_png_path(const std::string& path);
// The kind of picture a file is read as: by its first bytes, the PNG, MAG,
// Pi or BMP signature, whatever its name; else by its ending (".png", ".mag",
// ".pi", ".bmp"), so that the reader of that kind says what is wrong with it;
// else a frame file.
enum class PictureKind : uint8_t { frame, png, mag, pi, bmp };
PictureKind picture_kind(const std::string& path);
// The same of a file's first bytes (as many as there are, of `size`) and name.
PictureKind picture_kind_of(const std::string& name, const uint8_t* bytes, size_t size);
// How many first bytes picture_kind_of looks at, at the most.
constexpr size_t kind_bytes = 18;

}  // namespace picture
