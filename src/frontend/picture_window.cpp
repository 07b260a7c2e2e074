#include "frontend/picture_window.h"

#include <algorithm>

#include "frontend/display_loss.h"
#include "frontend/frame_changes.h"

namespace frontend {

namespace {

constexpr int smallest_width = 64;
constexpr int smallest_height = 40;

// Our pixels (0xAARRGGBB) are the window's own when it has 32-bit pixels
// with red, green and blue in those bytes.
bool takes_our_pixels(const SDL_Surface* surface) {
    const SDL_PixelFormat* f = surface->format;
    return f->BytesPerPixel == 4 && f->Rmask == 0x00ff0000u && f->Gmask == 0x0000ff00u &&
           f->Bmask == 0x000000ffu;
}

WindowPixels pixels_of(SDL_Surface* surface) {
    return {static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h};
}

SDL_Rect rect_of(const Area& a) {
    return {a.x, a.y, a.width, a.height};
}

}  // namespace

PictureWindow::PictureWindow(const char* title, int scale, bool aspect_4_3)
    : title_(title),
      scale_(std::clamp(scale, 1, max_scale)),
      aspect_4_3_(aspect_4_3),
      shown_(std::make_unique<PictureFrame>()) {}

PictureWindow::~PictureWindow() {
    close();
}

bool PictureWindow::open() {
    if (window_ != nullptr) return true;
    // A window manager that makes it smaller than asked (a scale too large
    // for the desktop) resizes it, and the picture takes the scale that fits.
    const WindowSize size = window_size(scale_, aspect_4_3_);
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               size.width, size.height, SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) return false;
    SDL_SetWindowMinimumSize(window_, smallest_width, smallest_height);
    watch_display_loss(window_);
    if (!take_surface()) {
        close();
        return false;
    }
    return true;
}

void PictureWindow::set_title(const std::string& title) {
    title_ = title;
    if (window_) SDL_SetWindowTitle(window_, title_.c_str());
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
    scaler_ = Scaler(picture_area({surface_->w, surface_->h}, aspect_4_3_));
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
    const bool alt_enter = (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) &&
                           (key.keysym.mod & KMOD_ALT) != 0;
    if (key.keysym.sym != SDLK_F11 && !alt_enter) return false;
    if (key.repeat == 0 && window_ != nullptr) {
        SDL_SetWindowFullscreen(window_, full_screen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        redraw_ = true;
    }
    return true;
}

bool PictureWindow::full_screen() const {
    return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool PictureWindow::show(const PictureFrame& frame) {
    if (window_ == nullptr) return false;
    if (surface_ == nullptr && !take_surface()) return false;
    SDL_Surface* target = canvas_ != nullptr ? canvas_ : surface_;
    WindowPixels pixels = pixels_of(target);
    std::vector<Area> parts;
    if (redraw_) {
        scaler_.draw_all(frame, pixels);
        parts.push_back({0, 0, target->w, target->h});
    } else {
        for (const Area& changed : changed_areas(*shown_, frame)) {
            const Area drawn = scaler_.draw(frame, changed, pixels);
            if (drawn.width > 0 && drawn.height > 0) parts.push_back(drawn);
        }
        if (parts.empty()) return false;
    }
    *shown_ = frame;
    redraw_ = false;
    present(parts);
    return true;
}

void PictureWindow::present(const std::vector<Area>& parts) {
    std::vector<SDL_Rect> rects;
    for (const Area& part : parts) {
        SDL_Rect rect = rect_of(part);
        if (canvas_ != nullptr) SDL_BlitSurface(canvas_, &rect, surface_, &rect);
        rects.push_back(rect_of(part));
    }
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

PicturePoint PictureWindow::to_picture(int window_x, int window_y) const {
    if (window_ == nullptr || surface_ == nullptr) {
        return window_to_picture(scaler_.area(), window_x, window_y);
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
    return window_to_picture(scaler_.area(), x, y);
}

PresentPacer::Clock::duration PictureWindow::refresh_period() const {
    SDL_DisplayMode mode;
    const int display = window_ != nullptr ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetDesktopDisplayMode(std::max(display, 0), &mode) != 0) mode.refresh_rate = 0;
    return PresentPacer::refresh_period(mode.refresh_rate);
}

}  // namespace frontend
