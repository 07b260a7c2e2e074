#include "frontend/picture_window.h"

#include <algorithm>

#include "frontend/display_loss.h"
#include "view/frame_changes.h"
#include "view/loupe.h"

namespace frontend {

namespace {

constexpr int smallest_width = 64;
constexpr int smallest_height = 40;
// The window manager's frame before the window exists to ask it: a title bar
// and thin borders.
constexpr view::WindowSize guessed_frame = {16, 48};
// Where the desktop's usable area is not told.
constexpr int unknown_desktop_scale = 2;

// Our pixels (0xAARRGGBB) are the window's own when it has 32-bit pixels
// with red, green and blue in those bytes.
bool takes_our_pixels(const SDL_Surface* surface) {
    const SDL_PixelFormat* f = surface->format;
    return f->BytesPerPixel == 4 && f->Rmask == 0x00ff0000u && f->Gmask == 0x0000ff00u &&
           f->Bmask == 0x000000ffu;
}

view::WindowPixels pixels_of(SDL_Surface* surface) {
    return {static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h};
}

SDL_Rect rect_of(const view::Area& a) {
    return {a.x, a.y, a.width, a.height};
}

}  // namespace

PictureWindow::PictureWindow(const char* title, int scale, bool aspect_4_3)
    : title_(title),
      scale_(std::clamp(scale, 0, view::max_scale)),
      aspect_4_3_(aspect_4_3),
      shown_(std::make_unique<view::PictureFrame>()) {}

PictureWindow::~PictureWindow() {
    close();
}

namespace {

// The frame the window manager put around `window`; nothing while it does not
// tell.
view::WindowSize frame_of(SDL_Window* window) {
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return {};
    return {left + right, top + bottom};
}

}  // namespace

bool PictureWindow::open() {
    if (window_ != nullptr) return true;
    // The desktop's usable area (without its panels) on the first display.
    SDL_Rect usable{0, 0, 0, 0};
    const bool desktop_known = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0;
    const view::WindowSize desktop{usable.w, usable.h};
    int scale = scale_;
    if (scale == 0) {
        scale = desktop_known ? view::fitting_scale(desktop, guessed_frame, aspect_4_3_)
                              : unknown_desktop_scale;
    }
    // A window manager that makes it smaller than asked (a scale too large
    // for the desktop) resizes it, and the picture takes the scale that fits.
    const view::WindowSize size = view::window_size(scale, aspect_4_3_);
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (desktop_known) {
        x = usable.x + std::max((usable.w - size.width) / 2, 0);
        y = usable.y + std::max((usable.h - size.height - guessed_frame.height) / 2, 0) +
            guessed_frame.height / 2;
    }
    window_ = SDL_CreateWindow(title_.c_str(), x, y, size.width, size.height, SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) return false;
    SDL_SetWindowMinimumSize(window_, smallest_width, smallest_height);
    watch_display_loss(window_);
    // The real frame, where the window manager tells it now: a scale chosen
    // to fit that does not fit with it is made smaller.
    const view::WindowSize frame = frame_of(window_);
    if (scale_ == 0 && desktop_known && (frame.width > 0 || frame.height > 0)) {
        const int fitting = view::fitting_scale(desktop, frame, aspect_4_3_);
        if (fitting < scale) {
            const view::WindowSize smaller = view::window_size(fitting, aspect_4_3_);
            SDL_SetWindowSize(window_, smaller.width, smaller.height);
        }
    }
    if (!take_surface()) {
        close();
        return false;
    }
    return true;
}

void PictureWindow::set_title(const std::string& title) {
    if (title == title_) return;
    title_ = title;
    if (window_ != nullptr) SDL_SetWindowTitle(window_, title_.c_str());
}

void PictureWindow::close() {
    if (canvas_ != nullptr) SDL_FreeSurface(canvas_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    canvas_ = nullptr;
    surface_ = nullptr;
    window_ = nullptr;
}

void PictureWindow::forget() {
    canvas_ = nullptr;
    surface_ = nullptr;
    window_ = nullptr;
}

// The window's pixels after a resize; a new layout, and the whole window
// drawn again.
bool PictureWindow::take_surface() {
    if (canvas_ != nullptr) SDL_FreeSurface(canvas_);
    canvas_ = nullptr;
    surface_ = SDL_GetWindowSurface(window_);
    if (surface_ == nullptr) return false;
    if (!takes_our_pixels(surface_)) {
        canvas_ = SDL_CreateRGBSurfaceWithFormat(0, surface_->w, surface_->h, 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
        // Without the canvas the window's pixels are not ours to draw into:
        // the next show tries again.
        if (canvas_ == nullptr) {
            surface_ = nullptr;
            return false;
        }
    }
    scaler_ = view::Scaler(view::picture_area({surface_->w, surface_->h}, aspect_4_3_));
    redraw_ = true;
    return true;
}

void PictureWindow::window_event(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // SDL makes new pixels for the new size; the layout changes now,
            // so the pointer maps onto the picture where it will be drawn.
            take_surface();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            redraw_ = true;
            break;
        default:
            break;
    }
}

bool PictureWindow::window_key(const SDL_KeyboardEvent& key) {
    const SDL_Keycode sym = key.keysym.sym;
    const bool alt_enter =
        (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0;
    if (sym != SDLK_F11 && sym != SDLK_F1 && sym != SDLK_F2 && !alt_enter) return false;
    if (key.repeat != 0 || window_ == nullptr) return true;
    if (sym == SDLK_F1) {
        help_on_ = !help_on_;
    } else if (sym == SDLK_F2) {
        loupe_on_ = !loupe_on_;
    } else {
        SDL_SetWindowFullscreen(window_, full_screen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    // Drawn anew: an overlay switched off leaves the picture exactly as it
    // was shown without it.
    redraw_ = true;
    return true;
}

bool PictureWindow::full_screen() const {
    return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

namespace {

bool overlap(const view::Area& a, const view::Area& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

}  // namespace

bool PictureWindow::show(const view::PictureFrame& frame, const view::Screen& screen,
                         view::PicturePoint pointer) {
    if (window_ == nullptr) return false;
    if (surface_ == nullptr && !take_surface()) return false;
    SDL_Surface* target = canvas_ != nullptr ? canvas_ : surface_;
    view::WindowPixels pixels = pixels_of(target);
    const view::WindowSize size{target->w, target->h};
    const view::Area loupe = loupe_on_ ? view::loupe_box(size, pointer) : view::Area{};
    // The loupe moved to another corner: the picture under its old place is
    // drawn again with everything else.
    if (loupe_on_ && loupe != loupe_shown_) redraw_ = true;
    std::vector<view::Area> parts;
    if (redraw_) {
        scaler_.draw_all(frame, pixels);
        parts.push_back({0, 0, target->w, target->h});
    } else {
        for (const view::Area& changed : view::changed_areas(*shown_, frame)) {
            const view::Area drawn = scaler_.draw(frame, changed, pixels);
            if (drawn.width > 0 && drawn.height > 0) parts.push_back(drawn);
        }
    }
    const bool pointer_moved = pointer.x != pointer_shown_.x || pointer.y != pointer_shown_.y;
    if (parts.empty() && !(loupe_on_ && pointer_moved)) return false;
    if (help_on_) {
        const view::Area box = help_.box(size);
        if (std::any_of(parts.begin(), parts.end(),
                        [&](const view::Area& part) { return overlap(part, box); })) {
            help_.draw(box, pixels);
        }
    }
    if (loupe_on_ && loupe.width > 0) {
        view::draw_loupe(screen, pointer, loupe, pixels);
        if (!redraw_) parts.push_back(loupe);
    }
    loupe_shown_ = loupe;
    pointer_shown_ = pointer;
    *shown_ = frame;
    redraw_ = false;
    present(parts);
    return true;
}

void PictureWindow::present(const std::vector<view::Area>& parts) {
    std::vector<SDL_Rect> rects;
    for (const view::Area& part : parts) {
        SDL_Rect rect = rect_of(part);
        if (canvas_ != nullptr) SDL_BlitSurface(canvas_, &rect, surface_, &rect);
        rects.push_back(rect_of(part));
    }
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

view::PicturePoint PictureWindow::to_picture(int window_x, int window_y) const {
    if (window_ == nullptr || surface_ == nullptr) {
        return view::window_to_picture(scaler_.area(), window_x, window_y);
    }
    // Window positions are in the window's units, the layout in its pixels
    // (the same, unless the desktop scales windows).
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const int x = width > 0
                      ? static_cast<int>(static_cast<long long>(window_x) * surface_->w / width)
                      : window_x;
    const int y = height > 0
                      ? static_cast<int>(static_cast<long long>(window_y) * surface_->h / height)
                      : window_y;
    return view::window_to_picture(scaler_.area(), x, y);
}

PresentPacer::Clock::duration PictureWindow::refresh_period() const {
    SDL_DisplayMode mode;
    const int display = window_ != nullptr ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetDesktopDisplayMode(std::max(display, 0), &mode) != 0) mode.refresh_rate = 0;
    return PresentPacer::refresh_period(mode.refresh_rate);
}

}  // namespace frontend
