// Filling shapes on the four planes of a picture, for pictures drawn by code.
// A pixel belongs to a shape when its centre lies inside it; the geometry is
// exact integer arithmetic on doubled coordinates (pixel (x, y) has its centre
// at (2x + 1, 2y + 1)), so a drawing comes out the same on every machine.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace demo {

struct Point {
    int x = 0;
    int y = 0;
};

// Columns left .. right - 1, rows top .. bottom - 1.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Whether the point (X, Y) in doubled coordinates lies inside a shape.
using Inside = std::function<bool(int64_t X, int64_t Y)>;

struct Shape {
    Box bounds;  // no pixel of the shape lies outside it
    Inside inside;
};

// Quadrants of a ring around its centre (y grows downwards).
enum Quadrant : uint8_t {
    top_left = 1,
    top_right = 2,
    bottom_left = 4,
    bottom_right = 8,
    all_quadrants = 15,
};

Shape rectangle(Box box);
Shape polygon(std::vector<Point> corners);
Shape ellipse(Point centre, int radius_x, int radius_y);
// The band between the ellipse of the radii and the one `thickness` smaller,
// in the quadrants given.
Shape ring(Point centre, int radius_x, int radius_y, int thickness, uint8_t quadrants);
// The shape slanted to the right by one column for every `run` rows above
// the row `baseline` (as italic lettering leans).
Shape slanted(Shape shape, int baseline, int run);

// The planes of a picture: B R G I, each laid out as the screen's, one after
// the other.
class Canvas {
  public:
    explicit Canvas(uint8_t* planes) : planes_(planes) {}

    // Every pixel of the shape (on the picture) takes the colour.
    void fill(const Shape& shape, int colour);
    // Every pixel of the shape gets the colour's bits added to its own, so
    // overlapping shapes of colours 9, 10 and 12 make 11, 13, 14 and 15.
    void add_bits(const Shape& shape, int colour);
    // A line one pixel thin from one end to the other, both included.
    void line(Point from, Point to, int colour);
    int pixel(int x, int y) const;

  private:
    template <typename Paint>
    void cover(const Shape& shape, Paint paint);
    void set(int x, int y, int colour);

    uint8_t* planes_;
};

}  // namespace demo
