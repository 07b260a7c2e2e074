// The stages of one smooth98-batch picture, each on its own: reading an
// indexed and an RGB PNG from memory, writing the indexed PNG into memory,
// the engine's run on the planes, and the whole picture from file to file.
//
//   png_codec INDEXED.png RGB.png [benchmark flags]
// (bench/png_codec.sh makes the two pictures as bench/batch_many.sh does.)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "picture/png_encoder.h"
#include "picture/png_io.h"
#include "tools/batch/batch_options.h"
#include "tools/batch/batch_run.h"
#include "tools/batch/picture_formats.h"

namespace {

std::string indexed_path;
std::string rgb_path;

std::vector<uint8_t> file_bytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        uint8_t buffer[65536];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            bytes.insert(bytes.end(), buffer, buffer + got);
        std::fclose(file);
    }
    return bytes;
}

void read_from_memory(benchmark::State& state, const std::string& path) {
    const std::vector<uint8_t> bytes = file_bytes(path);
    picture::Picture picture;
    std::string error;
    for (auto _ : state) {
        if (!picture::decode_png(path, bytes.data(), bytes.size(), picture, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(picture.planes.data());
    }
}
void read_indexed(benchmark::State& state) {
    read_from_memory(state, indexed_path);
}
void read_rgb(benchmark::State& state) {
    read_from_memory(state, rgb_path);
}

void write_to_memory(benchmark::State& state) {
    const std::vector<uint8_t> bytes = file_bytes(indexed_path);
    picture::Picture picture;
    std::string error;
    picture::decode_png(indexed_path, bytes.data(), bytes.size(), picture, error);
    std::vector<char> out(1 << 20);
    for (auto _ : state) {
        std::FILE* file = fmemopen(out.data(), out.size(), "wb");
        picture::encode_png(file, picture, error);
        std::fclose(file);
    }
}

// The whole picture as the many-pictures form does it, into a file that
// exists (so that each write replaces it).
void smooth_file(benchmark::State& state, const std::string& input) {
    const batch::BatchOptions options =
        batch::parse_options({"--targets=15", input, "/tmp/png_codec_out.png"});
    batch::PictureSmoother smoother;
    const batch::PictureFormat& format = batch::format_of_output(options.output);
    for (auto _ : state)
        smoother.smooth_file(options, options.input, options.output, format);
    std::remove("/tmp/png_codec_out.png");
}
void smooth_indexed(benchmark::State& state) {
    smooth_file(state, indexed_path);
}
void smooth_rgb(benchmark::State& state) {
    smooth_file(state, rgb_path);
}

}  // namespace

BENCHMARK(read_indexed)->Unit(benchmark::kMicrosecond);
BENCHMARK(read_rgb)->Unit(benchmark::kMicrosecond);
BENCHMARK(write_to_memory)->Unit(benchmark::kMicrosecond);
BENCHMARK(smooth_indexed)->Unit(benchmark::kMicrosecond);
BENCHMARK(smooth_rgb)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: png_codec INDEXED.png RGB.png [benchmark flags]\n");
        return 2;
    }
    indexed_path = argv[1];
    rgb_path = argv[2];
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
