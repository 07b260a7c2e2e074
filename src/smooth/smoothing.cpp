#include "smooth/smoothing.h"

#include <cstring>

#include "smooth/colour_masks.h"
#include "smooth/engine_values.h"
#include "smooth/word_passes.h"

namespace smooth {

namespace {

struct Run {
    Planes planes;
    const Area& area;
    const Options& options;
    Scratch& scratch;
    EngineValues values;

    void clear_shade_masks() {
        std::memset(scratch.shade_mask_1, 0, mask_bytes);
        std::memset(scratch.shade_mask_2, 0, mask_bytes);
        scratch.passes.marked.clear();
    }
    const MaskWords& marked() const { return scratch.passes.marked; }

    void mark_steps() {
        const PassInput in{scratch.target_mask, scratch.shade_mask_1, scratch.shade_mask_2,
                           area.box, values};
        word_edge_passes(in, options.diagonal, scratch.passes);
    }

    // The pixels of level 2 that are not level 1, so that the second painting
    // looks up the colour each pixel had before the run. An exclusive-or of
    // the masks would do the same only while level 1 lies inside level 2; with
    // L1 > L2 (weights such as 3, 0, 4 with rounding) it would paint a level-1
    // pixel a second time.
    void keep_rest_of_level_2() {
        and_not_mask(scratch.shade_mask_2, scratch.shade_mask_1, marked());
    }

    void combined() {
        values.level1_min = static_cast<int16_t>(values.round_term * values.min_term);
        const bool any_region =
            collect_selected_colours(planes, options.targets, area.mask, scratch.target_mask);
        if (options.targets == 0) return;
        clear_shade_masks();
        // A region without a pixel has no step to mark.
        if (!any_region) return;
        mark_steps();

        if (options.skip_shade_1) {
            paint_with_row(scratch.shade_mask_1, options.shade_row_2);
            return;
        }
        paint_with_row(scratch.shade_mask_1, options.shade_row_1);
        if (options.skip_shade_2) return;
        keep_rest_of_level_2();
        paint_with_row(scratch.shade_mask_2, options.shade_row_2);
    }

    // The marked pixels inside the area.
    void paint_with_row(const uint8_t* mask, const uint8_t (&row)[16]) {
        paint_mapped(planes, mask, area.mask, row, marked());
    }

    void per_colour() {
        values.level1_min = static_cast<int16_t>((options.round ? 0 : 1) * values.min_term);
        if (collect_target_colours(planes, options.targets, scratch.scratch_mask) == 0) return;
        for (int i = 0; i < 16; ++i) {
            if (options.is_target(i)) continue;
            read_colour_mask(planes, static_cast<uint8_t>(i), scratch.target_mask);
            and_not_mask(scratch.target_mask, scratch.scratch_mask);
            clear_shade_masks();
            mark_steps();

            const uint8_t row_1_colour = options.shade_row_1[i];
            const uint8_t row_2_colour = options.shade_row_2[i];
            if (options.skip_shade_2) {
                paint_level(scratch.shade_mask_1, row_1_colour);
                continue;
            }
            paint_level(scratch.shade_mask_1, row_2_colour);
            if (options.skip_shade_1) continue;
            keep_rest_of_level_2();
            paint_level(scratch.shade_mask_2, row_1_colour);
        }
    }

    // Only pixels that had a target colour at the start, inside the area.
    void paint_level(const uint8_t* mask, uint8_t colour) {
        paint_in_colour(planes, mask, area.mask, scratch.scratch_mask, colour, marked());
    }
};

}  // namespace

void smooth_planes(Planes planes, const Area& area, const Options& options, Scratch& scratch) {
    if (options.skips_everything()) return;
    Run run{planes, area, options, scratch, engine_values(options)};
    if (options.per_colour) {
        run.per_colour();
    } else {
        run.combined();
    }
}

}  // namespace smooth
