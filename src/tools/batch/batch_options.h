// The command line of smooth98-batch.
#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/batch/picture_formats.h"

namespace batch {

constexpr int exit_done = 0;
constexpr int exit_file = 1;   // a file could not be read or written
constexpr int exit_usage = 2;  // a bad option, value or count

// A failure with the exit status it ends the program with; what() is the
// one-line reason.
struct Failure : std::runtime_error {
    Failure(int exit_status, const std::string& reason)
        : std::runtime_error(reason), status(exit_status) {}
    int status;
};

struct Rectangle {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const Rectangle&) const = default;
};

struct Point {
    int x = 0;
    int y = 0;

    bool operator==(const Point&) const = default;
};

struct BatchOptions {
    bool help = false;
    bool version = false;
    // The single-file form.
    std::string input;
    std::string output;
    // The form of many pictures: every input into output_dir.
    std::optional<std::string> output_dir;
    std::vector<std::string> inputs;
    const PictureFormat* format = nullptr;  // none: each input's own kind
    std::optional<int> jobs;
    bool quiet = false;
    std::optional<std::string> settings_file;
    std::optional<std::vector<int>> targets;
    bool per_colour = false;
    std::optional<std::array<int, 3>> weights;
    std::optional<int> round;
    std::optional<int> no_minimum;
    std::optional<int> diagonal;
    bool skip_shade_1 = false;
    bool skip_shade_2 = false;
    std::optional<std::string> palette_file;
    std::optional<std::string> palette_from;
    bool two_hundred_lines = false;
    std::optional<int> derive_from;
    std::optional<std::array<int, 16>> shade_1;
    std::optional<std::array<int, 16>> shade_2;
    std::optional<Rectangle> rect;
    // The points of a lasso, at least one, each on the screen.
    std::optional<std::vector<Point>> lasso;
    int repeat = 1;
    std::optional<std::string> save_settings_file;
};

// Throws Failure(exit_usage, reason) for anything it cannot take.
BatchOptions parse_options(const std::vector<std::string>& arguments);

std::string usage_text();

}  // namespace batch
