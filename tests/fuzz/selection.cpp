// A lasso or a rectangle selected by any sequence of mouse events: moves,
// presses and releases of either button, pauses, and raw answers of the
// driver (any registers, so positions far off the screen), then the end of
// input, after which the machine's right-button toggles close whatever is
// open. The capture leaves the picture as it found it (every rubber line and
// outline taken off), touches nothing past the planes or the masks, keeps
// the cursor and the charger as they were; the selection's bounds lie on the
// screen with every selected pixel inside them, and a lasso's outline lies
// inside its selection.
#include <algorithm>

#include "fuzz/checks.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/program_run.h"
#include "fuzz/work_machine.h"
#include "machine/pc98.h"
#include "picture/screen_geometry.h"
#include "platform/mouse.h"
#include "selection/capture.h"
#include "selection/mask_plot.h"
#include "workspace/work_buffers.h"

namespace {

constexpr size_t record_bytes = 5;

int16_t word_at(const uint8_t* p) {
    return static_cast<int16_t>(p[0] | p[1] << 8);
}

// Plays one record of the input at every poll (before the driver answers
// it); when they are used up, asks for the end.
struct MouseEvents : machine::Monitor {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t at = 0;
    uint32_t idle = 0;

    void refresh() override {
        machine::Machine& m = machine::current();
        if (idle > 0) {
            --idle;
            return;
        }
        if (at + record_bytes > size) {
            m.request_end(0);
            return;
        }
        const uint8_t* r = data + at;
        at += record_bytes;
        const int16_t x = word_at(r + 1);
        const int16_t y = word_at(r + 3);
        machine::MouseDriver& mouse = m.mouse();
        switch (r[0] & 7) {
            case 0:
                mouse.move_to(x, y);
                break;
            case 1:
                mouse.set_buttons(true, mouse.right());
                break;
            case 2:
                mouse.set_buttons(false, mouse.right());
                break;
            case 3:
                mouse.set_buttons(mouse.left(), true);
                break;
            case 4:
                mouse.set_buttons(mouse.left(), false);
                break;
            case 5:
                idle = static_cast<uint16_t>(x) % 64;
                break;
            case 6:
                mouse.move_to(x, y);
                mouse.set_buttons(r[0] & 8 ? mouse.left() : true, r[0] & 8 ? true : mouse.right());
                break;
            default:  // a raw answer: AX, BX from the record's top bits, CX, DX as given
                mouse.force_answer({static_cast<uint16_t>(r[0] >> 3),
                                    static_cast<uint16_t>(r[0] >> 5), static_cast<uint16_t>(x),
                                    static_cast<uint16_t>(y)});
                break;
        }
    }
};

}  // namespace

namespace fuzz {

std::vector<Input> seeds() {
    auto record = [](uint8_t op, int16_t x, int16_t y) {
        return Input{op, static_cast<uint8_t>(x), static_cast<uint8_t>(x >> 8),
                     static_cast<uint8_t>(y), static_cast<uint8_t>(y >> 8)};
    };
    auto events = [&](uint8_t lasso, int16_t x, int16_t y, std::initializer_list<Input> records) {
        Input bytes = {lasso, static_cast<uint8_t>(x), static_cast<uint8_t>(x >> 8),
                       static_cast<uint8_t>(y), static_cast<uint8_t>(y >> 8)};
        for (const Input& r : records)
            bytes.insert(bytes.end(), r.begin(), r.end());
        return bytes;
    };
    const Input release = record(2, 0, 0), press = record(1, 0, 0), right = record(3, 0, 0);
    const Input right_up = record(4, 0, 0);
    return {
        // A rectangle dragged and fixed; one cancelled by the right button.
        events(0, 100, 100, {release, record(0, 200, 150), press, release}),
        events(0, 100, 100, {release, record(0, 50, 20), right, right_up}),
        // A triangle, closed and confirmed; one left open at the end of input.
        events(1, 300, 200,
               {release, record(6, 400, 200), release, record(6, 350, 300), release, right,
                right_up, press, release}),
        events(1, 300, 200, {release, record(6, 400, 250), release, record(0, 10, 10)}),
        // Every vertex on the start row; vertices off the screen by raw answers.
        events(1, 10, 50,
               {release, record(6, 100, 50), release, record(6, 200, 50), release, right}),
        events(1, 600, 390, {release, record(0x0f, 30000, -30000), record(7, -5, 900), right}),
    };
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < record_bytes) return 0;
    fuzz::boot_with_work_blocks();
    machine::Machine& m = machine::current();
    fuzz::paint_pattern(1);
    const bool lasso = (data[0] & 1) != 0;
    const int16_t x =
        static_cast<int16_t>(static_cast<uint16_t>(word_at(data + 1)) % picture::width);
    const int16_t y =
        static_cast<int16_t>(static_cast<uint16_t>(word_at(data + 3)) % picture::height);
    m.mouse().move_to(x, y);
    m.mouse().set_buttons(true, false);
    platform::mouse_state = {1, 0, x, y};
    MouseEvents events;
    events.data = data;
    events.size = size;
    events.at = record_bytes;
    m.attach_monitor(&events);
    const std::vector<uint8_t> before = fuzz::shown_planes();
    const std::vector<uint8_t> padding = fuzz::window_padding();
    const int cursor = m.mouse().counter();

    selection::capture_selection(lasso ? 1 : 0);
    m.attach_monitor(nullptr);

    FUZZ_CHECK(fuzz::shown_planes() == before);
    FUZZ_CHECK(fuzz::window_padding() == padding);
    FUZZ_CHECK(m.mouse().counter() == cursor);
    FUZZ_CHECK(m.grcg().mode() == 0);
    FUZZ_CHECK(m.tally().cursor_visible_writes == 0);
    const workspace::WorkBuffers& w = workspace::work;
    FUZZ_CHECK(w.sel_left >= 0 && w.sel_top >= 0 && w.sel_left <= w.sel_right &&
               w.sel_top <= w.sel_bottom);
    FUZZ_CHECK(w.sel_right <= picture::width && w.sel_bottom <= picture::height);
    FUZZ_CHECK(fuzz::mask_inside_box(workspace::work.sel_mask,
                                     {w.sel_left, w.sel_top, w.sel_right, w.sel_bottom}));
    if (lasso)
        FUZZ_CHECK(fuzz::mask_inside_mask(selection::outline_mask(), workspace::work.sel_mask));
    return 0;
}
