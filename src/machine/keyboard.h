// The keyboard buffer that DOS direct console input reads from.
#pragma once

#include <cstdint>
#include <deque>

namespace machine {

class Keyboard {
  public:
    void push(uint8_t code) { buffer_.push_back(code); }
    bool empty() const { return buffer_.empty(); }
    uint8_t pop() {
        uint8_t code = buffer_.front();
        buffer_.pop_front();
        return code;
    }
    void clear() { buffer_.clear(); }

  private:
    std::deque<uint8_t> buffer_;
};

}  // namespace machine
