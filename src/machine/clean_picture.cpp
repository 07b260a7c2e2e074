#include "machine/clean_picture.h"

#include <unistd.h>

#include <atomic>
#include <cstring>

namespace machine {

namespace {

// A read that keeps finding the copy or the planes changed under it is given
// up after this many tries, with what the last one read. A session makes or
// drops its copy a few times a command, so a second try is already rare.
constexpr int most_read_tries = 1000;

bool is_odd(uint32_t value) {
    return (value & 1) != 0;
}

}  // namespace

uint32_t CleanPicture::sequence() const {
    return std::atomic_ref<uint32_t>(*reinterpret_cast<uint32_t*>(record_))
        .load(std::memory_order_acquire);
}

// Release: what was written before (the copy, or the planes with the marks
// taken off) is in place before the new number can be seen.
void CleanPicture::set_sequence(uint32_t value) {
    std::atomic_ref<uint32_t>(*reinterpret_cast<uint32_t*>(record_))
        .store(value, std::memory_order_release);
}

void CleanPicture::open_marks() {
    if (depth_++ > 0) return;
    uint32_t number = sequence();
    // A copy nobody took back (the state was not taken since it was left):
    // the planes are what counts now.
    if (is_odd(number)) set_sequence(++number);
    std::memcpy(copy(), planes_, vram_bytes);
    const uint32_t pid = static_cast<uint32_t>(getpid());
    std::memcpy(record_ + 4, &pid, sizeof pid);
    set_sequence(number + 1);
    // The marks drawn from here on come after the number in every other view.
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

void CleanPicture::close_marks() {
    if (depth_ == 0) return;
    if (--depth_ > 0) return;
    if (check_ && std::memcmp(copy(), planes_, vram_bytes) != 0) ++marks_left_;
    const uint32_t number = sequence();
    if (is_odd(number)) set_sequence(number + 1);
}

bool CleanPicture::holds_copy() const {
    return is_odd(sequence());
}

pid_t CleanPicture::holder() const {
    uint32_t pid = 0;
    std::memcpy(&pid, record_ + 4, sizeof pid);
    return static_cast<pid_t>(pid);
}

// The number read before and after the bytes: when it is the same, the copy
// was not remade meanwhile, and no mark was drawn into planes read without one.
void CleanPicture::read(uint8_t* out) const {
    for (int tries = 0; tries < most_read_tries; ++tries) {
        const uint32_t before = sequence();
        std::memcpy(out, is_odd(before) ? copy() : planes_, vram_bytes);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (sequence() == before) return;
    }
}

void CleanPicture::put_back() {
    const uint32_t number = sequence();
    if (!is_odd(number)) return;
    std::memcpy(planes_, copy(), vram_bytes);
    set_sequence(number + 1);
    depth_ = 0;
}

std::string left_marks_message(pid_t holder, bool taken_off) {
    const std::string marks = "the panel and outlines that smooth98 (pid " +
                              std::to_string(holder) + ") left in the picture when it ended are ";
    return marks + (taken_off ? "taken off"
                              : "left out (the next program to change the state takes them off)");
}

}  // namespace machine
