// A fuzz target as a test: its seeds, then every input kept for it in
// tests/fuzz/corpus/NAME/ (text, see kept_input.h), then the files named on
// the command line (raw bytes, as libFuzzer writes them), each given to the
// target once. With --write-seeds DIR the seeds and the kept inputs are
// written to DIR as raw files instead: the corpus a long run starts from.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/fuzz_target.h"
#include "fuzz/kept_input.h"

namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The kept inputs in name order; a file that does not parse fails the run.
bool kept_inputs(std::vector<std::pair<std::string, fuzz::Input>>& inputs) {
    const fs::path directory =
        fs::path(SMOOTH98_SOURCE_DIR) / "tests/fuzz/corpus" / FUZZ_TARGET_NAME;
    if (!fs::is_directory(directory)) return true;
    std::vector<fs::path> paths;
    for (const auto& entry : fs::directory_iterator(directory)) {
        if (entry.path().extension() == ".txt") paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    for (const fs::path& path : paths) {
        std::string why;
        auto bytes = fuzz::parse_kept_input(read_text(path), why);
        if (!bytes) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), why.c_str());
            return false;
        }
        inputs.emplace_back(path.filename().string(), std::move(*bytes));
    }
    return true;
}

void run(const std::string& name, const fuzz::Input& input) {
    std::fprintf(stderr, "%s: %s (%zu bytes)\n", FUZZ_TARGET_NAME, name.c_str(), input.size());
    LLVMFuzzerTestOneInput(input.data(), input.size());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::pair<std::string, fuzz::Input>> inputs;
    int n = 0;
    for (fuzz::Input& seed : fuzz::seeds())
        inputs.emplace_back("seed " + std::to_string(n++), std::move(seed));
    if (!kept_inputs(inputs)) return 1;
    if (argc == 3 && std::string(argv[1]) == "--write-seeds") {
        fs::create_directories(argv[2]);
        n = 0;
        for (const auto& [name, input] : inputs) {
            std::ofstream out(fs::path(argv[2]) / ("seed-" + std::to_string(n++)),
                              std::ios::binary);
            out.write(reinterpret_cast<const char*>(input.data()),
                      static_cast<std::streamsize>(input.size()));
        }
        return 0;
    }
    for (const auto& [name, input] : inputs)
        run(name, input);
    for (int i = 1; i < argc; ++i) {
        const std::string text = read_text(argv[i]);
        run(argv[i], fuzz::Input(text.begin(), text.end()));
    }
    std::fprintf(stderr, "%s: %zu inputs, every invariant held\n", FUZZ_TARGET_NAME,
                 inputs.size() + static_cast<size_t>(argc - 1));
    return 0;
}
