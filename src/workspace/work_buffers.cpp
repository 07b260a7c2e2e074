#include "workspace/work_buffers.h"

namespace workspace {

WorkBuffers work;

void form_main_roles() {
    work.shade_mask_1 = work.shade_block;
    work.shade_mask_2 = work.shade_block + mask_bytes;
    work.sel_mask = work.select_block;
    work.target_mask = work.select_block + mask_bytes;
}

void form_undo_roles() {
    if (work.undo_block_1 == nullptr || work.undo_block_2 == nullptr) {
        for (auto& plane : work.undo_planes)
            plane = nullptr;
        return;
    }
    work.undo_planes[0] = work.undo_block_1;
    work.undo_planes[1] = work.undo_block_1 + mask_bytes;
    work.undo_planes[2] = work.undo_block_2;
    work.undo_planes[3] = work.undo_block_2 + mask_bytes;
}

void reset_work_buffers() {
    work = WorkBuffers{};
}

}  // namespace workspace
