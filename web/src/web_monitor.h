// The monitor of the software PC-98 on the web page: the planes through the
// palette registers, the panel in its own colours (as the desktop window
// shows it), the cursor laid over them, onto the page's canvas;
// the page's pointer and key events into the machine's driver and keyboard
// buffer. Between presents the program waits in the browser (ASYNCIFY), so
// an idle page costs next to nothing.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "frontend/pointer_feed.h"
#include "frontend/present_pacer.h"
#include "machine/pc98.h"
#include "view/compose.h"
#include "view/layout.h"
#include "view/picture_frame.h"

namespace web {

class WebMonitor : public machine::Monitor {
  public:
    explicit WebMonitor(machine::Machine& machine);

    void display_on() override;
    void refresh() override;
    void pump_input(int may_wait_ms) override;

  private:
    struct ScreenKey {
        uint64_t generation = 0;
        bool cursor_shown = false;
        int cursor_x = 0;
        int cursor_y = 0;
        bool operator==(const ScreenKey&) const = default;
    };

    ScreenKey screen_key() const;
    view::Screen screen() const;
    bool present_pending() const;
    void present();
    // The loupe (F2), as the desktop window has it: the pixels around the
    // pointer at 8x, in the corner of the stage away from it.
    void present_loupe();
    void switch_loupe();
    void take_page_events();
    void keep_state();

    machine::Machine& machine_;
    std::unique_ptr<view::PictureFrame> frame_;
    std::unique_ptr<uint8_t[]> rgba_;
    frontend::PresentPacer pacer_;
    frontend::PointerFeed pointer_;
    ScreenKey shown_;
    bool on_ = false;
    bool open_in_flight_ = false;
    bool loupe_on_ = false;
    view::WindowSize stage_;
    std::vector<uint32_t> loupe_pixels_;
    std::vector<uint8_t> loupe_rgba_;
    // The state is kept in the browser's storage a while after it last
    // changed, not at every change.
    uint64_t kept_generation_ = 0;
    std::chrono::steady_clock::time_point changed_at_{};
    // The last event from the page or present onto it.
    std::chrono::steady_clock::time_point active_at_{};
};

}  // namespace web
