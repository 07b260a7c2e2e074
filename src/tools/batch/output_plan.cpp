#include "tools/batch/output_plan.h"

#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "picture/quoted.h"

namespace batch {

namespace fs = std::filesystem;

namespace {

std::string output_name(const std::string& input, const PictureFormat* format) {
    fs::path name = fs::path(input).filename();
    if (name.empty() || name == "." || name == "..") {
        throw Failure(exit_usage, picture::quoted(input) + " names no file to read");
    }
    if (format) name.replace_extension(format->ending);
    return name.string();
}

}  // namespace

std::vector<PlannedPicture> plan_outputs(const BatchOptions& options) {
    std::vector<PlannedPicture> pictures;
    std::map<std::string, const std::string*> written_from;
    pictures.reserve(options.inputs.size());
    for (const std::string& input : options.inputs) {
        // A kind that is only read goes out as PNG, its ending changed.
        const PictureFormat* format = options.format;
        if (!format && only_read_format_of(input)) format = format_named("png");
        const std::string name = output_name(input, format);
        const std::string output = (fs::path(*options.output_dir) / name).string();
        const auto [earlier, added] = written_from.emplace(output, &input);
        if (!added) {
            throw Failure(exit_usage, *earlier->second + " and " + input +
                                          " would both be written to " + output);
        }
        if (!format) format = &format_of_output(output);
        if (options.two_hundred_lines && !format->has_200_lines) {
            throw Failure(exit_usage, "--lines=200 needs MAG or Pi outputs, and " + output +
                                          " would be " + format->name);
        }
        pictures.push_back({input, output, format});
    }
    return pictures;
}

namespace {

bool holds_nothing(const std::string& directory) {
    std::error_code error;
    return fs::directory_iterator(directory, error) == fs::directory_iterator() && !error;
}

}  // namespace

InputFiles::InputFiles(const std::vector<PlannedPicture>& pictures,
                       const std::string& output_directory) {
    if (holds_nothing(output_directory)) return;
    for (const PlannedPicture& picture : pictures) {
        struct stat status {};
        if (stat(picture.input.c_str(), &status) == 0) files_.emplace(status.st_dev, status.st_ino);
    }
}

bool InputFiles::holds(const std::string& path) const {
    if (files_.empty()) return false;
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && files_.count({status.st_dev, status.st_ino}) != 0;
}

void make_output_directory(const std::string& directory) {
    std::error_code error;
    fs::create_directories(directory, error);
    // An existing path that is not a directory must end as an error too, even when the call above
    // reports none.
    if (!error && !fs::is_directory(directory, error)) {
        error = std::make_error_code(std::errc::not_a_directory);
    }
    if (error) throw Failure(exit_file, directory + ": " + error.message());
}

}  // namespace batch
