#include "machine/input_script.h"

#include <charconv>
#include <sstream>

#include "machine/machine.h"

namespace machine {

namespace {

class LineReader {
  public:
    LineReader(const std::string& origin, int line) : origin_(origin), line_(line) {}

    [[noreturn]] void fail(const std::string& why) const {
        throw MachineError(origin_ + ":" + std::to_string(line_) + ": " + why);
    }

    long number(const std::string& word, long low, long high, const char* what) const {
        long value = 0;
        int base = word.rfind("0x", 0) == 0 ? 16 : 10;
        const char* first = word.data() + (base == 16 ? 2 : 0);
        auto [end, error] = std::from_chars(first, word.data() + word.size(), value, base);
        if (error != std::errc() || end != word.data() + word.size() || first == end) {
            fail(std::string("not a number for ") + what + ": '" + word + "'");
        }
        if (value < low || value > high) {
            fail(std::string(what) + " " + word + " is outside " + std::to_string(low) + ".." +
                 std::to_string(high));
        }
        return value;
    }

    void buttons(const std::string& word, ScriptEvent& event) const {
        if (word == "left" || word == "both") event.left = true;
        if (word == "right" || word == "both") event.right = true;
        if (!event.left && !event.right) fail("expected left, right or both, not '" + word + "'");
    }

  private:
    const std::string& origin_;
    int line_;
};

std::vector<std::string> words_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

std::string rest_after_verb(const std::string& line) {
    size_t verb = line.find_first_not_of(" \t");
    size_t space = line.find_first_of(" \t", verb);
    size_t start = line.find_first_not_of(" \t", space);
    size_t end = line.find_last_not_of(" \t\r");
    return start == std::string::npos ? "" : line.substr(start, end - start + 1);
}

void parse_line(const std::string& line, int number, const std::string& origin,
                std::vector<ScriptEvent>& events) {
    std::vector<std::string> words = words_of(line);
    if (words.empty()) return;
    LineReader reader(origin, number);
    const std::string& verb = words[0];
    size_t args = words.size() - 1;
    ScriptEvent event;
    event.line = number;
    auto expect_args = [&](size_t low, size_t high) {
        if (args < low || args > high) reader.fail("wrong number of arguments for " + verb);
    };
    auto position = [&](size_t first) {
        event.x = static_cast<int>(reader.number(words[first], -32768, 32767, "X"));
        event.y = static_cast<int>(reader.number(words[first + 1], -32768, 32767, "Y"));
    };
    if (verb == "move") {
        expect_args(2, 2);
        event.kind = ScriptEvent::Kind::move;
        position(1);
        events.push_back(event);
    } else if (verb == "down" || verb == "up") {
        expect_args(1, 1);
        event.kind = verb == "down" ? ScriptEvent::Kind::press : ScriptEvent::Kind::release;
        reader.buttons(words[1], event);
        events.push_back(event);
    } else if (verb == "click") {
        if (args != 1 && args != 3) reader.fail("click takes a button and an optional X Y");
        reader.buttons(words[1], event);
        if (args == 3) {
            ScriptEvent move = event;
            move.kind = ScriptEvent::Kind::move;
            position(2);
            move.x = event.x;
            move.y = event.y;
            events.push_back(move);
        }
        event.kind = ScriptEvent::Kind::press;
        events.push_back(event);
        event.kind = ScriptEvent::Kind::release;
        events.push_back(event);
    } else if (verb == "key") {
        expect_args(1, 1);
        event.kind = ScriptEvent::Kind::key;
        event.code =
            words[1] == "esc" ? 27 : static_cast<uint8_t>(reader.number(words[1], 0, 255, "key"));
        events.push_back(event);
    } else if (verb == "idle") {
        expect_args(1, 1);
        event.kind = ScriptEvent::Kind::idle;
        event.count = static_cast<uint32_t>(reader.number(words[1], 0, 100000000, "idle count"));
        if (event.count > 0) events.push_back(event);
    } else if (verb == "snap") {
        event.kind = ScriptEvent::Kind::snap;
        event.path = rest_after_verb(line);
        if (event.path.empty()) reader.fail("snap needs a file name");
        events.push_back(event);
    } else {
        reader.fail("unknown input script line '" + verb + "'");
    }
}

}  // namespace

std::vector<ScriptEvent> parse_input_script(const std::string& text, const std::string& origin) {
    std::vector<ScriptEvent> events;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        parse_line(line.substr(0, line.find('#')), number, origin, events);
    }
    return events;
}

const ScriptEvent* InputScript::next() {
    if (ended()) return nullptr;
    const ScriptEvent* event = &events_[position_];
    if (event->kind == ScriptEvent::Kind::idle && ++idle_done_ < event->count) return event;
    idle_done_ = 0;
    ++position_;
    return event;
}

}  // namespace machine
