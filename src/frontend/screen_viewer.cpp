#include "frontend/screen_viewer.h"

#include <SDL.h>

#include <cstring>
#include <memory>
#include <vector>

#include "frontend/display_loss.h"
#include "frontend/monitor.h"
#include "frontend/picture_window.h"
#include "machine/picture_name.h"
#include "view/compose.h"
#include "view/title.h"

namespace frontend {

namespace {

constexpr const char* viewer_title = "pc98vm show";
// How often the state is looked at for changes other programs made.
constexpr int look_interval_ms = 250;

// The shown bytes of the four planes and the palette registers, without a
// session's panel and outlines.
std::vector<uint8_t> screen_bytes(machine::Machine& pc98) {
    const picture::Picture shot = machine::picture_without_marks(pc98);
    std::vector<uint8_t> bytes(shot.planes.begin(), shot.planes.end());
    bytes.insert(bytes.end(), shot.palette.begin(), shot.palette.end());
    return bytes;
}

// The screen of the copied bytes; a looking program sees no panel's place.
view::Screen screen_of(const std::vector<uint8_t>& bytes) {
    view::Screen screen;
    for (int plane = 0; plane < machine::plane_count; ++plane)
        screen.planes[plane] = bytes.data() + plane * machine::plane_shown_bytes;
    screen.palette_grb = bytes.data() + machine::plane_count * machine::plane_shown_bytes;
    return screen;
}

// True when the event ends the viewer.
bool handle(const SDL_Event& event, PictureWindow& window, view::PicturePoint& pointer) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            pointer = window.to_picture(event.motion.x, event.motion.y);
            return false;
        case SDL_QUIT:
            return true;
        case SDL_WINDOWEVENT:
            window.window_event(event.window);
            return event.window.event == SDL_WINDOWEVENT_CLOSE;
        case SDL_KEYDOWN:
            if (window.window_key(event.key)) return false;
            return event.key.keysym.sym == SDLK_ESCAPE;
        case SDL_DROPFILE:
        case SDL_DROPTEXT:
            // No program runs to load what is dropped onto the viewer.
            SDL_free(event.drop.file);
            return false;
        default:
            return false;
    }
}

}  // namespace

bool view_screen(machine::Machine& pc98, std::string& why) {
    if (!display_available(why)) return false;
    const machine::Config& config = pc98.config();
    PictureWindow window(viewer_title, config.monitor_scale, config.monitor_aspect_4_3);
    window.set_title(
        view::window_title(viewer_title, machine::kept_picture_name(pc98.state()), ""));
    if (!window.open()) {
        why = SDL_GetError();
        return false;
    }
    auto frame = std::make_unique<view::PictureFrame>();
    std::vector<uint8_t> shown;
    view::PicturePoint pointer, pointer_shown{-1, -1};
    // A lost display ends the viewer too (the window watches for it).
    for (bool done = false; !done && !display_lost();) {
        std::vector<uint8_t> now = screen_bytes(pc98);
        const bool moved = pointer.x != pointer_shown.x || pointer.y != pointer_shown.y;
        if (now != shown || window.needs_redraw() || (moved && window.loupe_on())) {
            const view::Screen screen = screen_of(now);
            view::compose(screen, *frame);
            window.show(*frame, screen, pointer);
            shown = std::move(now);
            pointer_shown = pointer;
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, look_interval_ms) == 0) continue;
        done = handle(event, window, pointer);
        while (!done && SDL_PollEvent(&event) != 0)
            done = handle(event, window, pointer);
    }
    if (display_lost()) {
        window.forget();
        why = "the window was lost: " + display_loss_reason();
        return false;
    }
    window.close();
    return true;
}

}  // namespace frontend
