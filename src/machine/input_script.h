// Input scripts: one event per line, each taken by one poll of the mouse
// driver. '#' starts a comment; blank lines are skipped.
//   move X Y                      pointer to (X, Y), clamped to the screen
//   down|up left|right|both       buttons
//   click left|right|both [X Y]   move (if given), down, up: two or three polls
//   key CODE | key esc            a code 0..255 for the keyboard buffer
//   idle N                        N polls with no change
//   snap FILE                     the planes and palette to a frame file or PNG
//   drop FILE                     FILE handed to the program as a file dropped
//                                 onto the window (a host request)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace machine {

struct ScriptEvent {
    enum class Kind : uint8_t { move, press, release, key, idle, snap, drop };
    Kind kind = Kind::idle;
    int x = 0;
    int y = 0;
    bool left = false;  // press / release: the buttons it concerns
    bool right = false;
    uint8_t code = 0;
    uint32_t count = 1;  // idle: how many polls
    std::string path;    // snap, drop
    int line = 0;
};

// Throws MachineError naming `origin` and the line for a line it cannot read.
std::vector<ScriptEvent> parse_input_script(const std::string& text, const std::string& origin);

class InputScript {
  public:
    explicit InputScript(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

    // The event for this poll; nullptr once the script is used up. An idle of
    // N answers N polls.
    const ScriptEvent* next();
    bool ended() const { return position_ >= events_.size(); }

  private:
    std::vector<ScriptEvent> events_;
    size_t position_ = 0;
    uint32_t idle_done_ = 0;
};

}  // namespace machine
