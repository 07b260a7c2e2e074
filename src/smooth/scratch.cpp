#include "smooth/scratch.h"

namespace smooth {

ScratchBuffers::ScratchBuffers() {
    scratch.target_mask = masks.data();
    scratch.scratch_mask = masks.data() + mask_bytes;
    scratch.shade_mask_1 = masks.data() + 2 * mask_bytes;
    scratch.shade_mask_2 = masks.data() + 3 * mask_bytes;
}

}  // namespace smooth
