// A window that shows the picture: resizable, maximisable, and switched to
// full screen and back by F11 or Alt+Enter. The picture is scaled by the
// largest whole factor that fits (see layout.h), nearest neighbour, into
// the window's own pixels; a present sends only the parts that changed since
// the last one, so a redrawn button costs as little as its own pixels.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/present_pacer.h"
#include "view/compose.h"
#include "view/help.h"
#include "view/layout.h"
#include "view/picture_frame.h"
#include "view/scaler.h"

namespace frontend {

class PictureWindow {
  public:
    // SDL's video must be started (display_available). A scale of 0: the
    // largest whole one at which the window with its frame fits the desktop.
    PictureWindow(const char* title, int scale, bool aspect_4_3);
    ~PictureWindow();
    PictureWindow(const PictureWindow&) = delete;
    PictureWindow& operator=(const PictureWindow&) = delete;

    // Opens the window at its scale, in the middle of the desktop's usable
    // area. False (with SDL's reason in SDL_GetError) when it cannot be opened.
    bool open();
    bool is_open() const { return window_ != nullptr; }
    void close();
    // The window went away with its display: it is forgotten without a call
    // on the dead connection.
    void forget();

    // The title from now on (also for a window opened later).
    void set_title(const std::string& title);

    // A resize, an exposure or a move to another display.
    void window_event(const SDL_WindowEvent& event);
    // F11 and Alt+Enter switch full screen, F1 the help and F2 the loupe;
    // true when the key was one of them (it is the window's, not the
    // program's).
    bool window_key(const SDL_KeyboardEvent& key);
    bool full_screen() const;

    // The whole window must be drawn again (it was resized or exposed).
    bool needs_redraw() const { return redraw_; }
    // Presents what differs from the frame shown last (everything after a
    // resize or an exposure), with the help and the loupe over it where they
    // are on; false when there was nothing to present. The loupe shows the
    // pixels of `screen` (composed as `frame` is, without the cursor) around
    // the picture point `pointer`.
    bool show(const view::PictureFrame& frame, const view::Screen& screen,
              view::PicturePoint pointer);
    bool help_on() const { return help_on_; }
    bool loupe_on() const { return loupe_on_; }

    // The picture pixel under a window position (a bar clamps to the edge).
    view::PicturePoint to_picture(int window_x, int window_y) const;
    // One refresh of the display the window is on.
    PresentPacer::Clock::duration refresh_period() const;

  private:
    bool take_surface();
    void present(const std::vector<view::Area>& parts);

    std::string title_;
    int scale_;
    bool aspect_4_3_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the window's, until the next resize
    SDL_Surface* canvas_ = nullptr;   // ours, when the window's pixels are another format
    view::Scaler scaler_{{}};
    std::unique_ptr<view::PictureFrame> shown_;
    bool redraw_ = true;
    bool help_on_ = false;
    bool loupe_on_ = false;
    view::HelpOverlay help_;
    view::Area loupe_shown_;
    view::PicturePoint pointer_shown_{-1, -1};
};

}  // namespace frontend
