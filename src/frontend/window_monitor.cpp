#include "frontend/window_monitor.h"

#include <csignal>
#include <cstdio>

#include "frontend/cursor_arrow.h"
#include "frontend/display_loss.h"
#include "frontend/keymap.h"
#include "machine/end_signals.h"

namespace frontend {

namespace {

constexpr const char* window_title = "smooth98";

}  // namespace

WindowMonitor::WindowMonitor(machine::Machine& machine, int scale, bool aspect_4_3)
    : machine_(machine),
      window_(window_title, scale, aspect_4_3),
      frame_(std::make_unique<PictureFrame>()) {}

WindowMonitor::~WindowMonitor() {
    window_.close();
}

void WindowMonitor::display_on() {
    if (window_.is_open() || closed_) return;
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

// The program waits (a poll, or a retrace): what it drew since the last
// present is shown now, unless a present was made less than one display
// refresh ago. A change of the machine's counters that leaves the picture
// as it was presents nothing.
void WindowMonitor::refresh() {
    notice_lost_display();
    show_notice();
    if (present_pending() && pacer_.ready()) present();
    notice_lost_display();
}

void WindowMonitor::present() {
    const ScreenKey key = screen_key();
    machine::Vram& vram = machine_.vram();
    const uint8_t* planes[4] = {vram.window(0), vram.window(1), vram.window(2), vram.window(3)};
    render_planes(planes, machine_.palette().bytes(), *frame_);
    if (key.cursor_shown) draw_cursor(*frame_, key.cursor_x, key.cursor_y);
    const auto started = PresentPacer::Clock::now();
    if (window_.show(*frame_)) {
        pacer_.presented(started);
        trace_.note("present", machine_.tally().polls);
    }
    shown_ = key;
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
        drain_events(
            idle_wait_ms(may_wait_ms, !queue_.empty(), present_pending(), pacer_.until_ready()));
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

// The machine pumps the monitor at mouse polls and at key reads; only a poll
// may take a button transition, or the program could miss a press that came
// and went between two of its polls.
bool WindowMonitor::at_mouse_poll() {
    const machine::Tally& tally = machine_.tally();
    const bool key_read = tally.key_reads != key_reads_seen_;
    key_reads_seen_ = tally.key_reads;
    return !key_read && tally.polls != transition_poll_;
}

void WindowMonitor::deliver_pointer() {
    const bool take_transition = at_mouse_poll();
    // Every button event brings the pointer's position along; where the mouse
    // is there already, handing it on would only count as a screen change and
    // spend this frame's present on a picture the press is about to change.
    auto motion = [this](int x, int y) {
        const machine::MouseDriver& mouse = machine_.mouse();
        if (x != mouse.x() || y != mouse.y()) machine_.input_pointer(x, y);
    };
    const bool took = queue_.deliver(take_transition, motion, [this](bool left, bool right) {
        machine_.input_buttons(left, right);
    });
    if (took) {
        transition_poll_ = machine_.tally().polls;
        trace_.note("transition", transition_poll_);
    }
}

void WindowMonitor::pointer_to(int window_x, int window_y) {
    const PicturePoint p = window_.to_picture(window_x, window_y);
    queue_.push_motion(p.x, p.y);
}

void WindowMonitor::button(uint8_t sdl_button, bool down) {
    if (sdl_button == SDL_BUTTON_LEFT) {
        left_down_ = down;
    } else if (sdl_button == SDL_BUTTON_RIGHT) {
        right_down_ = down;
    } else {
        return;
    }
    queue_.push_buttons(left_down_, right_down_);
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
    queue_.clear();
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
    queue_.clear();
    machine_.input_lost("the window was lost: " + display_loss_reason());
}

// The machine's latest notice stands in the title, after the program's name,
// for as long as it is to be shown; then the plain title comes back.
void WindowMonitor::show_notice() {
    const machine::HostNotice& notice = machine_.notice();
    const bool shown = machine::notice_shown_at(notice, machine::HostNotice::Clock::now());
    const uint64_t wanted = shown ? notice.number : 0;
    if (wanted == notice_in_title_) return;
    window_.set_title(shown ? std::string(window_title) + " - " + notice.text : window_title);
    notice_in_title_ = wanted;
}

void WindowMonitor::shutdown() {
    window_.close();
    closed_ = true;
}

}  // namespace frontend
