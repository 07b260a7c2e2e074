// smooth98-batch's command line of any words: it is taken, with every value
// inside its range, or refused as bad usage in one short line of printable
// text, whatever the words hold (a long word, control bytes, a huge number).
// Words are the input's lines.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "picture/screen_geometry.h"
#include "tools/batch/batch_options.h"

namespace {

// A reason quotes at most 60 bytes of a word, escaped.
constexpr size_t longest_reason = 400;

bool printable(const std::string& text) {
    // The cast comes first because a signed char would make bytes from 80h up negative and fail
    // the range test; as it is they pass. An empty text passes too, so the caller tests for that
    // itself.
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte != 0x7f;
    });
}

bool colour(int value) {
    return value >= 0 && value <= 15;
}

void check_taken(const batch::BatchOptions& o) {
    // Help or version ends the checks at once: nothing is asked of the options given beside it.
    if (o.help || o.version) return;
    if (o.output_dir) {
        FUZZ_CHECK(!o.inputs.empty());
    } else {
        FUZZ_CHECK(!o.format && !o.jobs && !o.quiet);
    }
    if (o.targets) FUZZ_CHECK(std::all_of(o.targets->begin(), o.targets->end(), colour));
    if (o.weights) {
        for (int w : *o.weights)
            FUZZ_CHECK(w >= 0 && w <= 10);
    }
    for (const auto& row : {o.shade_1, o.shade_2}) {
        if (row) FUZZ_CHECK(std::all_of(row->begin(), row->end(), colour));
    }
    if (o.derive_from) FUZZ_CHECK(colour(*o.derive_from));
    if (o.rect) {
        const batch::Rectangle& r = *o.rect;
        FUZZ_CHECK(r.x >= 0 && r.y >= 0 && r.width >= 1 && r.height >= 1);
        // The right and bottom edges are exclusive, so a rectangle may end exactly at the
        // picture's width or height, while a lasso point, being a pixel itself, must stay below
        // both.
        FUZZ_CHECK(r.x + r.width <= picture::width && r.y + r.height <= picture::height);
        FUZZ_CHECK(!o.lasso);
    }
    if (o.lasso) {
        for (const batch::Point& p : *o.lasso)
            FUZZ_CHECK(p.x >= 0 && p.x < picture::width && p.y >= 0 && p.y < picture::height);
    }
    FUZZ_CHECK(o.repeat >= 0 && o.repeat <= 1000000);
    if (o.jobs) FUZZ_CHECK(*o.jobs >= 1 && *o.jobs <= 1024);
}

}  // namespace

namespace fuzz {

std::vector<Input> seeds() {
    const std::vector<std::string> lines = {
        "--targets=15\nin.png\nout.png",
        "--per-colour\n--targets=1,9\n--weights=3,2,4\nin.frm\nout.frm",
        "--rect=0,0,320,200\n--round=1\n--no-minimum=0\n--diagonal=1\nin.png\nout.png",
        "--lasso=10,10,100,10,100,100\n--repeat=3\nin.png\nout.png",
        "--shade-1=0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\n--derive-from=7\nin\nout",
        "--output-dir=out\n--format=png\n--jobs=4\n--quiet\na.png\nb.frm",
        "--save-settings=s.prm\n--settings=t.prm\n--palette=p.pal\n--skip-shade-1\nin\nout",
        "--targets=\nin\nout",
        "--weights=99999999999,1,1\nin\nout",
        "--\n--in\nout",
        "--help",
    };
    std::vector<Input> inputs;
    for (const std::string& text : lines)
        inputs.emplace_back(text.begin(), text.end());
    return inputs;
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t most_words = 64;
    // One empty word is there from the start so that back() has an element to return; empty input
    // thus reaches the parser as a single empty word, and a closing newline adds an empty word at
    // the end.
    std::vector<std::string> words(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] != '\n') {
            words.back().push_back(static_cast<char>(data[i]));
        } else if (words.size() < most_words) {
            // Once there are 64 words a newline is dropped and the bytes after it join the last
            // word, so the count stays bounded and no other byte is lost.
            words.emplace_back();
        }
    }
    // Only batch::Failure counts as a refusal; another type of exception would leave the target
    // uncaught and end the run.
    try {
        check_taken(batch::parse_options(words));
    } catch (const batch::Failure& failure) {
        const std::string reason = failure.what();
        FUZZ_CHECK(failure.status == batch::exit_usage);
        FUZZ_CHECK(!reason.empty() && reason.size() <= longest_reason);
        FUZZ_CHECK(printable(reason));
    }
    return 0;
}
