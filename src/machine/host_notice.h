// A short line the host shows the user where the picture is: a failure the
// program reports while it goes on (a frame file or settings file that could
// not be written). The window shows the latest notice in its title for a few
// seconds; standard error gets it too, as one line.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace machine {

struct HostNotice {
    using Clock = std::chrono::steady_clock;
    std::string text;
    Clock::time_point posted;
    // Goes up with every notice; 0: none was posted.
    uint64_t number = 0;
};

// How long a window shows a notice.
constexpr std::chrono::seconds host_notice_shown_for{5};

// Whether `notice` is still to be shown at `now`.
bool notice_shown_at(const HostNotice& notice, HostNotice::Clock::time_point now);

}  // namespace machine
