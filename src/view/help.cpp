#include "view/help.h"

#include <png.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "view/help_picture.h"

namespace view {

namespace {

constexpr int help_margin = 16;

HelpPicture decode_help() {
    HelpPicture picture;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, help_picture_png, help_picture_png_bytes) == 0)
        return {};
    // B G R A bytes: 0xAARRGGBB words on a little-endian host.
    image.format = PNG_FORMAT_BGRA;
    std::vector<Pixel> pixels(static_cast<size_t>(image.width) * image.height);
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return {};
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels = std::move(pixels);
    return picture;
}

// The picture at width x height, each pixel the mean of the picture's pixels
// under it (a smaller picture stays readable), or as it is at its own size.
std::vector<Pixel> resized(const HelpPicture& picture, int width, int height) {
    std::vector<Pixel> out(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const int top = y * picture.height / height;
        const int bottom = std::max((y + 1) * picture.height / height, top + 1);
        for (int x = 0; x < width; ++x) {
            const int left = x * picture.width / width;
            const int right = std::max((x + 1) * picture.width / width, left + 1);
            uint32_t sum[3] = {};
            for (int sy = top; sy < bottom; ++sy) {
                for (int sx = left; sx < right; ++sx) {
                    const Pixel p = picture.pixels[static_cast<size_t>(sy * picture.width + sx)];
                    sum[0] += p >> 16 & 0xff;
                    sum[1] += p >> 8 & 0xff;
                    sum[2] += p & 0xff;
                }
            }
            const auto count = static_cast<uint32_t>((bottom - top) * (right - left));
            out[static_cast<size_t>(y * width + x)] =
                0xff000000u | (sum[0] / count) << 16 | (sum[1] / count) << 8 | sum[2] / count;
        }
    }
    return out;
}

}  // namespace

const HelpPicture& help_picture() {
    static const HelpPicture picture = decode_help();
    return picture;
}

Area HelpOverlay::box(WindowSize size) const {
    const HelpPicture& picture = help_picture();
    if (picture.width == 0) return {};
    const int room_width = size.width - 2 * help_margin;
    const int room_height = size.height - 2 * help_margin;
    if (room_width <= 0 || room_height <= 0) return {};
    int width = picture.width, height = picture.height;
    if (width > room_width || height > room_height) {
        // As wide as the room, or as high, keeping the shape.
        const bool wide = static_cast<long long>(room_width) * picture.height <=
                          static_cast<long long>(room_height) * picture.width;
        width = wide ? room_width
                     : static_cast<int>(static_cast<long long>(room_height) * picture.width /
                                        picture.height);
        height = wide ? static_cast<int>(static_cast<long long>(room_width) * picture.height /
                                         picture.width)
                      : room_height;
    }
    if (width <= 0 || height <= 0) return {};
    return {(size.width - width) / 2, (size.height - height) / 2, width, height};
}

void HelpOverlay::draw(const Area& box, WindowPixels& window) {
    const HelpPicture& picture = help_picture();
    if (picture.width == 0 || box.width <= 0 || box.height <= 0) return;
    if (box.width != shown_width_ || box.height != shown_height_) {
        shown_ = box.width == picture.width && box.height == picture.height
                     ? picture.pixels
                     : resized(picture, box.width, box.height);
        shown_width_ = box.width;
        shown_height_ = box.height;
    }
    const int left = std::max(box.x, 0);
    const int right = std::min(box.x + box.width, window.width);
    if (left >= right) return;
    for (int y = std::max(box.y, 0); y < std::min(box.y + box.height, window.height); ++y) {
        const Pixel* in = shown_.data() + static_cast<std::ptrdiff_t>(y - box.y) * box.width;
        uint32_t* out = window.pixels + static_cast<std::ptrdiff_t>(y) * window.pitch;
        std::memcpy(out + left, in + (left - box.x), sizeof(Pixel) * (right - left));
    }
}

}  // namespace view
