#include "selection/smoothing_run.h"

#include <cstring>
#include <memory>
#include <vector>

#include "model/engine_options.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/video.h"
#include "smooth/smoothing.h"
#include "workspace/undo.h"
#include "workspace/work_buffers.h"

namespace selection {

namespace {

using platform::plane_bytes;
using platform::row_bytes;

void read_planes(smooth::Planes planes) {
    for (int p = 0; p < platform::plane_count; ++p) {
        platform::read_plane_block(platform::plane_at(p), 0, smooth::plane(planes, p), plane_bytes);
    }
}

// Only the rows the run changed are written.
void write_changed_rows(smooth::Planes planes, const std::vector<uint8_t>& before) {
    for (int p = 0; p < platform::plane_count; ++p) {
        const uint8_t* now = smooth::plane(planes, p);
        const uint8_t* was = before.data() + p * plane_bytes;
        for (uint16_t row = 0; row < plane_bytes; row = static_cast<uint16_t>(row + row_bytes)) {
            if (std::memcmp(now + row, was + row, row_bytes) == 0) continue;
            platform::write_plane_block(platform::plane_at(p), row, now + row, row_bytes);
        }
    }
}

// The engine's masks are the program's work blocks.
std::unique_ptr<smooth::Scratch> work_block_scratch() {
    auto scratch = std::make_unique<smooth::Scratch>();
    scratch->target_mask = workspace::work.target_mask;
    scratch->scratch_mask = workspace::work.scratch_mask;
    scratch->shade_mask_1 = workspace::work.shade_mask_1;
    scratch->shade_mask_2 = workspace::work.shade_mask_2;
    return scratch;
}

}  // namespace

void run_smoothing() {
    const smooth::Options options = model::engine_options(model::program_settings);
    if (options.skips_everything()) return;
    platform::mouse_cursor(0);
    workspace::save_undo();
    std::vector<uint8_t> planes(smooth::planes_bytes);
    const smooth::Planes view(planes.data(), smooth::planes_bytes);
    read_planes(view);
    const std::vector<uint8_t> before = planes;
    const workspace::WorkBuffers& w = workspace::work;
    const smooth::Area area{w.sel_mask, {w.sel_left, w.sel_top, w.sel_right, w.sel_bottom}};
    smooth::smooth_planes(view, area, options, *work_block_scratch());
    write_changed_rows(view, before);
    platform::mouse_cursor(1);
}

}  // namespace selection
