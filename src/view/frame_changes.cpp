#include "view/frame_changes.h"

#include <algorithm>
#include <cstring>

namespace view {

namespace {

// The first and one past the last column where row y differs; first ==
// last when it does not.
void row_change(const PictureFrame& before, const PictureFrame& after, int y, int& first,
                int& last) {
    const Pixel* a = before.data() + y * picture_width;
    const Pixel* b = after.data() + y * picture_width;
    first = last = 0;
    if (std::memcmp(a, b, sizeof(Pixel) * picture_width) == 0) return;
    first = 0;
    while (a[first] == b[first])
        ++first;
    last = picture_width;
    while (a[last - 1] == b[last - 1])
        --last;
}

}  // namespace

std::vector<Area> changed_areas(const PictureFrame& before, const PictureFrame& after) {
    std::vector<Area> areas;
    for (int band = 0; band < picture_height; band += change_band_rows) {
        int left = picture_width, right = 0, top = -1, bottom = 0;
        for (int y = band; y < std::min(band + change_band_rows, picture_height); ++y) {
            int first = 0, last = 0;
            row_change(before, after, y, first, last);
            if (first == last) continue;
            if (top < 0) top = y;
            bottom = y + 1;
            left = std::min(left, first);
            right = std::max(right, last);
        }
        if (top < 0) continue;
        Area area{left, top, right - left, bottom - top};
        // A band that continues the one above over the same columns joins it.
        if (!areas.empty()) {
            Area& above = areas.back();
            if (above.x == area.x && above.width == area.width &&
                above.y + above.height == area.y) {
                above.height += area.height;
                continue;
            }
        }
        areas.push_back(area);
    }
    return areas;
}

}  // namespace view
