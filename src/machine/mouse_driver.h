// The resident mouse driver, interrupt 33h functions 0..3.
//   0 reset: AX = FFFFh, BX = 2 buttons; pointer to (320, 200), no button
//     down, cursor hidden (counter -1).
//   1 show / 2 hide: the counter goes up / down by one; the cursor is shown
//     while it is >= 0. The counter is not clamped, so an extra show stays
//     visible in it and unbalanced calls show in the report.
//   3 status: CX, DX the position; the buttons either as a bit mask in BX with
//     AX left at 3 (bits) or as 0 / FFFFh in AX (left) and BX (right) (words).
// With no driver installed every call leaves the registers as they were,
// reset included, so AX = 0 comes back from function 0.
#pragma once

#include <cstdint>
#include <deque>

#include "machine/machine.h"
#include "picture/screen_geometry.h"

namespace machine {

struct Registers {
    uint16_t ax = 0;
    uint16_t bx = 0;
    uint16_t cx = 0;
    uint16_t dx = 0;
};

class MouseDriver {
  public:
    static constexpr uint16_t function_reset = 0;
    static constexpr uint16_t function_show = 1;
    static constexpr uint16_t function_hide = 2;
    static constexpr uint16_t function_status = 3;
    static constexpr uint16_t button_left = 0x01;
    static constexpr uint16_t button_right = 0x02;

    explicit MouseDriver(MouseMode mode) : mode_(mode) {}

    Registers call(Registers in);

    bool installed() const { return mode_ != MouseMode::none; }
    MouseMode mode() const { return mode_; }
    bool cursor_shown() const { return installed() && counter_ >= 0; }
    int counter() const { return counter_; }
    bool was_reset() const { return reset_seen_; }
    int counter_after_first_reset() const { return counter_after_first_reset_; }

    // The state the input source (script or monitor) moves.
    int x() const { return x_; }
    int y() const { return y_; }
    bool left() const { return left_; }
    bool right() const { return right_; }
    void move_to(int x, int y);
    void set_buttons(bool left, bool right);

    // Tests: the next status calls answer these registers instead.
    void force_answer(Registers answer) { forced_.push_back(answer); }

  private:
    Registers status(Registers in);

    MouseMode mode_;
    int counter_ = -1;
    bool reset_seen_ = false;
    int counter_after_first_reset_ = -1;
    int x_ = picture::width / 2;
    int y_ = picture::height / 2;
    bool left_ = false;
    bool right_ = false;
    std::deque<Registers> forced_;
};

}  // namespace machine
