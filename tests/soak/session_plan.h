// Random scripted sessions of smooth98 for the soak: clicks on every kind of
// button, rectangles and lassos (finished, confirmed or given up), panel
// drags to every edge and back, preset stores and recalls, frame saves and
// loads, undo, re-runs, keys, pauses; then the panel dragged to the top-left
// corner and snapped, to the bottom-right corner and snapped (the two snaps
// together show every pixel of the picture outside the panel), perhaps an
// operation left open, and an end by one of the routes below.
//
// The plan follows what decides how the program reads the script: where the
// panel is (so presses land on the buttons meant) and whether selections are
// lassos (the settings file's lasso option, the toggle, the presets).
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace soak {

enum class Route : uint8_t {
    esc,          // Esc in the event loop: status 0
    quit,         // the quit button: status 0
    used_up,      // the script ends while an operation waits for the mouse: status 3
    snap_failed,  // a snap into a missing directory: status 1
    sigterm,      // the signal while the program waits: 128 + N
    sighup,
    sigint,
};
const char* route_name(Route route);

struct Point {
    int x = 0;
    int y = 0;
};

struct SessionPlan {
    std::string script;
    Route route = Route::esc;
    int signal = 0;  // the signal the harness sends, for the signal routes
    int expected_status = 0;
    std::string open_operation;  // what is left waiting for the mouse, if anything
    Point final_position;        // where the panel is stored at the end
    bool lasso = false;          // the lasso option at the end
};

// The panel's position as the program starts on `settings` (nothing: no
// file), and whether its selections are lassos, and each preset's.
struct StartState {
    Point position;
    bool lasso = false;
    bool preset_lasso[4] = {};
};
StartState start_state(const std::vector<uint8_t>* settings);

// The names of the two snaps and the marker snap a session's script writes,
// relative to its directory.
constexpr const char* snap_top_left = "corner_a.frm";
constexpr const char* snap_bottom_right = "corner_b.frm";
constexpr const char* ready_marker = "ready.frm";

SessionPlan plan_session(std::mt19937& random, const StartState& start);

}  // namespace soak
