// The picture without the program's temporary marks. The panel, a drag
// outline, rubber lines and boxes and a selection shown inverted are drawn
// into the planes, which outlast the program; while any of them is on the
// screen the state's marks region holds a copy of the planes without them,
// so that no end of the program, not even SIGKILL, leaves them in the
// picture: the next program to take the state puts the copy back, and the
// programs that only look read the copy instead of the planes.
//
// The marks region:
//   bytes 0..3  a sequence number, odd while the region holds a whole copy
//   bytes 4..7  the pid of the program that made the copy
//   bytes 8..   the copy: the four plane windows, as the vram region holds them
// The copy is written before the number becomes odd and the marks are drawn
// after it, so a program that dies at any instant leaves either no copy (and
// no marks) or a whole one. The number changes at every copy made or
// dropped, which lets a program reading beside the session see that the
// copy or the planes changed under its read, and read again.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "machine/vram.h"

namespace machine {

constexpr uint32_t marks_header_bytes = 8;
constexpr uint32_t marks_bytes = marks_header_bytes + vram_bytes;

class CleanPicture {
  public:
    // `record`: the marks region (marks_bytes, 4-byte aligned); `planes`:
    // the vram region.
    CleanPicture(uint8_t* record, uint8_t* planes) : record_(record), planes_(planes) {}

    // A mark is about to be drawn: the first one makes the copy. Calls nest.
    void open_marks();
    // A mark was taken off: after the last one the copy is dropped. A close
    // without an open does nothing.
    void close_marks();
    // How many opens are not closed yet.
    int depth() const { return depth_; }
    // How many times the last close found the planes other than the copy:
    // a mark left in the picture.
    uint64_t marks_left() const { return marks_left_; }
    // Whether the last close compares the planes with the copy.
    void check_marks_taken_off(bool check) { check_ = check; }

    // Whether the region holds a whole copy: this program's, or one a
    // program that ended with its marks on left behind.
    bool holds_copy() const;
    // The pid of the program that made the copy.
    pid_t holder() const;
    // The planes without the marks into `out` (vram_bytes): the copy while
    // there is one, else the planes. Consistent while another process opens
    // and closes its marks meanwhile.
    void read(uint8_t* out) const;
    // The copy back into the planes, and dropped (nothing when there is none).
    void put_back();

  private:
    uint8_t* copy() const { return record_ + marks_header_bytes; }
    uint32_t sequence() const;
    void set_sequence(uint32_t value);

    uint8_t* record_;
    uint8_t* planes_;
    int depth_ = 0;
    bool check_ = false;
    uint64_t marks_left_ = 0;
};

// The line a program says when it finds the marks of a program that ended
// with them on: `taken_off` when it put the copy back, else (a program that
// only looks) that it reads the picture without them.
std::string left_marks_message(pid_t holder, bool taken_off);

}  // namespace machine
