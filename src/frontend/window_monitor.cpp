#include "frontend/window_monitor.h"

#include <csignal>
#include <cstdio>

#include "frontend/display_loss.h"
#include "frontend/keymap.h"
#include "machine/end_signals.h"
#include "machine/picture_name.h"
#include "view/compose.h"
#include "view/cursor_arrow.h"
#include "view/title.h"

namespace frontend {

namespace {

constexpr const char* program_name = "smooth98";

}  // namespace

WindowMonitor::WindowMonitor(machine::Machine& machine, int scale, bool aspect_4_3)
    : machine_(machine),
      window_(program_name, scale, aspect_4_3),
      frame_(std::make_unique<view::PictureFrame>()),
      pointer_(machine) {}

WindowMonitor::~WindowMonitor() {
    window_.close();
}

void WindowMonitor::display_on() {
    if (window_.is_open() || closed_) return;
    update_title();
    if (!window_.open()) {
        // Without a window there is no mouse and no keyboard: the program
        // ends as if the window had been closed.
        std::fprintf(stderr, "smooth98: cannot open the window: %s\n", SDL_GetError());
        machine_.input_closed();
        return;
    }
    pacer_.set_period(window_.refresh_period());
    SDL_StartTextInput();
    refresh();
}

WindowMonitor::ScreenKey WindowMonitor::screen_key() {
    const machine::MouseDriver& mouse = machine_.mouse();
    return {machine_.screen_generation(), mouse.cursor_shown(), mouse.x(), mouse.y()};
}

view::Screen WindowMonitor::screen() {
    machine::Vram& vram = machine_.vram();
    view::Screen shown;
    for (int plane = 0; plane < 4; ++plane)
        shown.planes[plane] = vram.window(plane);
    shown.palette_grb = machine_.palette().bytes();
    shown.hint = &machine_.display_hint();
    shown.panel_in_hardware_colours = machine_.config().panel_in_hardware_colours;
    return shown;
}

// The program waits (a poll, or a retrace): what it drew since the last
// present is shown now, unless a present was made less than one display
// refresh ago. A change of the machine's counters that leaves the picture
// as it was presents nothing.
void WindowMonitor::refresh() {
    notice_lost_display();
    update_title();
    if (present_pending() && pacer_.ready()) present();
    notice_lost_display();
}

void WindowMonitor::present() {
    const ScreenKey key = screen_key();
    view::compose(screen(), *frame_);
    if (key.cursor_shown) view::draw_cursor(*frame_, key.cursor_x, key.cursor_y);
    const auto started = PresentPacer::Clock::now();
    if (window_.show(*frame_, screen(), {key.cursor_x, key.cursor_y})) {
        pacer_.presented(started);
        trace_.note("present", machine_.tally().polls);
    }
    shown_ = key;
}

// The title: the name of the picture file as the machine keeps it, and the
// machine's latest notice, after the program's name, for as long as it is to
// be shown. The name can change only through the state (another program on
// a shared state), so it is read again at most once a second; the title is
// made again only when the name or the notice shown changes.
void WindowMonitor::update_title() {
    const auto now = PresentPacer::Clock::now();
    bool changed = false;
    if (!name_read_ || now - name_read_at_ >= std::chrono::seconds(1)) {
        std::string name = machine::kept_picture_name(machine_.state());
        changed = !name_read_ || name != picture_name_;
        picture_name_ = std::move(name);
        name_read_ = true;
        name_read_at_ = now;
    }
    const machine::HostNotice& notice = machine_.notice();
    const bool shown = machine::notice_shown_at(notice, machine::HostNotice::Clock::now());
    const uint64_t wanted = shown ? notice.number : 0;
    if (!changed && wanted == notice_in_title_) return;
    window_.set_title(view::window_title(program_name, picture_name_, shown ? notice.text : ""));
    notice_in_title_ = wanted;
}

void WindowMonitor::pump_input(int may_wait_ms) {
    if (!window_.is_open()) {
        // No window (yet, or any more): nothing to read, and no reason to spin.
        if (may_wait_ms > 0) SDL_Delay(static_cast<Uint32>(may_wait_ms));
        return;
    }
    // The machine offers a wait at every mouse poll that found nothing new;
    // the host's events are read then (a waiting read returns as soon as one
    // is there), and the quick pumps in between only hand on what is queued.
    // What the program drew since the last poll is presented before the wait,
    // not after it; if the pacer holds it back, the wait ends when it may be
    // presented, so every change shows by the next refresh of the display.
    if (may_wait_ms > 0) {
        refresh();
        drain_events(idle_wait_ms(may_wait_ms, !pointer_.queue().empty(), present_pending(),
                                  pacer_.until_ready()));
    }
    deliver_pointer();
}

bool WindowMonitor::present_pending() {
    return window_.is_open() && (window_.needs_redraw() || !(screen_key() == shown_));
}

// Moves every waiting SDL event into the machine (keys, the close) or into
// the pointer queue; waits up to may_wait_ms for the first one. The host's
// event source is read once per call: reading it costs a few system calls
// even when nothing is there, and this runs at every idle poll.
void WindowMonitor::drain_events(int may_wait_ms) {
    if (may_wait_ms > 0) {
        SDL_WaitEventTimeout(nullptr, may_wait_ms);
    } else {
        SDL_PumpEvents();
    }
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        handle(event);
    }
    notice_lost_display();
}

