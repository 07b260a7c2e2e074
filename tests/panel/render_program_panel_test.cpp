// The whole program Panel drawn record by record, checked against its images
// and written to artifacts/panel.png in the build tree for review by eye.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "panel/images.h"
#include "panel/render.h"
#include "picture/picture.h"
#include "picture/png_io.h"
#include "render_fixture.h"

namespace {

using panel::Button;
using rendertest::Picture;

constexpr int16_t last_drawn_record = 90;  // 91 is the terminator

class ProgramPanelPictureTest : public rendertest::RenderTest {
  protected:
    // The panel as the program first shows it with the settings it starts
    // with: the weights 3, 2, 4, rounding, no minimum and diagonal passes on,
    // colour 0 chosen, re-run not yet available.
    void start_states() {
        model::program_settings.counters[1] = 3;
        model::program_settings.counters[2] = 2;
        model::program_settings.counters[3] = 4;
        for (int16_t index :
             {int16_t{6}, int16_t{7}, int16_t{8}, int16_t{67}, panel::rerun_button}) {
            panel::current_panel[index].state = panel::state_on;
        }
    }

    void draw_whole_panel() {
        fill_screen(0);
        for (int16_t index = 0; index <= last_drawn_record; ++index) {
            drawing([&] { panel::draw_button(index); });
        }
    }

    // What a layer stream paints on a face, as rows of colour digits.
    static Picture painted(const Button& b) {
        const char* digits = ".123456789abcdef";
        Picture rows(b.height, std::string(b.width, digits[b.faceColour]));
        const int row_bytes = b.width / 8;
        for (const uint8_t* layer = b.image; *layer < 16; layer += 1 + row_bytes * b.height) {
            for (int y = 0; y < b.height; ++y) {
                for (int x = 0; x < b.width; ++x) {
                    const uint8_t byte = layer[1 + y * row_bytes + x / 8];
                    if (byte & (0x80 >> (x % 8))) rows[y][x] = digits[*layer];
                }
            }
        }
        return rows;
    }

    // The rows of a picture without its outermost ring of pixels.
    static Picture inside(const Picture& rows) {
        Picture inner;
        for (size_t y = 1; y + 1 < rows.size(); ++y) {
            inner.push_back(rows[y].substr(1, rows[y].size() - 2));
        }
        return inner;
    }

    void write_png(const std::string& path) {
        picture::Picture shot;
        for (int p = 0; p < 4; ++p) {
            std::copy(plane(p), plane(p) + picture::plane_bytes,
                      shot.planes.begin() + p * picture::plane_bytes);
        }
        std::copy(palette_registers(), palette_registers() + 48, shot.palette.begin());
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::string error;
        ASSERT_TRUE(picture::write_png(path, shot, error)) << error;
    }
};

TEST_F(ProgramPanelPictureTest, EveryImageShowsInsideItsBevel) {
    start_states();
    draw_whole_panel();
    for (int16_t index = 1; index <= last_drawn_record; ++index) {
        const Button& b = panel::current_panel[index];
        if (b.image == nullptr) continue;
        SCOPED_TRACE(testing::Message() << "record " << index);
        EXPECT_EQ(inside(get_picture(b.x, b.y, b.width, b.height)), inside(painted(b)));
    }
}

TEST_F(ProgramPanelPictureTest, WholePanelStaysInsideItsFrame) {
    start_states();
    draw_whole_panel();
    const Button& frame = panel::current_panel[0];
    EXPECT_EQ(get_picture(frame.width, 0, 8, frame.height), Picture(frame.height, "........"));
    EXPECT_EQ(get_picture(0, frame.height, frame.width + 8, 4),
              Picture(4, std::string(frame.width + 8, '.')));
    // The frame's own bevel: white along the top, black along the bottom.
    EXPECT_EQ(get_picture(0, 0, frame.width, 1), Picture{std::string(frame.width, 'f')});
    EXPECT_EQ(get_picture(1, frame.height - 1, frame.width - 1, 1),
              Picture{std::string(frame.width - 1, '.')});
    // The colour rows show their colours.
    const char* digits = ".123456789abcdef";
    for (int i = 0; i < 16; ++i) {
        for (int16_t row : {panel::palette_row, panel::shade_row_1, panel::colour_radio_row}) {
            const Button& cell = panel::current_panel[row + i];
            EXPECT_EQ(get_picture(cell.x + 7, cell.y + 7, 2, 2),
                      Picture(2, std::string(2, digits[i])))
                << "record " << row + i;
        }
    }
}

TEST_F(ProgramPanelPictureTest, WritesThePanelPicture) {
    start_states();
    draw_whole_panel();
    const std::string path = std::string(SMOOTH98_BINARY_DIR) + "/artifacts/panel.png";
    write_png(path);
    picture::Picture back;
    std::string error;
    ASSERT_TRUE(picture::read_png(path, back, error)) << error;
    for (int y = 0; y < 84; ++y) {
        for (int x = 0; x < 308; ++x) {
            ASSERT_EQ(picture::pixel_of(back.planes.data(), x, y), pixel(x, y)) << x << ", " << y;
        }
    }
}

}  // namespace
