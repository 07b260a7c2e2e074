#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "draw/bevel.h"
#include "panel/render.h"
#include "platform/mouse.h"
#include "render_fixture.h"

namespace {

using panel::Button;
using rendertest::button;
using rendertest::Picture;

// The frame of the test panels; buttons are placed relative to it.
constexpr int16_t frame_left = 16;
constexpr int16_t frame_top = 8;

class RenderButtonTest : public rendertest::RenderTest {
  protected:
    // The frame and one 8x6 record at (8, 4) inside it, absolute (24, 12).
    void use_one(const Button& b) { use_panel({button(frame_left, frame_top, 200, 100), b}); }
    // The size is fixed at 8 by 6; tests with a larger button read their own rectangle.
    Picture drawn_one() { return get_picture(frame_left + 8, frame_top + 4, 8, 6); }
};

// The white edge includes the top right and bottom left corners, and the black one gets only the
// bottom right corner. The sunken pictures below swap the two colours and keep this split.
const Picture raised_grey = {"ffffffff", "f777777.", "f777777.",
                             "f777777.", "f777777.", "f......."};

// The state passes through the kind first: a sub-panel record ignores its on bit, and kind 7
// ignores the flat bit too. The flat bit then replaces the two-colour bevel by a ring of one
// colour, black when off and white when on, and the frameless bit leaves the face running out to
// the edges.
TEST_F(RenderButtonTest, FrameFollowsTheRenderingState) {
    struct Case {
        const char* name;
        uint16_t kind;
        uint8_t state;
        uint16_t style;
        Picture picture;
    };
    const Case cases[] = {
        {"off: raised", panel::kind_command_button, 0, 0, raised_grey},
        {"on: sunken",
         panel::kind_command_button,
         panel::state_on,
         0,
         {"........", ".777777f", ".777777f", ".777777f", ".777777f", ".fffffff"}},
        {"on with the on face",
         panel::kind_command_button,
         panel::state_on,
         panel::style_on_face,
         {"........", ".444444f", ".444444f", ".444444f", ".444444f", ".fffffff"}},
        {"off with the on face", panel::kind_toggle_button, 0, panel::style_on_face, raised_grey},
        {"sub-panel: always raised", panel::kind_sub_panel, panel::state_on, panel::style_on_face,
         raised_grey},
        {"kind 7: as if state were 0", 7, panel::state_on | panel::state_flat, 0, raised_grey},
        {"flat, off: black ring",
         panel::kind_plain,
         panel::state_flat,
         0,
         {"........", ".777777.", ".777777.", ".777777.", ".777777.", "........"}},
        {"flat, on: white ring",
         panel::kind_plain,
         panel::state_flat | panel::state_on,
         0,
         {"ffffffff", "f777777f", "f777777f", "f777777f", "f777777f", "ffffffff"}},
        {"frameless", panel::kind_plain, panel::state_frameless | panel::state_on, 0,
         Picture(6, "77777777")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Colour 3 appears in none of the pictures, so any pixel that the drawing misses shows.
        fill_screen(3);
        Button b = button(8, 4, 8, 6, c.kind, c.state);
        b.style = c.style;
        // Set for each case, so the rows that still show 7 prove that this colour needs both the
        // style bit and the on state.
        b.onFaceColour = 4;
        use_one(b);
        drawing([] { panel::draw_button(1); });
        EXPECT_EQ(drawn_one(), c.picture);
    }
}

TEST_F(RenderButtonTest, DarkSchemeDrawsCheckerboardBevels) {
    // The background has the face colour, so the skipped bevel pixels read 7 whether or not the
    // face reaches under them.
    fill_screen(7);
    draw::set_dark_scheme(1);
    use_one(button(8, 4, 8, 6, panel::kind_command_button));
    drawing([] { panel::draw_button(1); });
    // White checkerboard top-left, black checkerboard bottom-right, both on
    // the pixels whose coordinates add up odd.
    EXPECT_EQ(drawn_one(), (Picture{
                               "7f7f7f7f",
                               "f7777777",
                               "7777777.",
                               "f7777777",
                               "7777777.",
                               "f7.7.7.7",
                           }));
}

TEST_F(RenderButtonTest, RoundedStyleRoundsFaceAndBevel) {
    fill_screen(3);
    Button b = button(8, 4, 16, 12);
    b.faceColour = 2;
    b.style = panel::style_rounded;
    use_one(b);
    drawing([] { panel::draw_button(1); });
    const Picture picture = get_picture(frame_left + 8, frame_top + 4, 16, 12);
    // The 3s at the corners are background, so neither face nor bevel may paint there. The bevel
    // is two pixels thick on the straight sides, as row 5 shows.
    EXPECT_EQ(picture[0], "33333ffffff33333");
    EXPECT_EQ(picture[1], "333fff2222fff333");
    EXPECT_EQ(picture[5], "ff222222222222..");
    EXPECT_EQ(picture[11], "33333......33333");
}

TEST_F(RenderButtonTest, HiddenRecordDrawsNothingAndWritesNoOption) {
    fill_screen(3);
    use_panel(
        {button(frame_left, frame_top, 200, 100),
         button(8, 4, 16, 16, panel::kind_toggle_button, panel::state_on | panel::state_hidden, 10),
         button(24, 4, 16, 16, panel::kind_radio_button, panel::state_on | panel::state_hidden, 7),
         button(40, 4, 16, 16, panel::kind_radio_button, 0, 7)});
    model::program_settings.options[10] = 9;
    model::program_settings.options[7] = 9;
    drawing([] { panel::draw_button(1); });
    drawing([] { panel::draw_button(2); });
    EXPECT_EQ(get_picture(frame_left, frame_top, 64, 32), Picture(32, std::string(64, '3')));
    EXPECT_EQ(model::program_settings.options[10], 9);
    EXPECT_EQ(model::program_settings.options[7], 9);
}

TEST_F(RenderButtonTest, DrawingAToggleCopiesItsOnBitIntoItsOption) {
    struct Case {
        int8_t group;
        uint8_t state;
        int option;
        uint8_t expected;
    };
    const Case cases[] = {
        {10, panel::state_on, 10, 1},
        {10, 0, 10, 0},
        {3, panel::state_on | panel::state_flat, 3, 1},
        {0, panel::state_on, 0, 5},  // a toggle without a group keeps its value in its own bit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << int(c.group) << " state " << int(c.state));
        model::program_settings.options[c.option] = 5;
        use_one(button(8, 4, 16, 16, panel::kind_toggle_button, c.state, c.group));
        drawing([] { panel::draw_button(1); });
        EXPECT_EQ(model::program_settings.options[c.option], c.expected);
    }
}

TEST_F(RenderButtonTest, SelectedRadioMemberWritesItsPlaceInTheRun) {
    // The program's colour radio row: record 71 is the fifth of its run.
    panel::current_panel[71].state = panel::state_on;
    drawing([] { panel::draw_button(71); });
    EXPECT_EQ(model::program_settings.options[model::current_colour], 4);

    // An unselected member writes nothing.
    model::program_settings.options[model::current_colour] = 9;
    panel::current_panel[72].state = 0;
    drawing([] { panel::draw_button(72); });
    EXPECT_EQ(model::program_settings.options[model::current_colour], 9);
}

TEST_F(RenderButtonTest, RadioRunStartsAfterTheFrameAndAfterAnyOtherGroup) {
    Button frame = button(frame_left, frame_top, 200, 100);
    frame.group = 7;  // the frame never belongs to a run
    use_panel({frame, button(2, 2, 16, 16, panel::kind_radio_button, 0, 7),
               button(18, 2, 16, 16, panel::kind_radio_button, 0, 7),
               button(34, 2, 16, 16, panel::kind_radio_button, 0, 7),
               button(50, 2, 16, 16, panel::kind_toggle_button, 0, 5),
               button(66, 2, 16, 16, panel::kind_radio_button, 0, 7),
               button(82, 2, 16, 16, panel::kind_radio_button, 0, 7)});
    struct Case {
        int16_t index;
        uint8_t position;
    };
    for (const Case& c : {Case{1, 0}, Case{3, 2}, Case{5, 0}, Case{6, 1}}) {
        SCOPED_TRACE(testing::Message() << "record " << c.index);
        model::program_settings.options[7] = 9;
        record(c.index).state = panel::state_on;
        drawing([&] { panel::draw_button(c.index); });
        EXPECT_EQ(model::program_settings.options[7], c.position);
        record(c.index).state = 0;
    }
}

TEST_F(RenderButtonTest, NumberButtonsFillTheirWidthWithDigits) {
    struct Case {
        const char* name;
        uint16_t kind;
        int16_t counter;
        Picture rows;  // rows 3 to 12 of the button
    };
    const Case cases[] = {
        {"kind 10: 3 in two digits",
         panel::kind_number_button,
         3,
         {"..fff.....fff...", ".f...f.......f..", ".f...f.......f..", ".f...f.......f..",
          "..........fff...", ".f...f.......f..", ".f...f.......f..", ".f...f.......f..",
          ".f...f.......f..", "..fff.....fff..."}},
        {"kind 10: the counter read unsigned",
         panel::kind_number_button,
         -1,  // 65535
         {"..fff.....fff...", ".....f...f......", ".....f...f......", ".....f...f......",
          "..fff.....fff...", ".....f.......f..", ".....f.......f..", ".....f.......f..",
          ".....f.......f..", "..fff.....fff..."}},
        {"kind 11: 3 in one double-width digit",
         panel::kind_large_number_button,
         3,
         {"....ffffff......", "..........ff....", "..........ff....", "..........ff....",
          "....ffffff......", "..........ff....", "..........ff....", "..........ff....",
          "..........ff....", "....ffffff......"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill_screen(0);
        model::program_settings.counters[1] = c.counter;
        Button b = button(8, 4, 16, 16, c.kind, panel::state_frameless, 1);
        b.faceColour = 0;
        b.inkColour = 15;
        use_one(b);
        drawing([] { panel::draw_button(1); });
        EXPECT_EQ(get_picture(frame_left + 8, frame_top + 4 + 3, 16, 10), c.rows);
        EXPECT_EQ(get_picture(frame_left + 8, frame_top + 4, 16, 3),
                  Picture(3, std::string(16, '.')));
    }
}

TEST_F(RenderButtonTest, LayerStreamPaintsItsLayersInOrderUpToTheEndByte) {
    fill_screen(0);
    // For an 8 by 4 button a layer is a colour byte and four row bytes. In the second row white
    // sets the outer pixels with 0x81 and red the middle four with 0x3c, and the two pixels in
    // neither show face colour 1: f144441f.
    const uint8_t stream[] = {
        15,   0xff, 0x81, 0x81, 0xff,        // a white frame
        4,    0x18, 0x3c, 0x3c, 0x18,        // a red blob over it
        0x10, 2,    0xff, 0xff, 0xff, 0xff,  // after the end: never drawn
    };
    Button b = button(8, 2, 8, 4, panel::kind_plain, panel::state_frameless);
    b.faceColour = 1;
    b.image = stream;
    // The button starts at x 3 + 8 = 11, which is not a multiple of 8, so each row of the bitmap
    // has to be split over two screen bytes.
    use_panel({button(3, 0, 100, 40), b});  // shift 3
    drawing([] { panel::draw_button(1); });
    EXPECT_EQ(get_picture(10, 1, 10, 6), (Picture{
                                             "..........",
                                             ".fff44fff.",
                                             ".f144441f.",
                                             ".f144441f.",
                                             ".fff44fff.",
                                             "..........",
                                         }));
}

// The header holds four 16-bit words, low byte first, and the plane rows follow. A pixel's colour
// takes one bit from each plane, worth 1, 2, 4 and 8: the leftmost pixel is set in the first three
// planes and gives 7, the rightmost only in the last and gives 8. The offsets move the image from
// the button's corner (11, 10) to (13, 11).
TEST_F(RenderButtonTest, ColourImageIsPlacedByItsHeader) {
    fill_screen(0);
    const uint8_t image[] = {
        2,    0,    1,    0,    1, 0, 1, 0,  // dx 2, dy 1, one byte per row, one row
        0xf0, 0xcc, 0xaa, 0x01,              // planes B, R, G, I
    };
    Button b = button(8, 10, 16, 4, panel::kind_plain, panel::state_frameless);
    b.faceColour = 0;
    b.image = image;
    b.style = panel::style_colour_image | panel::style_text;  // the colour bitmap wins
    use_panel({button(3, 0, 100, 40), b});
    drawing([] { panel::draw_button(1); });
    EXPECT_EQ(get_picture(11, 10, 16, 3), (Picture{
                                              "................",
                                              "..73516248......",
                                              "................",
                                          }));
}

// The image blackens the entire button, so the white edge can be there only if the bevel is drawn
// after it.
TEST_F(RenderButtonTest, FrameIsDrawnOverImageAndDigits) {
    fill_screen(0);
    const uint8_t stream[] = {0, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x10};
    Button b = button(8, 4, 8, 6, panel::kind_plain);
    b.faceColour = 7;
    b.image = stream;  // black all over the face
    use_one(b);
    drawing([] { panel::draw_button(1); });
    EXPECT_EQ(drawn_one(), (Picture{
                               "ffffffff",
                               "f.......",
                               "f.......",
                               "f.......",
                               "f.......",
                               "f.......",
                           }));
}

// Other records are placed relative to record 0. If that were done to record 0 itself, it would
// land at (48, 20).
TEST_F(RenderButtonTest, FrameRecordIsDrawnWhereItsCoordinatesSay) {
    fill_screen(0);
    use_panel({button(24, 10, 8, 6)});
    drawing([] { panel::draw_button(0); });
    EXPECT_EQ(get_picture(24, 10, 8, 6), raised_grey);
}

TEST_F(RenderButtonTest, FlashDrawsTheTemporaryStateAndKeepsTheStoredOne) {
    fill_screen(0);
    use_panel({button(frame_left, frame_top, 200, 100),
               button(8, 4, 8, 6, panel::kind_command_button),
               button(24, 4, 8, 6, panel::kind_toggle_button, 0, 10)});
    platform::mouse_cursor(1);
    const int counter = cursor_counter();

    drawing([] { panel::flash_button(1, 1); });
    EXPECT_EQ(drawn_one(),
              (Picture{"........", ".777777f", ".777777f", ".777777f", ".777777f", ".fffffff"}));
    EXPECT_EQ(record(1).state, 0);

    // A toggle flashed on copies the temporary bit into its option.
    drawing([] { panel::flash_button(2, 1); });
    EXPECT_EQ(record(2).state, 0);
    EXPECT_EQ(model::program_settings.options[10], 1);

    record(1).state = panel::state_on | panel::state_flat;
    drawing([] { panel::flash_button(1, 0); });
    EXPECT_EQ(drawn_one(),
              (Picture{"........", ".777777.", ".777777.", ".777777.", ".777777.", "........"}));
    EXPECT_EQ(record(1).state, panel::state_on | panel::state_flat);

    EXPECT_EQ(cursor_counter(), counter);
    EXPECT_EQ(cursor_visible_writes(), 0u);
    platform::mouse_cursor(0);
}

TEST_F(RenderButtonTest, RedrawHidesTheCursorAroundTheDrawing) {
    fill_screen(0);
    use_one(button(8, 4, 8, 6, panel::kind_command_button));
    // With the cursor already hidden, the check for visible writes below could not fail.
    platform::mouse_cursor(1);
    const int counter = cursor_counter();
    drawing([] { panel::redraw_button(1); });
    EXPECT_EQ(drawn_one(), raised_grey);
    EXPECT_EQ(cursor_counter(), counter);
    EXPECT_EQ(cursor_visible_writes(), 0u);
    platform::mouse_cursor(0);
}

TEST_F(RenderButtonTest, ButtonFrameRedrawsOnlyTheBevel) {
    fill_screen(5);
    // Neither the frame mode nor the hidden bit keeps the bevel away.
    use_one(button(8, 4, 8, 6, panel::kind_plain, panel::state_hidden | panel::state_frameless));
    platform::mouse_cursor(1);
    drawing([] { panel::draw_button_frame(1, 1); });
    // The 5s inside are background, so the face was not painted. The second argument chooses the
    // look, 1 for sunken and 0 for raised, whatever the record's state says.
    EXPECT_EQ(drawn_one(),
              (Picture{"........", ".555555f", ".555555f", ".555555f", ".555555f", ".fffffff"}));
    // The dark bevel goes over the sunken one just drawn and sets every other pixel, so the rest
    // keep their old colour. The top row was black and gets white at each odd sum of coordinates;
    // the bottom row was white and gets black there.
    draw::set_dark_scheme(1);
    drawing([] { panel::draw_button_frame(1, 0); });
    EXPECT_EQ(drawn_one(),
              (Picture{".f.f.f.f", "f555555f", ".555555.", "f555555f", ".555555.", "ff.f.f.f"}));
    EXPECT_EQ(cursor_visible_writes(), 0u);
    platform::mouse_cursor(0);
}

}  // namespace
