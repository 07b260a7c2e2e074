// The page around the program (web/site/page.js): what the monitor hands to
// it and takes from it. Every call goes to the page's `smooth98Page` object.
#pragma once

#include <cstdint>
#include <string>

namespace web {

// One event the page queued: pointer motion (x, y on the picture), the
// buttons' state after a press or release, a key's code, or a request: a
// picture file to open or the picture to save, at `path` in the page's
// exchange folder; the loupe switched on or off; the stage (the part of the
// page the picture is shown in) at a new size (x, y: its width and height in
// device pixels).
struct PageEvent {
    enum Kind : int32_t {
        none = 0,
        motion = 1,
        buttons = 2,
        key = 3,
        open = 4,
        save = 5,
        loupe = 6,
        stage_size = 7
    };
    int32_t kind = none;
    int32_t x = 0;
    int32_t y = 0;
    int32_t left = 0;
    int32_t right = 0;
    int32_t code = 0;
    std::string path;
};

// The display was switched on: the page shows the canvas.
void page_display_on();
// Puts 640x400 pixels of R G B A bytes onto the canvas.
void page_present(const uint8_t* rgba);
// Puts the loupe's pixels (R G B A, width x height) at (x, y) of the stage;
// page_hide_loupe takes it away.
void page_present_loupe(const uint8_t* rgba, int x, int y, int width, int height);
void page_hide_loupe();
// The oldest queued event into `event`; false when the queue is empty.
bool page_take_event(PageEvent& event);
// Returns to the browser until the page queues an event or `ms` pass.
void page_wait(int ms);
// The outcome of a request: the picture was saved at the event's path (or
// not), the picture to open was taken by the program (or refused, with one
// line on standard error).
void page_saved(bool written);
void page_opened(bool taken);
// The program changed the picture or the state files: the page keeps them
// in the browser's storage.
void page_persist();

}  // namespace web
