// One picture through smooth98-batch's run: the file read, the engine run on
// its planes with the options and the selection, the file written; and a
// smoother used for many pictures gives each what a fresh one gives.
#include "tools/batch/batch_run.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "lasso/lasso_mask.h"
#include "picture/frame_file.h"
#include "picture/picture.h"
#include "shades/default_palette.h"
#include "smooth/area_mask.h"
#include "smooth/smoothing.h"
#include "support/scratch_directory.h"
#include "tools/batch/batch_settings.h"

namespace {

std::vector<uint8_t> staircases() {
    std::vector<uint8_t> planes(picture::frame_bytes, 0);
    for (int y = 0; y < picture::height; ++y) {
        for (int x = 0; x < picture::width; ++x) {
            const int colour = (x / 4 + y) % 40 < 20 ? 15 : (x * 7 + y * 3) / 97 % 8;
            picture::set_pixel_of(planes.data(), x, y, colour);
        }
    }
    return planes;
}

class PictureSmootherTest : public test::ScratchDirectoryTest {
  protected:
    void SetUp() override {
        ScratchDirectoryTest::SetUp();
        std::string error;
        ASSERT_TRUE(picture::write_frame_file(path("in.frm"), input_.data(), error)) << error;
    }
    std::vector<uint8_t> read(const std::string& name) {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    batch::BatchOptions options(std::vector<std::string> words) {
        words.push_back(path("in.frm"));
        words.push_back(path("out.frm"));
        return batch::parse_options(words);
    }
    // The engine on the input's planes directly, with the settings the options give.
    std::vector<uint8_t> engine_on_input(const batch::BatchOptions& o, const smooth::Area& area) {
        std::vector<uint8_t> planes = input_;
        auto scratch = std::make_unique<smooth::ScratchBuffers>();
        const smooth::Options engine = batch::run_settings(o, shades_palette_).engine_options();
        for (int n = 0; n < o.repeat; ++n) {
            smooth::smooth_planes(smooth::Planes(planes.data(), smooth::planes_bytes), area, engine,
                                  scratch->scratch);
        }
        return planes;
    }

    std::vector<uint8_t> input_ = staircases();
    const uint8_t* shades_palette_ = shades::default_palette;
};

TEST_F(PictureSmootherTest, AFileIsSmoothedAsTheEngineSmoothsItsPlanes) {
    std::vector<uint8_t> whole(picture::plane_bytes);
    smooth::select_whole_mask(whole.data());
    const batch::BatchOptions o = options({"--targets=15", "--repeat=2"});
    batch::run_batch(o);
    const std::vector<uint8_t> expected = engine_on_input(o, {whole.data(), {0, 0, 640, 400}});
    EXPECT_NE(expected, input_) << "the picture should change";
    EXPECT_EQ(read("out.frm"), expected);
}

TEST_F(PictureSmootherTest, ALassoSmoothsWhatTheRasteriserSelects) {
    const batch::BatchOptions o =
        options({"--targets=15", "--per-colour", "--lasso=100,50,300,80,180,240"});
    batch::run_batch(o);
    std::vector<uint8_t> mask(picture::plane_bytes), outline(picture::plane_bytes);
    const std::vector<lasso::Point> points = {{100, 50}, {300, 80}, {180, 240}};
    const lasso::Bounds b = lasso::rasterise_lasso(points, mask.data(), outline.data());
    const smooth::Box box{b.left, b.top, static_cast<int16_t>(b.left + b.width),
                          static_cast<int16_t>(b.top + b.height)};
    const std::vector<uint8_t> expected = engine_on_input(o, {mask.data(), box});
    EXPECT_NE(expected, input_);
    EXPECT_EQ(read("out.frm"), expected);
}

TEST_F(PictureSmootherTest, OneSmootherForManyPicturesGivesEachWhatAFreshOneGives) {
    // Each selection after another, and one kept from the run before.
    const std::vector<std::vector<std::string>> runs = {
        {"--targets=15", "--lasso=10,10,600,30,300,390"},
        {"--targets=15", "--rect=50,60,200,100", "--skip-shade-2"},
        {"--targets=15", "--rect=50,60,200,100"},
        {"--targets=15", "--rect=50,60,201,100"},
        {"--targets=3,15", "--per-colour", "--weights=10,0,0"},
        {"--targets=15", "--lasso=10,10,600,30,300,390"},
        {"--targets=15", "--lasso=10,10,600,30,300,391"},
    };
    batch::PictureSmoother shared;
    for (size_t i = 0; i < runs.size(); ++i) {
        const batch::BatchOptions o = options(runs[i]);
        const std::string fresh_name = "fresh" + std::to_string(i) + ".frm";
        const std::string shared_name = "shared" + std::to_string(i) + ".frm";
        batch::PictureSmoother().smooth_file(o, path("in.frm"), path(fresh_name),
                                             batch::format_of_output(fresh_name));
        shared.smooth_file(o, path("in.frm"), path(shared_name),
                           batch::format_of_output(shared_name));
        EXPECT_EQ(read(shared_name), read(fresh_name)) << "run " << i;
        EXPECT_NE(read(shared_name), input_) << "run " << i;
    }
}

// The shade rows a smoother keeps from one picture are those of its palette:
// a picture with another palette gets its own, as a fresh smoother gives it.
TEST_F(PictureSmootherTest, OneSmootherDerivesTheShadeRowsOfEachPicturesPalette) {
    // The built-in colours in another order.
    std::vector<uint8_t> shuffled(48);
    for (size_t i = 0; i < shuffled.size(); ++i)
        shuffled[i] = shades::default_palette[(i / 3 * 7) % 16 * 3 + i % 3];
    std::ofstream(path("default.pal"), std::ios::binary)
        .write(reinterpret_cast<const char*>(shades::default_palette), 48);
    std::ofstream(path("shuffled.pal"), std::ios::binary)
        .write(reinterpret_cast<const char*>(shuffled.data()), 48);
    batch::PictureSmoother shared;
    std::vector<std::vector<uint8_t>> written;
    for (const char* palette : {"default.pal", "shuffled.pal", "default.pal"}) {
        const batch::BatchOptions o = options({"--targets=15", "--palette=" + path(palette)});
        batch::PictureSmoother().smooth_file(o, path("in.frm"), path("fresh.frm"),
                                             batch::format_of_output("fresh.frm"));
        shared.smooth_file(o, path("in.frm"), path("shared.frm"),
                           batch::format_of_output("shared.frm"));
        EXPECT_EQ(read("shared.frm"), read("fresh.frm")) << palette;
        written.push_back(read("shared.frm"));
    }
    EXPECT_NE(written[0], written[1]);
    EXPECT_EQ(written[0], written[2]);
}

TEST_F(PictureSmootherTest, AnUnreadableInputIsAFileFailureAndWritesNothing) {
    const batch::BatchOptions o = batch::parse_options({path("missing.png"), path("out.png")});
    EXPECT_THROW(batch::run_batch(o), batch::Failure);
    EXPECT_EQ(listing(), (std::vector<std::string>{"in.frm"}));
}

}  // namespace
