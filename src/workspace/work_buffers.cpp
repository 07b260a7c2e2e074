/*
 * Holds the block pointers, the role pointers cut from them and the selection bounds that the
 * workspace code shares. The form functions are pointer arithmetic on the blocks, so they run
 * after the blocks are assigned and again if a block pointer changes.
 */
#include "workspace/work_buffers.h"

namespace workspace {

uint8_t* shade_block = nullptr;
uint8_t* select_block = nullptr;
uint8_t* scratch_mask = nullptr;
uint8_t* undo_block_1 = nullptr;
uint8_t* undo_block_2 = nullptr;
uint8_t* shade_mask_1 = nullptr;
uint8_t* shade_mask_2 = nullptr;
uint8_t* sel_mask = nullptr;
uint8_t* target_mask = nullptr;
uint8_t* undo_planes[4] = {nullptr, nullptr, nullptr, nullptr};
int16_t sel_left = 0;
int16_t sel_top = 0;
int16_t sel_right = 0;
int16_t sel_bottom = 0;

void form_main_roles() {
    shade_mask_1 = shade_block;
    shade_mask_2 = shade_block + mask_bytes;
    sel_mask = select_block;
    target_mask = select_block + mask_bytes;
}

// Undo is all or nothing: with either block null all four planes become null, so a stale plane
// pointer can't outlast its block.
void form_undo_roles() {
    if (undo_block_1 == nullptr || undo_block_2 == nullptr) {
        for (auto& plane : undo_planes)
            plane = nullptr;
        return;
    }
    undo_planes[0] = undo_block_1;
    undo_planes[1] = undo_block_1 + mask_bytes;
    undo_planes[2] = undo_block_2;
    undo_planes[3] = undo_block_2 + mask_bytes;
}

void reset_work_buffers() {
    shade_block = nullptr;
    select_block = nullptr;
    scratch_mask = nullptr;
    undo_block_1 = nullptr;
    undo_block_2 = nullptr;
    shade_mask_1 = nullptr;
    shade_mask_2 = nullptr;
    sel_mask = nullptr;
    target_mask = nullptr;
    for (auto& plane : undo_planes)
        plane = nullptr;
    sel_left = 0;
    sel_top = 0;
    sel_right = 0;
    sel_bottom = 0;
}

}  // namespace workspace
