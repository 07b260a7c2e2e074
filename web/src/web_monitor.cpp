#include "web_monitor.h"

#include "page.h"
#include "requests.h"
#include "view/cursor_arrow.h"
#include "view/loupe.h"

namespace web {

namespace {

// How long the picture must stay as it is before the state goes into the
// browser's storage: not at every step of a drag, but soon after it, for a
// page may be closed at any time (a page that goes cannot wait for its
// storage).
constexpr auto keep_after = std::chrono::milliseconds(250);
// After this long without input or a change on the screen, a poll that finds
// nothing waits up to idle_wait_ms_long for the page's next event instead of
// the machine's offer of one retrace: the page wakes the wait at once when
// an event comes, and an idle page then wakes four times a second instead
// of sixty.
constexpr auto idle_after = std::chrono::seconds(1);
constexpr int idle_wait_ms_long = 250;

}  // namespace

WebMonitor::WebMonitor(machine::Machine& machine)
    : machine_(machine),
      frame_(std::make_unique<view::PictureFrame>()),
      rgba_(std::make_unique<uint8_t[]>(view::picture_pixels * 4)),
      pointer_(machine) {}

void WebMonitor::display_on() {
    if (on_) return;
    on_ = true;
    page_display_on();
    refresh();
}

WebMonitor::ScreenKey WebMonitor::screen_key() const {
    const machine::MouseDriver& mouse = machine_.mouse();
    return {machine_.screen_generation(), mouse.cursor_shown(), mouse.x(), mouse.y()};
}

view::Screen WebMonitor::screen() const {
    machine::Vram& vram = machine_.vram();
    view::Screen shown;
    for (int plane = 0; plane < 4; ++plane)
        shown.planes[plane] = vram.window(plane);
    shown.palette_grb = machine_.palette().bytes();
    shown.hint = &machine_.display_hint();
    return shown;
}

bool WebMonitor::present_pending() const {
    return on_ && !(screen_key() == shown_);
}

// What the program drew since the last present goes onto the canvas, at
// most once per frame of the page; the browser shows it when the program
// next returns to it. A present at a retrace edge returns at once, so that
// the flash of a command button is seen while the program waits for it.
void WebMonitor::refresh() {
    if (!present_pending() || !pacer_.ready()) return;
    present();
}

void WebMonitor::present() {
    const ScreenKey key = screen_key();
    view::compose(screen(), *frame_);
    if (key.cursor_shown) view::draw_cursor(*frame_, key.cursor_x, key.cursor_y);
    uint8_t* out = rgba_.get();
    for (const view::Pixel pixel : *frame_) {
        *out++ = static_cast<uint8_t>(pixel >> 16);
        *out++ = static_cast<uint8_t>(pixel >> 8);
        *out++ = static_cast<uint8_t>(pixel);
        *out++ = 0xff;
    }
    page_present(rgba_.get());
    if (loupe_on_) present_loupe();
    pacer_.presented();
    active_at_ = std::chrono::steady_clock::now();
    if (key.generation != shown_.generation) changed_at_ = active_at_;
    shown_ = key;
}

void WebMonitor::present_loupe() {
    const machine::MouseDriver& mouse = machine_.mouse();
    const view::PicturePoint pointer{mouse.x(), mouse.y()};
    const view::Area box = view::loupe_box(stage_, pointer);
    if (box.width <= 0 || box.height <= 0) {
        page_hide_loupe();
        return;
    }
    // Drawn into pixels of the box's own size, then put at its place.
    const size_t pixels = static_cast<size_t>(box.width) * static_cast<size_t>(box.height);
    loupe_pixels_.assign(pixels, 0);
    view::WindowPixels window{loupe_pixels_.data(), box.width, box.width, box.height};
    view::draw_loupe(screen(), pointer, {0, 0, box.width, box.height}, window);
    loupe_rgba_.resize(pixels * 4);
    uint8_t* out = loupe_rgba_.data();
    for (const uint32_t pixel : loupe_pixels_) {
        *out++ = static_cast<uint8_t>(pixel >> 16);
        *out++ = static_cast<uint8_t>(pixel >> 8);
        *out++ = static_cast<uint8_t>(pixel);
        *out++ = static_cast<uint8_t>(pixel >> 24);
    }
    page_present_loupe(loupe_rgba_.data(), box.x, box.y, box.width, box.height);
}

void WebMonitor::switch_loupe() {
    loupe_on_ = !loupe_on_;
    if (loupe_on_) {
        if (on_) present_loupe();
    } else {
        page_hide_loupe();
    }
}

// The machine offers a wait at every mouse poll that found nothing new: the
// page's events are taken then, after what was drawn is presented. The
// quick pumps in between only hand on what is queued.
void WebMonitor::pump_input(int may_wait_ms) {
    take_page_events();
    if (may_wait_ms > 0 && pointer_.queue().empty()) {
        refresh();
        keep_state();
        const auto now = std::chrono::steady_clock::now();
        const bool idle = now - active_at_ > idle_after && !present_pending();
        const int wait = frontend::idle_wait_ms(idle ? idle_wait_ms_long : may_wait_ms, false,
                                                present_pending(), pacer_.until_ready());
        page_wait(wait);
        take_page_events();
    }
    pointer_.deliver();
}

void WebMonitor::take_page_events() {
    // The program took the picture the page handed it (loaded, or refused
    // with its line) at the wait before this one.
    if (open_in_flight_ && !machine_.host_request_pending()) {
        open_in_flight_ = false;
        page_opened(true);
    }
    PageEvent event;
    while (page_take_event(event)) {
        active_at_ = std::chrono::steady_clock::now();
        switch (event.kind) {
            case PageEvent::motion:
                pointer_.queue().push_motion(event.x, event.y);
                break;
            case PageEvent::buttons:
                pointer_.queue().push_buttons(event.left != 0, event.right != 0);
                break;
            case PageEvent::key:
                machine_.input_key(static_cast<uint8_t>(event.code));
                break;
            case PageEvent::loupe:
                switch_loupe();
                break;
            case PageEvent::stage_size:
                stage_ = {event.x, event.y};
                if (loupe_on_ && on_) present_loupe();
                break;
            case PageEvent::save:
                page_saved(save_picture(machine_, event.path));
                break;
            case PageEvent::open:
                open_in_flight_ = request_open(machine_, event.path);
                if (!open_in_flight_) page_opened(false);
                break;
            default:
                break;
        }
    }
}

// The picture has stayed as it is for a while since it changed: the state
// files are written back and the page keeps them.
void WebMonitor::keep_state() {
    if (shown_.generation == kept_generation_) return;
    if (std::chrono::steady_clock::now() - changed_at_ < keep_after) return;
    kept_generation_ = shown_.generation;
    machine_.state().flush();
    page_persist();
}

}  // namespace web
