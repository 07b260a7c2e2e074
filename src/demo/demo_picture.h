// The demo picture: a night scene of our own, drawn by code for the built-in
// 16 colours (the palette the machine powers on with), so that a new user has
// something to smooth. White (colour 15) meets other colours along every kind
// of edge the tool softens: long and short stair-steps, edges at and near 45
// degrees, steep steps, gentle and steep curves, lines one pixel thin and
// large lettering; red, green and blue lamps overlap in yellow, magenta, cyan
// and white.
#pragma once

#include <cstdint>
#include <vector>

#include "demo/canvas.h"

namespace demo {

constexpr int demo_edge_colour = 15;

enum class EdgeKind : uint8_t {
    long_steps,    // a slope of one row in ten columns
    short_steps,   // one row in three columns
    diagonal,      // near 45 degrees: a jog in every 17 rows
    steep_steps,   // two rows in one column
    gentle_curve,  // the moon's rim
    steep_curve,   // a small star
    thin_line,     // a moonbeam one pixel thin
    lettering,     // the bowl of a large letter
};

// A stretch of edge of demo_edge_colour of one kind, inside a box that holds
// no other edge of that colour.
struct Feature {
    EdgeKind kind;
    const char* name;
    Box box;
};

// Draws the picture over the whole of `planes` (B R G I, a plane's bytes each).
void draw_demo_picture(uint8_t* planes);

const std::vector<Feature>& demo_features();

}  // namespace demo
