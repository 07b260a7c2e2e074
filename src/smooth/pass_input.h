// What every edge pass reads and writes: the region (target_mask), the box,
// the engine values, and the two shade masks, in which it only sets bits.
#pragma once

#include <cstdint>

#include "smooth/area.h"
#include "smooth/engine_values.h"

namespace smooth {

struct PassInput {
    const uint8_t* region = nullptr;  // target_mask
    uint8_t* shade_mask_1 = nullptr;
    uint8_t* shade_mask_2 = nullptr;
    Box box;
    EngineValues values;
};

}  // namespace smooth
