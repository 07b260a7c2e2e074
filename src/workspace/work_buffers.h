// The five work blocks taken at start-up and their time-shared roles, undo,
// and the frame file.
#pragma once

#include <cstdint>

#include "platform/screen.h"

namespace workspace {

// A PlaneMask, laid out as a plane; a block holds two.
constexpr uint32_t mask_bytes = platform::plane_bytes;
constexpr uint32_t block_bytes = 2 * mask_bytes;

// The five work blocks, their roles and the selection's bounds: one value, so
// that one assignment puts them all back (reset_work_buffers).
struct WorkBuffers {
    // Blocks, in allocation order. undo_block_1 == nullptr: no undo.
    uint8_t* shade_block = nullptr;
    uint8_t* select_block = nullptr;
    uint8_t* scratch_mask = nullptr;
    uint8_t* undo_block_1 = nullptr;
    uint8_t* undo_block_2 = nullptr;

    // Roles: shade_block = shade_mask_1 | shade_mask_2 (save-under, swap
    // temporary and lasso trail share shade_mask_1's memory); select_block =
    // sel_mask | target_mask.
    uint8_t* shade_mask_1 = nullptr;
    uint8_t* shade_mask_2 = nullptr;
    uint8_t* sel_mask = nullptr;
    uint8_t* target_mask = nullptr;

    // The selection: left, top inclusive; right, bottom exclusive.
    int16_t sel_left = 0;
    int16_t sel_top = 0;
    int16_t sel_right = 0;
    int16_t sel_bottom = 0;

    // The undo copy of planes B, R, G, I: the four halves of the undo blocks,
    // formed by form_undo_roles (all null without undo).
    uint8_t* undo_planes[4] = {nullptr, nullptr, nullptr, nullptr};
};
extern WorkBuffers work;

// Forms the second halves once the blocks are allocated.
void form_main_roles();
void form_undo_roles();

// All pointers null, selection empty (does not free anything).
void reset_work_buffers();

}  // namespace workspace
