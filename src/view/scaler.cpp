#include "view/scaler.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace view {

namespace {

constexpr Pixel bar_colour = 0xff000000u;
constexpr uint32_t whole_weight = 256;

// Nearest neighbour: window pixel i shows picture pixel i * picture / shown.
std::vector<Tap> nearest_taps(int shown_extent, int picture_extent) {
    std::vector<Tap> taps(static_cast<size_t>(std::max(shown_extent, 0)));
    for (int i = 0; i < shown_extent; ++i) {
        const int source =
            static_cast<int>(static_cast<long long>(i) * picture_extent / shown_extent);
        taps[static_cast<size_t>(i)] = {source, source, 0};
    }
    return taps;
}

// Sharp: the picture at the whole factor n at or above the shown size
// (extent Q = n * picture), sampled bilinearly at the centre of each window
// pixel, (i + 1/2) * Q / shown - 1/2 in the enlarged picture's pixels.
std::vector<Tap> sharp_taps(int shown_extent, int picture_extent) {
    std::vector<Tap> taps(static_cast<size_t>(std::max(shown_extent, 0)));
    const long long n = std::max((shown_extent + picture_extent - 1) / picture_extent, 1);
    const long long enlarged = n * picture_extent;
    const long long twice_shown = 2LL * shown_extent;
    for (int i = 0; i < shown_extent; ++i) {
        const long long position = (2LL * i + 1) * enlarged - shown_extent;  // in 1/(2 shown)
        long long q = 0;
        uint32_t weight = 0;
        if (position > 0) {
            q = position / twice_shown;
            weight = static_cast<uint32_t>(position % twice_shown * whole_weight / twice_shown);
        }
        const int first = static_cast<int>(q / n);
        const int second = static_cast<int>(std::min(q + 1, enlarged - 1) / n);
        taps[static_cast<size_t>(i)] = {first, second, first == second ? 0 : weight};
    }
    return taps;
}

// a and b mixed, b taking weight/256, each channel on its own: red and
// blue in one word, alpha and green in another.
inline Pixel mix(Pixel a, Pixel b, uint32_t weight) {
    const uint32_t keep = whole_weight - weight;
    const uint32_t red_blue =
        (((a & 0x00ff00ffu) * keep + (b & 0x00ff00ffu) * weight) >> 8) & 0x00ff00ffu;
    const uint32_t alpha_green =
        (((a >> 8) & 0x00ff00ffu) * keep + ((b >> 8) & 0x00ff00ffu) * weight) & 0xff00ff00u;
    return red_blue | alpha_green;
}

void fill_rows(WindowPixels& window, int top, int bottom, int left, int right) {
    for (int y = std::max(top, 0); y < std::min(bottom, window.height); ++y) {
        uint32_t* row = window.pixels + static_cast<std::ptrdiff_t>(y) * window.pitch;
        std::fill(row + std::max(left, 0), row + std::min(right, window.width), bar_colour);
    }
}

// A part with the picture pixels around it: at a fractional scale the
// window pixels that mix a pixel of the part with its neighbour are drawn
// from that neighbour too.
Area grown(const Area& part) {
    const int left = std::max(part.x - 1, 0);
    const int top = std::max(part.y - 1, 0);
    const int right = std::min(part.x + part.width + 1, picture_width);
    const int bottom = std::min(part.y + part.height + 1, picture_height);
    return {left, top, right - left, bottom - top};
}

}  // namespace

Scaler::Scaler(const Area& area) : area_(area), sharp_(!at_whole_scale(area) && area.width > 0) {
    columns_ =
        sharp_ ? sharp_taps(area.width, picture_width) : nearest_taps(area.width, picture_width);
    rows_ = sharp_ ? sharp_taps(area.height, picture_height)
                   : nearest_taps(area.height, picture_height);
}

void Scaler::draw_row(const Pixel* in, uint32_t* out, int left, int right) const {
    const Tap* column = columns_.data() - area_.x;
    if (!sharp_) {
        for (int x = left; x < right; ++x)
            out[x] = in[column[x].first];
        return;
    }
    for (int x = left; x < right; ++x) {
        const Tap& tap = column[x];
        out[x] = tap.weight == 0 ? in[tap.first] : mix(in[tap.first], in[tap.second], tap.weight);
    }
}

Area Scaler::draw(const PictureFrame& frame, const Area& part, WindowPixels& window) const {
    Area covered = window_part(area_, sharp_ ? grown(part) : part);
    // Only what lies inside the window is drawn (the area can be larger than
    // the window while it is being resized).
    const int left = std::max(covered.x, 0);
    const int right = std::min(covered.x + covered.width, window.width);
    const int top = std::max(covered.y, 0);
    const int bottom = std::min(covered.y + covered.height, window.height);
    if (left >= right || top >= bottom) return {};
    if (sharp_) second_row_.resize(static_cast<size_t>(window.width));
    const uint32_t* previous = nullptr;
    Tap previous_row;
    for (int y = top; y < bottom; ++y) {
        uint32_t* out = window.pixels + static_cast<std::ptrdiff_t>(y) * window.pitch;
        const Tap& row = rows_[static_cast<size_t>(y - area_.y)];
        if (previous != nullptr && row == previous_row) {
            // A picture row shown on several window rows is scaled once.
            std::memcpy(out + left, previous + left, sizeof(uint32_t) * (right - left));
            continue;
        }
        const Pixel* in = frame.data() + static_cast<std::ptrdiff_t>(row.first) * picture_width;
        draw_row(in, out, left, right);
        if (row.weight != 0) {
            // The border between two picture rows: mixed with the second.
            uint32_t* second = second_row_.data();
            draw_row(frame.data() + static_cast<std::ptrdiff_t>(row.second) * picture_width, second,
                     left, right);
            for (int x = left; x < right; ++x)
                out[x] = mix(out[x], second[x], row.weight);
        }
        previous = out;
        previous_row = row;
    }
    return {left, top, right - left, bottom - top};
}

void Scaler::draw_all(const PictureFrame& frame, WindowPixels& window) const {
    const int right = area_.x + area_.width;
    const int bottom = area_.y + area_.height;
    fill_rows(window, 0, area_.y, 0, window.width);
    fill_rows(window, bottom, window.height, 0, window.width);
    fill_rows(window, area_.y, bottom, 0, area_.x);
    fill_rows(window, area_.y, bottom, right, window.width);
    draw(frame, {0, 0, picture_width, picture_height}, window);
}

}  // namespace view
