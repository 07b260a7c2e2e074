#include "demo/lettering.h"

#include <array>

namespace demo {

namespace {

constexpr int thickness = 10;

// A bar: the box from (x0, y0) to (x1, y1); an arc: the ring of radii rx, ry
// around (x0, y0) in the quadrants given. Positions are from the left end of
// the letter's baseline, up being negative.
struct Stroke {
    bool arc = false;
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    uint8_t quadrants = 0;
};

constexpr Stroke bar(int x0, int y0, int x1, int y1) {
    return {false, x0, y0, x1, y1, 0};
}
constexpr Stroke arc(int cx, int cy, int rx, int ry, uint8_t quadrants) {
    return {true, cx, cy, rx, ry, quadrants};
}

constexpr uint8_t upper_half = top_left | top_right;

struct Glyph {
    char character;
    int width;
    std::array<Stroke, 4> strokes;
    int stroke_count;
};

constexpr Glyph glyphs[] = {
    {'s',
     44,
     {arc(22, -41, 21, 15, upper_half | bottom_left),
      arc(22, -15, 22, 15, bottom_left | bottom_right | top_right)},
     2},
    {'m',
     58,
     {bar(0, -56, 10, 0), arc(17, -36, 17, 20, upper_half), arc(41, -36, 17, 20, upper_half),
      bar(24, -36, 34, 0)},
     4},
    {'o', 50, {arc(25, -28, 25, 28, all_quadrants)}, 1},
    {'t', 32, {bar(10, -78, 20, 0), bar(0, -56, 32, -46)}, 2},
    {'h', 46, {bar(0, -84, 10, 0), arc(23, -34, 23, 22, upper_half), bar(36, -34, 46, 0)}, 3},
    {'9',
     50,
     {arc(25, -56, 25, 28, all_quadrants), bar(40, -56, 50, -22),
      arc(25, -22, 25, 22, bottom_right)},
     3},
    {'8', 50, {arc(25, -64, 21, 20, all_quadrants), arc(25, -23, 25, 23, all_quadrants)}, 2},
};

const Glyph* glyph_of(char c) {
    for (const Glyph& g : glyphs) {
        if (g.character == c) return &g;
    }
    return nullptr;
}

int advance(char c) {
    const Glyph* g = glyph_of(c);
    return (g ? g->width : letter_x_height / 2) + letter_gap;
}

Shape stroke_shape(const Stroke& s, int left, int baseline) {
    if (!s.arc) return rectangle({left + s.x0, baseline + s.y0, left + s.x1, baseline + s.y1});
    return ring({left + s.x0, baseline + s.y0}, s.x1, s.y1, thickness, s.quadrants);
}

// Every stroke is slanted about the letter's baseline, so they stay joined.
void draw_glyph(Canvas& canvas, const Glyph& g, int left, int baseline, int colour) {
    for (int i = 0; i < g.stroke_count; ++i) {
        canvas.fill(slanted(stroke_shape(g.strokes[i], left, baseline), baseline, letter_slant_run),
                    colour);
    }
}

}  // namespace

int text_width(std::string_view text) {
    int width = 0;
    for (char c : text)
        width += advance(c);
    return text.empty() ? 0 : width - letter_gap;
}

void draw_text(Canvas& canvas, std::string_view text, int left, int baseline, int colour) {
    for (char c : text) {
        if (const Glyph* g = glyph_of(c)) draw_glyph(canvas, *g, left, baseline, colour);
        left += advance(c);
    }
}

}  // namespace demo
