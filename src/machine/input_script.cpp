#include "machine/input_script.h"

#include <charconv>
#include <sstream>

#include "machine/machine.h"
#include "picture/quoted.h"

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
        const bool whole = end == word.data() + word.size() && first != end;
        if (!whole || (error != std::errc() && error != std::errc::result_out_of_range)) {
            fail(std::string("not a number for ") + what + ": " + picture::quoted(word));
        }
        if (error == std::errc::result_out_of_range || value < low || value > high) {
            fail(std::string(what) + " " + picture::shown(word) + " is outside " +
                 std::to_string(low) + ".." + std::to_string(high));
        }
        return value;
    }

    void buttons(const std::string& word, ScriptEvent& event) const {
        if (word == "left" || word == "both") event.left = true;
        if (word == "right" || word == "both") event.right = true;
        if (!event.left && !event.right)
            fail("expected left, right or both, not " + picture::quoted(word));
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

// Works on the raw line instead of the split words so that a file name may contain spaces: "snap
// my file.png" gives "my file.png". A carriage return after the name is dropped.
std::string rest_after_verb(const std::string& line) {
    size_t verb = line.find_first_not_of(" \t");
    size_t space = line.find_first_of(" \t", verb);
    size_t start = line.find_first_not_of(" \t", space);
    size_t end = line.find_last_not_of(" \t\r");
    return start == std::string::npos ? "" : line.substr(start, end - start + 1);
}

// One line's words and where they came from, with the checks every verb uses.
struct Line {
    const std::vector<std::string>& words;
    const std::string& text;
    const LineReader& reader;
    ScriptEvent event;

    void expect_arguments(size_t low, size_t high) const {
        // The verb itself is not counted; parse_line has already turned away lines without words,
        // so this cannot wrap.
        size_t count = words.size() - 1;
        if (count < low || count > high) reader.fail("wrong number of arguments for " + words[0]);
    }
    void position(size_t first) {
        event.x = static_cast<int>(reader.number(words[first], -32768, 32767, "X"));
        event.y = static_cast<int>(reader.number(words[first + 1], -32768, 32767, "Y"));
    }
};

void parse_move(Line& line, std::vector<ScriptEvent>& events) {
    line.expect_arguments(2, 2);
    line.event.kind = ScriptEvent::Kind::move;
    line.position(1);
    events.push_back(line.event);
}

// The button of down, up and click, and the move to the optional X Y first.
void parse_button_and_position(Line& line, std::vector<ScriptEvent>& events) {
    size_t count = line.words.size() - 1;
    if (count != 1 && count != 3) {
        line.reader.fail(line.words[0] + " takes a button and an optional X Y");
    }
    line.reader.buttons(line.words[1], line.event);
    if (count == 3) {
        line.position(2);
        line.event.kind = ScriptEvent::Kind::move;
        events.push_back(line.event);
    }
}

void parse_button(Line& line, std::vector<ScriptEvent>& events) {
    parse_button_and_position(line, events);
    bool down = line.words[0] == "down";
    line.event.kind = down ? ScriptEvent::Kind::press : ScriptEvent::Kind::release;
    events.push_back(line.event);
}

void parse_click(Line& line, std::vector<ScriptEvent>& events) {
    parse_button_and_position(line, events);
    line.event.kind = ScriptEvent::Kind::press;
    events.push_back(line.event);
    line.event.kind = ScriptEvent::Kind::release;
    events.push_back(line.event);
}

void parse_key(Line& line, std::vector<ScriptEvent>& events) {
    constexpr uint8_t key_esc = 27;
    line.expect_arguments(1, 1);
    const std::string& code = line.words[1];
    line.event.kind = ScriptEvent::Kind::key;
    line.event.code =
        code == "esc" ? key_esc : static_cast<uint8_t>(line.reader.number(code, 0, 255, "key"));
    events.push_back(line.event);
}

void parse_idle(Line& line, std::vector<ScriptEvent>& events) {
    line.expect_arguments(1, 1);
    line.event.kind = ScriptEvent::Kind::idle;
    line.event.count =
        static_cast<uint32_t>(line.reader.number(line.words[1], 0, 100000000, "idle count"));
    // An idle of 0 must not enter the list, because InputScript::next() would still spend one poll
    // on it.
    if (line.event.count > 0) events.push_back(line.event);
}

// There is no argument count check here, since a name with spaces splits into several words.
void parse_snap(Line& line, std::vector<ScriptEvent>& events) {
    line.event.kind = ScriptEvent::Kind::snap;
    line.event.path = rest_after_verb(line.text);
    if (line.event.path.empty()) line.reader.fail("snap needs a file name");
    events.push_back(line.event);
}

void parse_drop(Line& line, std::vector<ScriptEvent>& events) {
    line.event.kind = ScriptEvent::Kind::drop;
    line.event.path = rest_after_verb(line.text);
    if (line.event.path.empty()) line.reader.fail("drop needs a file name");
    events.push_back(line.event);
}

struct Verb {
    const char* name;
    void (*parse)(Line&, std::vector<ScriptEvent>&);
};

constexpr Verb verbs[] = {
    {"move", parse_move}, {"down", parse_button}, {"up", parse_button}, {"click", parse_click},
    {"key", parse_key},   {"idle", parse_idle},   {"snap", parse_snap}, {"drop", parse_drop},
};

void parse_line(const std::string& text, int number, const std::string& origin,
                std::vector<ScriptEvent>& events) {
    std::vector<std::string> words = words_of(text);
    if (words.empty()) return;
    LineReader reader(origin, number);
    Line line{words, text, reader, ScriptEvent{}};
    line.event.line = number;
    for (const Verb& verb : verbs) {
        if (words[0] == verb.name) return verb.parse(line, events);
    }
    reader.fail("unknown input script line " + picture::quoted(words[0]));
}

}  // namespace

// The whole script is parsed before any of it is played, so a bad last line stops the run at the
// start. Blank and comment lines count towards the line number. The cut at '#' comes before the
// verb is known, so a snap file name cannot contain one.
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

// For an idle of 3, idle_done_ reaches 1 and 2 without moving on; the third call resets it and
// advances. The pointer returned refers into events_ and is good only as long as this script is.
const ScriptEvent* InputScript::next() {
    if (ended()) return nullptr;
    const ScriptEvent* event = &events_[position_];
    if (event->kind == ScriptEvent::Kind::idle && ++idle_done_ < event->count) return event;
    idle_done_ = 0;
    ++position_;
    return event;
}

}  // namespace machine
