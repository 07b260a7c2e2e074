#include "smooth/area_mask.h"

#include <cstring>

#include "smooth/plane_mask.h"

namespace smooth {

void select_whole_mask(uint8_t* mask) {
    std::memset(mask, 0xff, mask_bytes);
}

void select_box_mask(uint8_t* mask, const Box& box) {
    std::memset(mask, 0, mask_bytes);
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x)
            set_mask_pixel(mask, x, y);
    }
}

}  // namespace smooth
