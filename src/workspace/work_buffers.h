// The five work blocks taken at start-up and their time-shared roles, undo,
// and the frame file.
#pragma once

#include <cstdint>

#include "platform/screen.h"

namespace workspace {

// A PlaneMask, laid out as a plane; a block holds two.
constexpr uint32_t mask_bytes = platform::plane_bytes;
constexpr uint32_t block_bytes = 2 * mask_bytes;

// Blocks, in allocation order. undo_block_1 == nullptr: no undo.
extern uint8_t* shade_block;
extern uint8_t* select_block;
extern uint8_t* scratch_mask;
extern uint8_t* undo_block_1;
extern uint8_t* undo_block_2;

// Roles: shade_block = shade_mask_1 | shade_mask_2 (save-under, swap temporary
// and lasso trail share shade_mask_1's memory); select_block = sel_mask | target_mask.
extern uint8_t* shade_mask_1;
extern uint8_t* shade_mask_2;
extern uint8_t* sel_mask;
extern uint8_t* target_mask;

// The selection: left, top inclusive; right, bottom exclusive.
extern int16_t sel_left;
extern int16_t sel_top;
extern int16_t sel_right;
extern int16_t sel_bottom;

// The undo copy of planes B, R, G, I: the four halves of the undo blocks,
// formed by form_undo_roles (all null without undo).
extern uint8_t* undo_planes[4];

// Forms the second halves once the blocks are allocated.
void form_main_roles();
void form_undo_roles();

// All pointers null, selection empty (does not free anything).
void reset_work_buffers();

}  // namespace workspace
