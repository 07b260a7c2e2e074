#include "demo/demo_picture.h"

#include <cstring>

#include "demo/lettering.h"
#include "picture/picture.h"

namespace demo {

namespace {

// Colours of the built-in palette.
constexpr int dark_yellow = 6;
constexpr int blue = 9;
constexpr int red = 10;
constexpr int green = 12;
constexpr int white = 15;

constexpr int sea_top = 236;
constexpr int shore_top = 300;
constexpr int text_baseline = 388;
constexpr Point moon_centre{566, 66};
constexpr int moon_radius = 48;

// Red, green and blue lamps, overlapping.
void draw_lamps(Canvas& canvas) {
    constexpr int radius = 46;
    canvas.add_bits(ellipse({84, 78}, radius, radius), red);
    canvas.add_bits(ellipse({136, 78}, radius, radius), green);
    canvas.add_bits(ellipse({110, 122}, radius, radius), blue);
}

void draw_sky(Canvas& canvas) {
    canvas.fill(ellipse(moon_centre, moon_radius, moon_radius), white);
    // Moonbeams: a shallow one, a steeper one, one in between.
    canvas.line({506, 72}, {372, 62}, white);
    canvas.line({510, 50}, {330, 8}, white);
    canvas.line({508, 92}, {440, 108}, white);
    struct Star {
        Point centre;
        int radius;
    };
    constexpr Star stars[] = {
        {{200, 24}, 4}, {{262, 88}, 6}, {{612, 110}, 5}, {{180, 170}, 3}, {{290, 30}, 2},
    };
    for (const Star& s : stars)
        canvas.fill(ellipse(s.centre, s.radius, s.radius), white);
}

// A white mountain: its left side near 45 degrees (one jog in every 17
// rows, which the diagonal passes soften), exactly 45 degrees down from the
// peak (one-pixel steps, nothing to soften), then shoulders of one row in
// three and in ten columns, and a steep drop at the right.
void draw_mountain(Canvas& canvas) {
    canvas.fill(polygon({{160, 240},
                         {330, 60},
                         {362, 92},
                         {470, 128},
                         {600, 141},
                         {624, 189},
                         {picture::width, 197},
                         {picture::width, 240}}),
                white);
}

void draw_shore(Canvas& canvas) {
    canvas.fill(rectangle({0, sea_top, picture::width, shore_top}), blue);
    canvas.fill(ellipse({100, 320}, 230, 100), green);
    // Waves: long lines of long steps on the sea.
    canvas.line({340, 262}, {630, 250}, white);
    canvas.line({360, 284}, {620, 292}, white);
    canvas.fill(rectangle({0, shore_top, picture::width, picture::height}), dark_yellow);
}

void draw_title(Canvas& canvas) {
    constexpr char title[] = "smooth98";
    const int slant = letter_height / letter_slant_run;
    const int left = (picture::width - text_width(title) - slant) / 2;
    draw_text(canvas, title, left + 4, text_baseline + 3, red);
    draw_text(canvas, title, left, text_baseline, white);
}

}  // namespace

void draw_demo_picture(uint8_t* planes) {
    std::memset(planes, 0, picture::frame_bytes);  // the night sky, colour 0
    Canvas canvas(planes);
    draw_lamps(canvas);
    draw_sky(canvas);
    draw_mountain(canvas);
    draw_shore(canvas);
    draw_title(canvas);
}

const std::vector<Feature>& demo_features() {
    static const std::vector<Feature> features = {
        {EdgeKind::long_steps, "the mountain's gentle shoulder", {474, 126, 596, 143}},
        {EdgeKind::short_steps, "the mountain's upper shoulder", {366, 94, 466, 130}},
        {EdgeKind::diagonal, "the mountain's left side, near 45 degrees", {186, 100, 296, 200}},
        {EdgeKind::steep_steps, "the mountain's drop", {598, 150, 626, 186}},
        {EdgeKind::gentle_curve, "the moon's rim", {520, 70, 560, 112}},
        {EdgeKind::steep_curve, "a star", {254, 80, 270, 96}},
        {EdgeKind::thin_line, "a moonbeam", {380, 60, 500, 74}},
        {EdgeKind::lettering, "the first o", {180, 320, 250, 392}},
    };
    return features;
}

}  // namespace demo
