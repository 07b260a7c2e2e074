// The smoothing run on any picture, any selection box and mask inside it,
// any options, targets, shade colours and weights (any 16-bit value, far
// outside 0..10 included): every pixel the passes mark lies inside the box,
// the picture changes only inside it (and, in the combined form, only at
// marked pixels), nothing past the planes or the masks is touched, the undo
// copy holds the picture from before, and the cursor and the charger are as
// they were.
#include <algorithm>
#include <cstring>

#include "fuzz/checks.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/program_run.h"
#include "fuzz/work_machine.h"
#include "machine/pc98.h"
#include "model/settings.h"
#include "panel/program_panel.h"
#include "picture/screen_geometry.h"
#include "selection/smoothing_run.h"
#include "workspace/select_area.h"
#include "workspace/work_buffers.h"

namespace {

// The input, field by field; past its end every field reads 0.
class Fields {
  public:
    Fields(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    uint16_t word() { return static_cast<uint16_t>(byte() | byte() << 8); }
    const uint8_t* rest() const { return data_ + std::min(at_, size_); }
    size_t rest_size() const { return size_ - std::min(at_, size_); }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// Any box on the screen; the top bits of the left and top words make most of
// them small (the passes cost what the box holds), some the whole screen.
fuzz::Box box_of(Fields& in) {
    const uint16_t left_word = in.word();
    const uint16_t top_word = in.word();
    const int left = (left_word & 0x3ff) % picture::width;
    const int top = (top_word & 0x1ff) % picture::height;
    const int width = 1 + (in.word() >> (left_word >> 13)) % (picture::width - left);
    const int height = 1 + (in.word() >> (top_word >> 13)) % (picture::height - top);
    return {left, top, left + width, top + height};
}

void set_options(Fields& in) {
    using namespace panel;
    using namespace model;
    const uint8_t flags = in.byte();
    const int flagged[] = {opt_per_colour,   opt_diagonal,     opt_round,        opt_no_minimum,
                           opt_skip_shade_1, opt_skip_shade_2, opt_fixed_shades, opt_multi_target};
    for (int bit = 0; bit < 8; ++bit)
        program_settings.options[flagged[bit]] = static_cast<uint8_t>(flags >> bit & 1);
    const uint16_t targets = in.word();
    for (int c = 0; c < 16; ++c)
        program_settings.options[target_colours + c] = static_cast<uint8_t>(targets >> c & 1);
    for (int g = 1; g < counter_count; ++g)
        program_settings.counters[g] = static_cast<int16_t>(in.word());
    for (int i = 0; i < colour_row_length; ++i)
        program_settings.shade_1[i] = in.byte();
    for (int i = 0; i < colour_row_length; ++i)
        program_settings.shade_2[i] = in.byte();
}

// The whole box, or the box with every pixel whose mask byte bit is clear
// taken out.
void select(const fuzz::Box& box, uint8_t mask_seed) {
    workspace::select_rectangle(static_cast<int16_t>(box.left), static_cast<int16_t>(box.top),
                                static_cast<int16_t>(box.right - box.left),
                                static_cast<int16_t>(box.bottom - box.top));
    if (mask_seed == 0) return;
    for (uint32_t k = 0; k < workspace::mask_bytes; ++k)
        workspace::work.sel_mask[k] &= static_cast<uint8_t>(k * mask_seed ^ (k >> 3));
}

}  // namespace

namespace fuzz {

std::vector<Input> seeds() {
    auto input = [](uint16_t left, uint16_t top, uint16_t width, uint16_t height, uint8_t flags,
                    uint16_t targets, int16_t w1, int16_t w2, int16_t w3, uint8_t shade_1,
                    uint8_t shade_2, uint8_t mask, const Input& pixels) {
        Input bytes;
        for (uint16_t word :
             {left, top, static_cast<uint16_t>(width - 1), static_cast<uint16_t>(height - 1)}) {
            bytes.push_back(static_cast<uint8_t>(word));
            bytes.push_back(static_cast<uint8_t>(word >> 8));
        }
        bytes.push_back(flags);
        bytes.push_back(static_cast<uint8_t>(targets));
        bytes.push_back(static_cast<uint8_t>(targets >> 8));
        for (int16_t w : {w1, w2, w3}) {
            bytes.push_back(static_cast<uint8_t>(w));
            bytes.push_back(static_cast<uint8_t>(w >> 8));
        }
        bytes.insert(bytes.end(), 16, shade_1);
        bytes.insert(bytes.end(), 16, shade_2);
        bytes.push_back(mask);
        bytes.insert(bytes.end(), pixels.begin(), pixels.end());
        return bytes;
    };
    // A white staircase on black, two pixels a byte, rows of 32 pixels.
    Input stairs;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; x += 2)
            stairs.push_back(x < y ? 0xff : 0x00);
    }
    constexpr uint16_t white = 1 << 15;
    return {
        input(100, 100, 32, 32, 0b00001110, white, 3, 2, 4, 7, 8, 0, stairs),
        input(100, 100, 32, 32, 0b00001111, white, 3, 2, 4, 7, 8, 0, stairs),
        input(0, 0, 640, 400, 0b00000110, white | 1, 10, 10, 10, 7, 8, 0, stairs),
        input(600, 380, 40, 20, 0b00000010, white, -32768, 32767, -1, 0xff, 0x10, 0x5a, stairs),
        input(5, 7, 13, 3, 0b00110000, 0xffff, 0, 0, 0, 3, 4, 0, {0x12, 0x34, 0x56}),
        input(0, 399, 640, 1, 0b00000000, 0x00ff, 3, 0, 4, 7, 8, 0x33, stairs),
    };
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::boot_with_work_blocks();
    Fields in(data, size);
    const fuzz::Box box = box_of(in);
    set_options(in);
    const uint8_t mask_seed = in.byte();
    fuzz::paint_pattern(0);
    fuzz::paint_pixels(box, in.rest(), in.rest_size());
    select(box, mask_seed);
    const std::vector<uint8_t> before = fuzz::shown_planes();
    const std::vector<uint8_t> padding = fuzz::window_padding();
    machine::Machine& m = machine::current();
    const int cursor = m.mouse().counter();

    selection::run_smoothing();

    const std::vector<uint8_t> after = fuzz::shown_planes();
    FUZZ_CHECK(fuzz::mask_inside_box(workspace::work.shade_mask_1, box));
    FUZZ_CHECK(fuzz::mask_inside_box(workspace::work.shade_mask_2, box));
    FUZZ_CHECK(fuzz::same_outside(before, after, box));
    if (model::program_settings.options[model::opt_per_colour] == 0) {
        FUZZ_CHECK(fuzz::changes_inside_masks(before, after, workspace::work.shade_mask_1,
                                              workspace::work.shade_mask_2));
    }
    FUZZ_CHECK(fuzz::window_padding() == padding);
    const bool ran = !(model::program_settings.options[model::opt_skip_shade_1] != 0 &&
                       model::program_settings.options[model::opt_skip_shade_2] != 0);
    for (int p = 0; ran && p < picture::plane_count; ++p) {
        FUZZ_CHECK(std::equal(workspace::work.undo_planes[p],
                              workspace::work.undo_planes[p] + picture::plane_bytes,
                              before.begin() + p * picture::plane_bytes));
    }
    FUZZ_CHECK(m.mouse().counter() == cursor);
    FUZZ_CHECK(m.grcg().mode() == 0);
    FUZZ_CHECK(m.tally().cursor_visible_writes == 0);
    return 0;
}
