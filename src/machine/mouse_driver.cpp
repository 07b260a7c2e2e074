/*
 * Answers each mouse call from state kept between calls: reset, show and hide move the counter,
 * and a status call reports the position and buttons that move_to and set_buttons last stored.
 */
#include "machine/mouse_driver.h"

#include <algorithm>

namespace machine {

namespace {

constexpr uint16_t driver_present = 0xffff;
constexpr uint16_t button_count = 2;
constexpr uint16_t word_down = 0xffff;

}  // namespace

Registers MouseDriver::call(Registers in) {
    if (!installed()) return in;
    switch (in.ax) {
        case function_reset:
            counter_ = -1;
            move_to(picture::width / 2, picture::height / 2);
            set_buttons(false, false);
            if (!reset_seen_) counter_after_first_reset_ = counter_;
            reset_seen_ = true;
            return {driver_present, button_count, in.cx, in.dx};
        case function_show:
            ++counter_;
            return in;
        case function_hide:
            --counter_;
            return in;
        case function_status:
            return status(in);
        default:
            return in;
    }
}

Registers MouseDriver::status(Registers in) {
    // Forced answers are used up in order, one per status call, and replace all four registers
    // whatever the mode.
    if (!forced_.empty()) {
        Registers answer = forced_.front();
        forced_.pop_front();
        return answer;
    }
    Registers out = in;
    out.cx = static_cast<uint16_t>(x_);
    out.dx = static_cast<uint16_t>(y_);
    if (mode_ == MouseMode::words) {
        out.ax = left_ ? word_down : 0;
        out.bx = right_ ? word_down : 0;
    } else {
        out.ax = function_status;
        // Both buttons down give 1 | 2 = 3 in BX.
        out.bx = static_cast<uint16_t>((left_ ? button_left : 0) | (right_ ? button_right : 0));
    }
    return out;
}

void MouseDriver::move_to(int x, int y) {
    // The lower bound also keeps a negative position from wrapping in the casts to uint16_t in
    // status: -5 is stored as 0.
    x_ = std::clamp(x, 0, picture::width - 1);
    y_ = std::clamp(y, 0, picture::height - 1);
}

void MouseDriver::set_buttons(bool left, bool right) {
    left_ = left;
    right_ = right;
}

}  // namespace machine
