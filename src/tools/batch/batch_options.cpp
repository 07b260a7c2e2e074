#include "tools/batch/batch_options.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>

#include "picture/quoted.h"

#include "picture/screen_geometry.h"

namespace batch {

std::string usage_text() {
    return "Usage: smooth98-batch [OPTIONS] INPUT OUTPUT\n"
           "       smooth98-batch [OPTIONS] --output-dir=DIR INPUT...\n"
           "Smooths the stair-steps of a 640x400 16-colour picture as the interactive\n"
           "program does, on files. INPUT and OUTPUT are frame files (four planes of\n"
           "32000 bytes, B R G I; a shorter input fills as far as it reaches), PNG,\n"
           "MAG or Pi files (16 colours; a 200-line MAG or Pi with each line twice),\n"
           "and as INPUT also BMP files (1, 4, 8 or 24 bits): an input by its\n"
           "contents, else by its name's ending, an output by the .png, .mag or .pi\n"
           "ending. A MAG or Pi output carries the comment of a MAG or Pi input.\n"
           "\n"
           "Settings start from those of a first run, or from a settings file:\n"
           "  --settings=FILE       read a 339-byte settings file as the program does\n"
           "  --targets=LIST        target colours, comma-separated indices 0..15\n"
           "  --per-colour          each other colour against the targets\n"
           "  --weights=A,B,C       the three weights, each 0..10\n"
           "  --round=0|1           round the level-1 length\n"
           "  --no-minimum=0|1      no minimum of one shaded pixel per step\n"
           "  --diagonal=0|1        the diagonal passes\n"
           "  --skip-shade-1        skip the first shade level\n"
           "  --skip-shade-2        skip the second shade level\n"
           "  --palette=FILE        48 bytes G,R,B, each 0..15 (default: the built-in\n"
           "                        palette, or the palette of a PNG, MAG, Pi or BMP\n"
           "                        input)\n"
           "  --palette-from=FILE   number the input's colours as the palette of FILE (a\n"
           "                        MAG, Pi, PNG or BMP file, or 48 bytes G,R,B) does,\n"
           "                        for a screenshot whose colour numbers were lost\n"
           "  --lines=200           write a 200-line MAG or Pi of the even lines\n"
           "  --derive-from=N       derive both shade rows for colour N from the palette\n"
           "  --shade-1=LIST16      the first shade row, 16 colours (after --derive-from)\n"
           "  --shade-2=LIST16      the second shade row, 16 colours\n"
           "  --rect=X,Y,W,H        smooth this rectangle (default: the whole screen)\n"
           "  --lasso=X,Y,X,Y,...   smooth the lasso clicked out at these points: a left\n"
           "                        click on each in turn, then a right click to close\n"
           "  --repeat=N            run N times on the same selection (default 1)\n"
           "  --save-settings=FILE  write the final settings as a settings file\n"
           "                        (single-file form only)\n"
           "  --help                show this help and exit\n"
           "  --version             show the version and exit\n"
           "\n"
           "Many pictures, each smoothed and written as the single-file form would\n"
           "write it to DIR under the input's file name:\n"
           "  --output-dir=DIR      where the outputs go (made when missing)\n"
           "  --format=KIND         every output as " +
           format_names() +
           ", its ending changed (default:\n"
           "                        the kind of the input's name)\n"
           "  --jobs=N              N pictures at a time (default: the cores this\n"
           "                        process may use)\n"
           "  --quiet               no progress line on a terminal\n"
           "An output never replaces an input. A picture that cannot be read or\n"
           "written is reported in one line and the others go on.\n"
           "\n"
           "Without a settings file, --derive-from or a shade row, both shade rows are\n"
           "derived from the lowest target colour. The pictures are smoothed in memory:\n"
           "no environment variable and no machine state is used.\n"
           "Exit status: 0 done, 1 a file could not be read or written, 2 bad usage.\n";
}

namespace {

// Being noreturn, it lets callers use a value straight after the check that refuses a bad one.
[[noreturn]] void bad_usage(const std::string& reason) {
    throw Failure(exit_usage, reason);
}

int parse_number(const std::string& option, const std::string& text, int low, int high) {
    int value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    const bool whole = !text.empty() && end == last;
    if (!whole || (error != std::errc{} && error != std::errc::result_out_of_range)) {
        bad_usage(option + " takes whole numbers, got " + picture::quoted(text));
    }
    if (error == std::errc::result_out_of_range || value < low || value > high) {
        bad_usage(option + " takes values " + std::to_string(low) + ".." + std::to_string(high) +
                  ", got " + picture::shown(text));
    }
    return value;
}

// Splits at commas and holds each piece to the same range. An empty piece is refused by
// parse_number, so "3,,7" and "3," both fail.
std::vector<int> parse_list(const std::string& option, const std::string& text, int low, int high) {
    std::vector<int> values;
    if (text.empty()) return values;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        // For the last piece comma is npos, and the huge count that results is cut to the end of
        // the text. With "3,7" the pieces are substr(0, 1), then everything from 2 on.
        values.push_back(parse_number(option, text.substr(start, comma - start), low, high));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return values;
}

template <size_t count>
std::array<int, count> parse_fixed_list(const std::string& option, const std::string& text, int low,
                                        int high) {
    const std::vector<int> values = parse_list(option, text, low, high);
    // The count is settled before the copy, which reads exactly count values from the vector.
    if (values.size() != count) {
        bad_usage(option + " needs " + std::to_string(count) + " values, got " +
                  std::to_string(values.size()));
    }
    std::array<int, count> result{};
    for (size_t i = 0; i < count; ++i)
        result[i] = values[i];
    return result;
}

// The screen's width and height as the messages give them ("WxH").
std::string screen_size() {
    return std::to_string(picture::width) + "x" + std::to_string(picture::height);
}

Rectangle parse_rectangle(const std::string& text) {
    const auto values = parse_fixed_list<4>("--rect", text, 0, picture::width);
    const Rectangle rect{values[0], values[1], values[2], values[3]};
    if (rect.width < 1 || rect.height < 1)
        bad_usage("--rect needs a width and height of at least 1");
    if (rect.x + rect.width > picture::width || rect.y + rect.height > picture::height) {
        bad_usage("--rect " + picture::shown(text) + " does not lie on the " + screen_size() +
                  " screen");
    }
    return rect;
}

// X,Y pairs, each point on the screen.
std::vector<Point> parse_lasso(const std::string& text) {
    // The full range of int is let through so that a point off the screen is reported below as a
    // point, with both its numbers, and not as a single number out of range.
    const std::vector<int> values = parse_list("--lasso", text, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max());
    if (values.size() % 2 != 0) {
        bad_usage("--lasso takes X,Y pairs, got " + std::to_string(values.size()) + " numbers");
    }
    std::vector<Point> points;
    for (size_t i = 0; i < values.size(); i += 2) {
        const Point point{values[i], values[i + 1]};
        if (point.x < 0 || point.x >= picture::width || point.y < 0 || point.y >= picture::height) {
            bad_usage("--lasso point " + std::to_string(point.x) + "," + std::to_string(point.y) +
                      " does not lie on the " + screen_size() + " screen");
        }
        points.push_back(point);
    }
    return points;
}

// Whether two names lead to one file: the same file where both exist (a
// link or another spelling included), never where only one does, the same
// place where neither does.
bool same_file(const std::string& first, const std::string& second) {
    struct stat one {};
    struct stat other {};
    const int first_looked = stat(first.c_str(), &one) == 0 ? 0 : errno;
    const int second_looked = stat(second.c_str(), &other) == 0 ? 0 : errno;
    if (first_looked == 0 && second_looked == 0) {
        return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
    }
    if ((first_looked == 0 && second_looked == ENOENT) ||
        (first_looked == ENOENT && second_looked == 0)) {
        return false;
    }
    std::error_code error;
    auto place = [&](const std::string& path) {
        return std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
    };
    const std::filesystem::path first_place = place(first);
    const std::filesystem::path second_place = place(second);
    return !error && first_place == second_place;
}

// The settings file is written last: over the INPUT or OUTPUT it would
// destroy the one or the other.
void check_save_settings(const BatchOptions& options) {
    if (!options.save_settings_file) return;
    const std::string& path = *options.save_settings_file;
    if (same_file(path, options.input)) bad_usage("--save-settings names the INPUT file");
    if (same_file(path, options.output)) bad_usage("--save-settings names the OUTPUT file");
}

// An output is never written over its input, whatever name leads to it.
void check_output_is_not_input(const BatchOptions& options) {
    if (options.output_dir) return;
    if (same_file(options.output, options.input)) {
        bad_usage("OUTPUT names the INPUT file (an output never replaces an input)");
    }
}

// A kind that is only read cannot be an output; a 200-line output is a MAG
// or Pi file.
void check_output_kind(const BatchOptions& options) {
    if (const PictureFormat* format = only_read_format_of(options.output)) {
        bad_usage("OUTPUT " + picture::quoted(options.output) + ": " + format->name +
                  " files are read, not written; name a " + format_names() + " file");
    }
    if (options.two_hundred_lines && !format_of_output(options.output).has_200_lines)
        bad_usage("--lines=200 needs a MAG or Pi OUTPUT (ending .mag or .pi)");
}

// select_area looks at the lasso first, so a rectangle given with it would be dropped without a
// word.
void check_one_selection(const BatchOptions& options) {
    if (options.rect && options.lasso) bad_usage("--lasso and --rect cannot be given together");
}

const PictureFormat* parse_format(const std::string& text) {
    const PictureFormat* format = format_named(text);
    if (!format) bad_usage("--format takes " + format_names() + ", got " + picture::quoted(text));
    return format;
}

// The options of the form of many pictures, refused in the single-file form,
// and the one refused in the other.
void check_form(const BatchOptions& options) {
    // The presence of --output-dir alone decides the form, whatever the number of file names.
    if (options.output_dir) {
        if (options.save_settings_file) {
            bad_usage("--save-settings takes one picture; it does not go with --output-dir");
        }
        return;
    }
    if (options.format) bad_usage("--format goes with --output-dir");
    if (options.jobs) bad_usage("--jobs goes with --output-dir");
    if (options.quiet) bad_usage("--quiet goes with --output-dir");
}

using ValueSetter = std::function<void(BatchOptions&, const std::string&)>;
using FlagSetter = std::function<void(BatchOptions&)>;

const std::map<std::string, ValueSetter>& value_options() {
    static const std::map<std::string, ValueSetter> table = {
        {"--settings", [](BatchOptions& o, const std::string& v) { o.settings_file = v; }},
        {"--targets", [](BatchOptions& o,
                         const std::string& v) { o.targets = parse_list("--targets", v, 0, 15); }},
        {"--weights",
         [](BatchOptions& o, const std::string& v) {
             o.weights = parse_fixed_list<3>("--weights", v, 0, 10);
         }},
        {"--round",
         [](BatchOptions& o, const std::string& v) { o.round = parse_number("--round", v, 0, 1); }},
        {"--no-minimum",
         [](BatchOptions& o, const std::string& v) {
             o.no_minimum = parse_number("--no-minimum", v, 0, 1);
         }},
        {"--diagonal",
         [](BatchOptions& o, const std::string& v) {
             o.diagonal = parse_number("--diagonal", v, 0, 1);
         }},
        {"--palette", [](BatchOptions& o, const std::string& v) { o.palette_file = v; }},
        {"--derive-from",
         [](BatchOptions& o, const std::string& v) {
             o.derive_from = parse_number("--derive-from", v, 0, 15);
         }},
        {"--shade-1",
         [](BatchOptions& o, const std::string& v) {
             o.shade_1 = parse_fixed_list<16>("--shade-1", v, 0, 15);
         }},
        {"--shade-2",
         [](BatchOptions& o, const std::string& v) {
             o.shade_2 = parse_fixed_list<16>("--shade-2", v, 0, 15);
         }},
        {"--rect", [](BatchOptions& o, const std::string& v) { o.rect = parse_rectangle(v); }},
        {"--lasso", [](BatchOptions& o, const std::string& v) { o.lasso = parse_lasso(v); }},
        {"--repeat",
         [](BatchOptions& o, const std::string& v) {
             o.repeat = parse_number("--repeat", v, 0, 1000000);
         }},
        {"--save-settings",
         [](BatchOptions& o, const std::string& v) { o.save_settings_file = v; }},
        {"--output-dir", [](BatchOptions& o, const std::string& v) { o.output_dir = v; }},
        {"--format", [](BatchOptions& o, const std::string& v) { o.format = parse_format(v); }},
        {"--jobs", [](BatchOptions& o,
                      const std::string& v) { o.jobs = parse_number("--jobs", v, 1, 1024); }},
        {"--palette-from", [](BatchOptions& o, const std::string& v) { o.palette_from = v; }},
        {"--lines",
         [](BatchOptions& o, const std::string& v) {
             if (v != "200" && v != "400")
                 bad_usage("--lines takes 200 or 400, got " + picture::quoted(v));
             o.two_hundred_lines = v == "200";
         }},
    };
    return table;
}

// A flag can only switch something on. Left out, it leaves what a settings file says about it
// unchanged.
const std::map<std::string, FlagSetter>& flag_options() {
    static const std::map<std::string, FlagSetter> table = {
        {"--per-colour", [](BatchOptions& o) { o.per_colour = true; }},
        {"--skip-shade-1", [](BatchOptions& o) { o.skip_shade_1 = true; }},
        {"--skip-shade-2", [](BatchOptions& o) { o.skip_shade_2 = true; }},
        {"--help", [](BatchOptions& o) { o.help = true; }},
        {"--version", [](BatchOptions& o) { o.version = true; }},
        {"--quiet", [](BatchOptions& o) { o.quiet = true; }},
    };
    return table;
}

void parse_option(BatchOptions& options, const std::string& word) {
    const size_t equals = word.find('=');
    const std::string name = word.substr(0, equals);
    if (equals == std::string::npos) {
        const auto flag = flag_options().find(name);
        if (flag != flag_options().end()) return flag->second(options);
        if (value_options().count(name) != 0) bad_usage(name + " needs a value: " + name + "=...");
    } else {
        const auto setter = value_options().find(name);
        if (setter != value_options().end()) {
            const std::string value = word.substr(equals + 1);
            if (value.empty()) bad_usage(name + " needs a value");
            return setter->second(options, value);
        }
        if (flag_options().count(name) != 0) bad_usage(name + " takes no value");
    }
    bad_usage("unknown option " + picture::quoted(name));
}

}  // namespace

BatchOptions parse_options(const std::vector<std::string>& arguments) {
    BatchOptions options;
    std::vector<std::string> files;
    bool options_end = false;
    for (const std::string& word : arguments) {
        if (!options_end && word == "--") {
            options_end = true;
        } else if (!options_end && word.size() > 1 && word[0] == '-') {
            parse_option(options, word);
        } else {
            files.push_back(word);
        }
    }
    if (options.help || options.version) return options;
    check_form(options);
    check_one_selection(options);
    if (options.two_hundred_lines && options.format && !options.format->has_200_lines)
        bad_usage("--lines=200 needs --format=mag or --format=pi");
    if (options.output_dir) {
        if (files.empty()) bad_usage("--output-dir needs at least one INPUT");
        options.inputs = std::move(files);
        return options;
    }
    if (files.size() != 2) {
        bad_usage("needs an INPUT and an OUTPUT file, got " + std::to_string(files.size()) +
                  " file names");
    }
    options.input = files[0];
    options.output = files[1];
    check_output_is_not_input(options);
    check_save_settings(options);
    check_output_kind(options);
    return options;
}

}  // namespace batch
