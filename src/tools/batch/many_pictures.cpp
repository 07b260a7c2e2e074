#include "tools/batch/many_pictures.h"

#include <array>
#include <cstdio>
#include <optional>

#include "picture/file_access.h"
#include "picture/palette_file.h"
#include "picture/picture.h"
#include "tools/batch/batch_run.h"
#include "tools/batch/output_plan.h"
#include "tools/batch/progress.h"
#include "tools/batch/workers.h"

namespace batch {

namespace {

// The files every picture reads, looked at once before any picture: a
// palette or settings file that cannot be read is one failure, not one a
// picture.
void check_shared_files(const BatchOptions& options) {
    std::string error;
    std::array<uint8_t, 48> palette{};
    if (options.palette_file &&
        !picture::read_palette_file(*options.palette_file, palette, error)) {
        throw Failure(exit_file, error);
    }
    if (options.settings_file) {
        // Opened only to learn whether it can be read; what it holds is not looked at here.
        std::FILE* file = picture::open_for_reading(*options.settings_file, error);
        if (!file) throw Failure(exit_file, error);
        std::fclose(file);
    }
}

// One picture in a worker: "" when written, else its line.
std::string smooth_planned(PictureSmoother& smoother, const BatchOptions& options,
                           const PlannedPicture& picture, const InputFiles& inputs) {
    if (inputs.holds(picture.output)) {
        return picture.input + ": not written: " + picture.output + " is one of the inputs";
    }
    try {
        smoother.smooth_file(options, picture.input, picture.output, *picture.format);
        return {};
    } catch (const Failure& failure) {
        return failure.what();
    } catch (const std::exception& error) {
        return picture.input + ": " + error.what();
    }
}

}  // namespace

int run_many(const BatchOptions& options) {
    const std::vector<PlannedPicture> pictures = plan_outputs(options);
    check_shared_files(options);
    make_output_directory(*options.output_dir);
    const InputFiles inputs(pictures, *options.output_dir);

    ProgressLine progress(pictures.size(), !options.quiet);
    size_t failed = 0;
    WorkerTasks tasks;
    tasks.count = pictures.size();
    tasks.jobs = options.jobs.value_or(usable_cores());
    // Made by each worker at its first picture, in memory of its own: made
    // here, its memory would be shared with every worker until written, and
    // each page a worker then writes would be copied first.
    std::optional<PictureSmoother> smoother;
    tasks.run = [&](size_t item) {
        if (!smoother) smoother.emplace();
        return smooth_planned(*smoother, options, pictures[item], inputs);
    };
    tasks.on_failure = [&](size_t, const std::string& failure) {
        ++failed;
        progress.count_failure(failure);
    };
    tasks.on_tick = [&](size_t done) {
        progress.count_done(done);
        progress.tick();
    };

    const WorkersEnd end = run_in_workers(tasks);
    progress.finish();
    if (end.signal != 0) end_by_signal(end.signal);
    if (end.unanswered > 0) {
        std::fprintf(stderr, "smooth98-batch: %zu of %zu pictures were not done: a worker ended\n",
                     end.unanswered, pictures.size());
        return exit_file;
    }
    return failed > 0 ? exit_file : exit_done;
}

}  // namespace batch
