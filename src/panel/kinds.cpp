// The handlers of the button kinds: what a dispatched press does before the
// record's own action.
#include "panel/kinds.h"

#include "model/settings.h"
#include "panel/current_panel.h"
#include "panel/event_loop.h"
#include "panel/group_run.h"
#include "panel/render.h"
#include "platform/mouse.h"
#include "platform/video.h"

namespace panel {

namespace {

constexpr int16_t flash_retraces = 5;

// The table as the program starts with it; tests may replace entries.
constexpr ButtonHandler start_handlers[kind_count] = {
    kind_none, kind_quit, kind_subpanel, kind_command, kind_toggle, kind_radio,
    nullptr,   nullptr,   nullptr,       nullptr,      kind_number, kind_number,
};

bool is_option(int g) {
    return 0 <= g && g < model::option_count;
}
bool is_counter(int g) {
    return 0 <= g && g < model::counter_count;
}

// The power of ten of the digit cell under the mouse: 1 for the rightmost cell.
int16_t digit_step(int16_t cells_from_right) {
    uint16_t step = 1;
    for (int16_t d = cells_from_right; d > 1; --d)
        step = static_cast<uint16_t>(step * 10);
    return static_cast<int16_t>(step);
}

}  // namespace

ButtonHandler kind_handlers[kind_count] = {
    kind_none, kind_quit, kind_subpanel, kind_command, kind_toggle, kind_radio,
    nullptr,   nullptr,   nullptr,       nullptr,      kind_number, kind_number,
};

ButtonHandler handler_of_kind(uint16_t kind) {
    return kind < kind_count ? kind_handlers[kind] : nullptr;
}

void reset_kind_handlers() {
    for (int k = 0; k < kind_count; ++k)
        kind_handlers[k] = start_handlers[k];
}

void kind_none(int16_t, int16_t) {}

void kind_command(int16_t n, int16_t) {
    flash_button(n, 1);
    platform::wait_vsync(flash_retraces);
    flash_button(n, 0);
}

void kind_quit(int16_t n, int16_t bits) {
    kind_command(n, bits);
    panel_running = 0;
}

void kind_subpanel(int16_t n, int16_t) {
    Panel sub = current_panel[n].sub_panel;
    if (sub == nullptr) {
        // The record designates no Panel; its action field is still not called.
        panel_handled = 1;
        return;
    }
    open_panel(sub);
}

void kind_toggle(int16_t n, int16_t) {
    Button& b = current_panel[n];
    const int g = b.group;
    if (!is_option(g)) return;
    const uint8_t old = g != 0 ? model::program_settings.options[g] : (b.state & state_on);
    // A damaged value other than 0 or 1 counts as on, so only the on bit of
    // the record ever changes.
    model::program_settings.options[g] = old == 0 ? 1 : 0;
    b.state = static_cast<uint8_t>((b.state & ~state_on) | model::program_settings.options[g]);
    flash_button(n, model::program_settings.options[g]);
}

void kind_radio(int16_t n, int16_t) {
    Button& b = current_panel[n];
    const int8_t g = b.group;
    if (!is_option(g)) return;
    const int16_t first = run_start(n);
    const int16_t position = static_cast<int16_t>(n - first);
    if (position == model::program_settings.options[g]) return;
    // A selection outside the run (a damaged settings value) has no member to
    // switch off: records past the run are never touched.
    if (model::program_settings.options[g] < run_length(first)) {
        const int16_t previous = static_cast<int16_t>(first + model::program_settings.options[g]);
        current_panel[previous].state &= static_cast<uint8_t>(~state_on);
        flash_button(previous, 0);
    }
    model::program_settings.options[g] = static_cast<uint8_t>(position);
    b.state |= state_on;
    flash_button(n, 1);
}

void kind_number(int16_t n, int16_t bits) {
    const Button& b = current_panel[n];
    if (!is_counter(b.group)) return;
    const int16_t rel = static_cast<int16_t>(platform::mouse_state.x - b.x - current_panel[0].x);
    const int16_t cell = b.kind == kind_large_number_button ? 16 : 8;
    const int16_t step = digit_step(static_cast<int16_t>(b.width / cell - rel / cell));
    int16_t& counter = model::program_settings.counters[b.group];
    if ((bits & 1) != 0) {
        counter = static_cast<int16_t>(counter + step);
    } else {
        counter = static_cast<int16_t>(counter - step);
    }
    redraw_button(n);
}

}  // namespace panel
