// The lasso rasteriser on plain masks: the selection and bounds of points
// clicked out in turn, shown as rows of '#' and '.'.
#include "lasso/lasso_mask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "picture/screen_geometry.h"

namespace {

using Rows = std::vector<std::string>;
using lasso::Point;

struct Rasterised {
    Rows rows;        // columns 0..9 of rows 0..9
    int outside = 0;  // selected pixels beyond that corner
    lasso::Bounds bounds;
};

Rasterised rasterise(const std::vector<Point>& points) {
    std::vector<uint8_t> mask(picture::plane_bytes, 0xa5);
    std::vector<uint8_t> outline(picture::plane_bytes, 0x5a);
    Rasterised result;
    result.bounds = lasso::rasterise_lasso(points, mask.data(), outline.data());
    for (int y = 0; y < picture::height; ++y) {
        std::string row;
        for (int x = 0; x < picture::width; ++x) {
            const bool set = (mask[picture::pixel_byte(x, y)] & picture::pixel_bit(x)) != 0;
            if (x < 10 && y < 10) {
                row += set ? '#' : '.';
            } else if (set) {
                ++result.outside;
            }
        }
        if (y < 10) result.rows.push_back(row.substr(0, 10));
    }
    return result;
}

void expect_bounds(const lasso::Bounds& b, int left, int top, int width, int height) {
    EXPECT_EQ(b.left, left);
    EXPECT_EQ(b.top, top);
    EXPECT_EQ(b.width, width);
    EXPECT_EQ(b.height, height);
}

TEST(LassoMaskTest, ATriangleIsFilledWithItsOutlineAndNothingLeaksBelowIt) {
    const Rasterised r = rasterise({{1, 1}, {8, 1}, {1, 8}});
    EXPECT_EQ(r.rows, (Rows{
                          "..........",
                          ".########.",
                          ".#######..",
                          ".######...",
                          ".#####....",
                          ".####.....",
                          ".###......",
                          ".##.......",
                          ".#........",
                          "..........",
                      }));
    EXPECT_EQ(r.outside, 0);
    expect_bounds(r.bounds, 1, 1, 8, 8);
}

TEST(LassoMaskTest, AConcaveShapeKeepsItsNotchOpen) {
    const Rasterised r = rasterise({{1, 1}, {8, 1}, {8, 8}, {5, 4}, {1, 8}});
    EXPECT_EQ(r.rows, (Rows{
                          "..........",
                          ".########.",
                          ".########.",
                          ".########.",
                          ".########.",
                          ".########.",
                          ".###..###.",
                          ".##....##.",
                          ".#......#.",
                          "..........",
                      }));
    EXPECT_EQ(r.outside, 0);
}

TEST(LassoMaskTest, APointRepeatedIsNoVertex) {
    EXPECT_EQ(rasterise({{1, 1}, {1, 1}, {8, 1}, {8, 1}, {1, 8}, {1, 8}}).rows,
              rasterise({{1, 1}, {8, 1}, {1, 8}}).rows);
}

TEST(LassoMaskTest, ThePressAloneSelectsNothingInTheBoxOfThePressPoint) {
    const Rasterised r = rasterise({{4, 6}});
    EXPECT_EQ(r.rows, Rows(10, ".........."));
    EXPECT_EQ(r.outside, 0);
    expect_bounds(r.bounds, 4, 6, 1, 1);
}

TEST(LassoMaskTest, OneFixedVertexSelectsExactlyTheSegment) {
    const Rasterised r = rasterise({{1, 2}, {4, 8}});
    EXPECT_EQ(r.rows, (Rows{
                          "..........",
                          "..........",
                          ".#........",
                          ".#........",
                          "..#.......",
                          "..#.......",
                          "...#......",
                          "...#......",
                          "....#.....",
                          "..........",
                      }));
    EXPECT_EQ(r.outside, 0);
    expect_bounds(r.bounds, 1, 2, 4, 7);
}

// With three segments on the start row the crossings of that row do not
// pair up; the fill would run to the bottom of the screen.
TEST(LassoMaskTest, ALassoAlongItsStartRowSelectsOnlyItsOutline) {
    const Rasterised r = rasterise({{1, 3}, {5, 3}, {8, 3}});
    EXPECT_EQ(r.rows[3], ".########.");
    EXPECT_EQ(r.outside, 0);
    int selected = 0;
    for (const std::string& row : r.rows)
        selected += static_cast<int>(std::count(row.begin(), row.end(), '#'));
    EXPECT_EQ(selected, 8);
    expect_bounds(r.bounds, 1, 3, 8, 1);
}

// Leading horizontal segments along the start row, then off it: the fill
// stays inside (the sign of the first direction flips once per segment).
TEST(LassoMaskTest, LeadingHorizontalSegmentsFillWithoutLeaks) {
    for (const std::vector<Point>& points :
         {std::vector<Point>{{1, 1}, {4, 1}, {8, 1}, {8, 8}, {1, 8}},
          std::vector<Point>{{1, 1}, {3, 1}, {5, 1}, {8, 1}, {8, 8}, {1, 8}}}) {
        const Rasterised r = rasterise(points);
        EXPECT_EQ(r.rows, (Rows{
                              "..........",
                              ".########.",
                              ".########.",
                              ".########.",
                              ".########.",
                              ".########.",
                              ".########.",
                              ".########.",
                              ".########.",
                              "..........",
                          }))
            << points.size() << " points";
        EXPECT_EQ(r.outside, 0);
    }
}

TEST(LassoMaskTest, ASegmentGivesTheSamePixelsWhicheverWayItIsTraced) {
    for (const auto& [from, to] :
         {std::pair<Point, Point>{{3, 7}, {600, 12}}, std::pair<Point, Point>{{0, 399}, {639, 0}},
          std::pair<Point, Point>{{10, 10}, {13, 390}}}) {
        std::vector<std::pair<int, int>> forward, backward;
        int crossings_forward = 0, crossings_backward = 0;
        lasso::trace_segment(from, to, [&](int16_t x, int16_t y, bool crossing) {
            forward.emplace_back(x, y);
            crossings_forward += crossing;
        });
        lasso::trace_segment(to, from, [&](int16_t x, int16_t y, bool crossing) {
            backward.emplace_back(x, y);
            crossings_backward += crossing;
        });
        EXPECT_EQ(forward, backward);
        // One crossing pixel for every row covered.
        EXPECT_EQ(crossings_forward, std::abs(to.y - from.y) + 1);
        EXPECT_EQ(crossings_backward, crossings_forward);
    }
}

}  // namespace
