// smooth98-batch: the smoothing engine on picture files, without a window.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/batch/batch_options.h"
#include "tools/batch/batch_run.h"

int main(int argc, char** argv) {
    try {
        const batch::BatchOptions options =
            batch::parse_options(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            std::fputs(batch::usage_text, stdout);
            return batch::exit_done;
        }
        if (options.version) {
            std::printf("smooth98-batch %s\n", SMOOTH98_VERSION);
            return batch::exit_done;
        }
        batch::run_batch(options);
        return batch::exit_done;
    } catch (const batch::Failure& failure) {
        std::fprintf(stderr, "smooth98-batch: %s\n", failure.what());
        return failure.status;
    }
}
