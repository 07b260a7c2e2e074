#include "workspace/work_buffers.h"

namespace workspace {

// Placeholder until the work buffers land.
uint8_t* shade_block = nullptr;
uint8_t* select_block = nullptr;
uint8_t* scratch_mask = nullptr;
uint8_t* undo_block_1 = nullptr;
uint8_t* undo_block_2 = nullptr;
uint8_t* shade_mask_1 = nullptr;
uint8_t* shade_mask_2 = nullptr;
uint8_t* sel_mask = nullptr;
uint8_t* target_mask = nullptr;
int16_t sel_left = 0;
int16_t sel_top = 0;
int16_t sel_right = 0;
int16_t sel_bottom = 0;
void form_main_roles() {}
void form_undo_roles() {}
void save_undo() {}
void swap_undo() {}
void undo_command(int16_t, int16_t) {}
void save_frame(int16_t, int16_t) {}
void load_frame(int16_t, int16_t) {}
void reset_work_buffers() {}

}  // namespace workspace
