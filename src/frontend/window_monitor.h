// The monitor of the software PC-98 as an SDL2 window: it shows the planes
// through the palette registers with the cursor laid over them, and feeds the
// host's mouse and keyboard into the machine's driver and keyboard buffer.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "frontend/monitor_trace.h"
#include "frontend/picture_window.h"
#include "frontend/pointer_feed.h"
#include "frontend/present_pacer.h"
#include "machine/pc98.h"
#include "view/compose.h"
#include "view/picture_frame.h"

namespace frontend {

class WindowMonitor : public machine::Monitor {
  public:
    // SDL's video is started already (make_monitor checks that a display exists).
    WindowMonitor(machine::Machine& machine, int scale, bool aspect_4_3);
    ~WindowMonitor() override;
    WindowMonitor(const WindowMonitor&) = delete;
    WindowMonitor& operator=(const WindowMonitor&) = delete;

    // The window opens when the program switches the display on.
    void display_on() override;
    void refresh() override;
    void pump_input(int may_wait_ms) override;
    void shutdown() override;

  private:
    struct ScreenKey {
        uint64_t generation = 0;
        bool cursor_shown = false;
        int cursor_x = 0;
        int cursor_y = 0;
        bool operator==(const ScreenKey&) const = default;
    };

    ScreenKey screen_key();
    // What the machine holds, for the picture to be composed from.
    view::Screen screen();
    // The planes, palette or cursor changed since the last present, or the
    // window must be drawn again.
    bool present_pending();
    void handle(const SDL_Event& event);
    void drain_events(int may_wait_ms);
    void deliver_pointer();
    void pointer_to(int window_x, int window_y);
    void button(uint8_t sdl_button, bool down);
    void dropped(const SDL_DropEvent& drop);
    void closed_by_user();
    void notice_lost_display();
    // Renders the planes, palette and cursor and shows them.
    void present();
    void update_title();

    machine::Machine& machine_;
    PictureWindow window_;
    std::unique_ptr<view::PictureFrame> frame_;
    PresentPacer pacer_;
    PointerFeed pointer_;
    MonitorTrace trace_;
    ScreenKey shown_;
    bool left_down_ = false;
    bool right_down_ = false;
    bool closed_ = false;
    // What the title shows: the picture file's name (read at name_read_at_)
    // and the machine's notice of that number (0: none).
    std::string picture_name_;
    bool name_read_ = false;
    PresentPacer::Clock::time_point name_read_at_{};
    uint64_t notice_in_title_ = 0;
};

}  // namespace frontend
