// smooth98-batch: the smoothing engine on picture files, without a window.
#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/batch/batch_options.h"
#include "tools/batch/batch_run.h"
#include "tools/batch/many_pictures.h"

namespace {

// A run is short, and one stage frees what the next allocates again (the
// pictures, the compressor's tables): the heap keeps what is freed instead of
// handing it back to the system, to fault the same pages in anew a moment
// later, and takes the larger blocks too (the engine's working memory), which
// would otherwise be mapped apart, out of reach of what the heap has freed.
void keep_freed_memory() {
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

}  // namespace

int main(int argc, char** argv) {
    keep_freed_memory();
    // A write past a file-size limit fails as a write (and leaves nothing
    // behind) instead of ending the process; the workers inherit this.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        const batch::BatchOptions options =
            batch::parse_options(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            std::fputs(batch::usage_text().c_str(), stdout);
            return batch::exit_done;
        }
        if (options.version) {
            std::printf("smooth98-batch %s\n", SMOOTH98_VERSION);
            return batch::exit_done;
        }
        if (options.output_dir) return batch::run_many(options);
        batch::run_batch(options);
        return batch::exit_done;
    } catch (const batch::Failure& failure) {
        std::fprintf(stderr, "smooth98-batch: %s\n", failure.what());
        return failure.status;
    }
}
