// The stages of one smooth98-batch picture, each on its own: reading an
// indexed and an RGB PNG from memory, writing the indexed PNG into memory,
// and the whole picture from file to file. Each iteration takes the next of
// several different pictures, so that the processor's branch predictors do
// not learn one picture (a run over many pictures costs what that costs).
//
//   png_codec DIR [benchmark flags]
// DIR holds the indexed pictures i*.png and the RGB pictures r*.png
// (bench/png_codec.sh makes them as bench/batch_many.sh does).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "picture/file_access.h"
#include "picture/png_encoder.h"
#include "picture/png_io.h"
#include "picture/whole_picture_file.h"
#include "tools/batch/batch_options.h"
#include "tools/batch/batch_run.h"
#include "tools/batch/picture_formats.h"

namespace {

std::vector<std::string> indexed_paths;
std::vector<std::string> rgb_paths;

std::vector<uint8_t> file_bytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!picture::read_file(path, picture::largest_picture_file, bytes, error))
        std::fprintf(stderr, "png_codec: %s\n", error.c_str());
    return bytes;
}

// The pictures of DIR whose names start with `kind`, in order of name.
std::vector<std::string> pictures_of(const std::string& directory, char kind) {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        if (name.front() == kind && entry.path().extension() == ".png")
            paths.push_back(entry.path().string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

void read_from_memory(benchmark::State& state, const std::vector<std::string>& paths) {
    std::vector<std::vector<uint8_t>> files;
    for (const std::string& path : paths)
        files.push_back(file_bytes(path));
    picture::Picture picture;
    std::string error;
    size_t next = 0;
    for (auto _ : state) {
        const std::vector<uint8_t>& bytes = files[next];
        if (!picture::decode_png(paths[next], bytes.data(), bytes.size(), picture, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(picture.planes.data());
        next = (next + 1) % files.size();
    }
}
void read_indexed(benchmark::State& state) {
    read_from_memory(state, indexed_paths);
}
void read_rgb(benchmark::State& state) {
    read_from_memory(state, rgb_paths);
}

void write_to_memory(benchmark::State& state) {
    std::vector<picture::Picture> pictures(indexed_paths.size());
    std::string error;
    for (size_t n = 0; n < pictures.size(); ++n) {
        const std::vector<uint8_t> bytes = file_bytes(indexed_paths[n]);
        picture::decode_png(indexed_paths[n], bytes.data(), bytes.size(), pictures[n], error);
    }
    std::vector<char> out(1 << 20);
    size_t next = 0;
    for (auto _ : state) {
        std::FILE* file = fmemopen(out.data(), out.size(), "wb");
        picture::encode_png(file, pictures[next], error);
        std::fclose(file);
        next = (next + 1) % pictures.size();
    }
}

// The whole picture as the many-pictures form does it, into a file that
// exists (so that each write replaces it).
void smooth_file(benchmark::State& state, const std::vector<std::string>& inputs) {
    const std::string output = "/tmp/png_codec_out.png";
    std::vector<batch::BatchOptions> options;
    for (const std::string& input : inputs)
        options.push_back(batch::parse_options({"--targets=15", input, output}));
    batch::PictureSmoother smoother;
    const batch::PictureFormat& format = batch::format_of_output(output);
    size_t next = 0;
    for (auto _ : state) {
        smoother.smooth_file(options[next], options[next].input, output, format);
        next = (next + 1) % options.size();
    }
    std::remove(output.c_str());
}
void smooth_indexed(benchmark::State& state) {
    smooth_file(state, indexed_paths);
}
void smooth_rgb(benchmark::State& state) {
    smooth_file(state, rgb_paths);
}

}  // namespace

BENCHMARK(read_indexed)->Unit(benchmark::kMicrosecond);
BENCHMARK(read_rgb)->Unit(benchmark::kMicrosecond);
BENCHMARK(write_to_memory)->Unit(benchmark::kMicrosecond);
BENCHMARK(smooth_indexed)->Unit(benchmark::kMicrosecond);
BENCHMARK(smooth_rgb)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: png_codec DIR [benchmark flags]\n");
        return 2;
    }
    indexed_paths = pictures_of(argv[1], 'i');
    rgb_paths = pictures_of(argv[1], 'r');
    if (indexed_paths.empty() || rgb_paths.empty()) {
        std::fprintf(stderr, "png_codec: %s holds no i*.png or no r*.png\n", argv[1]);
        return 2;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
