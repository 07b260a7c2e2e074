// Comparing pictures of four shown planes (B R G I, 32000 bytes each) away
// from a rectangle, byte by byte: for the fuzz targets and the soak.
#pragma once

#include <cstdint>
#include <vector>

namespace pictures {

// A rectangle of the screen: left, top inclusive, right, bottom exclusive.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// Whether the two pictures agree at every pixel outside `box`.
bool same_outside(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, const Box& box);

}  // namespace pictures
