// The exit report (PC98_REPORT): what the machine saw of the program, one
// "name: value" line each, for session tests and the soak check.
//   exit_status            the status the program ended with, or "none"
//   cursor_visible_writes  plane writes made while the mouse cursor was shown
//   cursor_counter_start   the show/hide counter after the first driver reset
//   cursor_counter_end     the counter at the end
//   cursor_balanced        "yes" when start and end agree
//   grcg_mode_at_polls     the charger mode at each mouse poll: mode=count ...
//   grcg_mode_most_seen    the mode seen at most polls
//   polls, key_reads       mouse status calls and direct console reads
//   marks_balanced         "yes" when every opening of the marks was closed
//   marks_left             closings of the last mark that found the picture
//                          other than it was before the first
#include <cstdio>
#include <sstream>

#include "machine/pc98.h"
#include "picture/file_access.h"

namespace machine {

namespace {

std::string hex_byte(uint8_t value) {
    char text[3];
    std::snprintf(text, sizeof text, "%02x", value);
    return text;
}

}  // namespace

// Written as every file the programs write, so a report path that names a
// FIFO or a read-only file is refused instead of waited on or replaced.
void Machine::write_report() const {
    std::ostringstream out;
    int start = cursor_counter_at_start();
    int end = mouse_.counter();
    out << "exit_status: "
        << (tally_.exit_status ? std::to_string(*tally_.exit_status) : std::string("none")) << "\n";
    out << "cursor_visible_writes: " << tally_.cursor_visible_writes << "\n";
    out << "cursor_counter_start: " << start << "\n";
    out << "cursor_counter_end: " << end << "\n";
    out << "cursor_balanced: " << (start == end ? "yes" : "no") << "\n";
    out << "grcg_mode_at_polls:";
    uint8_t most_seen = 0;
    uint64_t most = 0;
    for (const auto& [mode, count] : tally_.grcg_mode_at_polls) {
        out << " " << hex_byte(mode) << "=" << count;
        if (count > most) {
            most = count;
            most_seen = mode;
        }
    }
    out << "\n";
    out << "grcg_mode_most_seen: " << hex_byte(most_seen) << "\n";
    out << "polls: " << tally_.polls << "\n";
    out << "key_reads: " << tally_.key_reads << "\n";
    out << "marks_balanced: " << (clean_picture_.depth() == 0 ? "yes" : "no") << "\n";
    out << "marks_left: " << clean_picture_.marks_left() << "\n";
    const std::string text = out.str();
    std::string error;
    if (!picture::write_file_replacing(config_.report_path,
                                       reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                                       error)) {
        std::fprintf(stderr, "pc98: cannot write the report %s\n", error.c_str());
    }
}

}  // namespace machine
