// The host's pointer into the machine, for the window and the web page alike:
// the queued motion at every pump, and a button transition only at a mouse
// poll (not at a key read), at most one a poll, so that a press and a release
// that both arrive between two polls are both seen.
#pragma once

#include <cstdint>

#include "frontend/input_queue.h"
#include "machine/pc98.h"

namespace frontend {

class PointerFeed {
  public:
    explicit PointerFeed(machine::Machine& machine) : machine_(machine) {}

    InputQueue& queue() { return queue_; }
    const InputQueue& queue() const { return queue_; }
    // Hands the queued motion, and at a mouse poll the next transition, to
    // the machine; true when a transition was handed on.
    bool deliver();
    // The poll that took the last transition.
    uint64_t transition_poll() const { return transition_poll_; }

  private:
    bool at_mouse_poll();

    machine::Machine& machine_;
    InputQueue queue_;
    // The machine's poll and key-read counts, to tell a mouse poll from a key
    // read and to hand on at most one button transition per poll.
    uint64_t key_reads_seen_ = 0;
    uint64_t transition_poll_ = UINT64_MAX;
};

}  // namespace frontend