void WindowMonitor::deliver_pointer() {
    if (pointer_.deliver()) trace_.note("transition", pointer_.transition_poll());
}

void WindowMonitor::pointer_to(int window_x, int window_y) {
    const view::PicturePoint p = window_.to_picture(window_x, window_y);
    pointer_.queue().push_motion(p.x, p.y);
}

void WindowMonitor::button(uint8_t sdl_button, bool down) {
    if (sdl_button == SDL_BUTTON_LEFT) {
        left_down_ = down;
    } else if (sdl_button == SDL_BUTTON_RIGHT) {
        right_down_ = down;
    } else {
        return;
    }
    pointer_.queue().push_buttons(left_down_, right_down_);
    trace_.note(down ? "press" : "release", machine_.tally().polls);
}

void WindowMonitor::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            pointer_to(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            pointer_to(event.button.x, event.button.y);
            button(event.button.button, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_KEYDOWN: {
            if (window_.window_key(event.key)) break;  // full screen on or off
            const uint8_t code = key_code(event.key.keysym.sym, event.key.keysym.mod);
            if (code != 0) machine_.input_key(code);
            break;
        }
        case SDL_TEXTINPUT: {
            const uint8_t code = text_code(event.text.text);
            if (code != 0) machine_.input_key(code);
            break;
        }
        case SDL_WINDOWEVENT:
            window_.window_event(event.window);
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
                pacer_.set_period(window_.refresh_period());
            }
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_by_user();
            break;
        case SDL_QUIT:
            closed_by_user();
            break;
        case SDL_DROPFILE:
        case SDL_DROPTEXT:
            dropped(event.drop);
            break;
        default:
            break;
    }
}

// A file dropped onto the window is a host request: the program loads it at
// its next wait. Dropped text is no file and is let go, as SDL asks, as are
// the file names once handed on.
void WindowMonitor::dropped(const SDL_DropEvent& drop) {
    if (drop.type == SDL_DROPFILE && drop.file != nullptr) {
        machine_.push_host_request(machine::open_file_request(drop.file));
    }
    SDL_free(drop.file);
}

// The machine answers Esc from now on and lets go of the buttons; what the
// pointer did before no longer matters.
void WindowMonitor::closed_by_user() {
    pointer_.queue().clear();
    machine_.input_closed();
}

// The window is gone, with its display or destroyed by another program:
// nothing is drawn on it or destroyed any more, and the program is asked to end.
void WindowMonitor::notice_lost_display() {
    if (!window_.is_open() || !display_lost()) return;
    // A write to the connection after the display went away raised SIGPIPE
    // on the way to the loss: the signal is this loss, not a request to end.
    if (machine::pending_end_signal() == SIGPIPE) machine::forget_end_signal();
    window_.forget();
    pointer_.queue().clear();
    machine_.input_lost("the window was lost: " + display_loss_reason());
}

void WindowMonitor::shutdown() {
    window_.close();
    closed_ = true;
}

}  // namespace frontend
