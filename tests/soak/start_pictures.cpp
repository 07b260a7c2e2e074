#include "soak/start_pictures.h"

#include "picture/picture.h"

namespace soak {

namespace {

int below(std::mt19937& random, int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(random);
}

// Rectangles and discs of single colours over one another.
void draw_shapes(std::mt19937& random, std::vector<uint8_t>& planes) {
    // A draw of 0 to 29 counted down through 0 gives 1 to 30 shapes.
    for (int shape = below(random, 30); shape >= 0; --shape) {
        const int colour = below(random, 16);
        const int cx = below(random, picture::width);
        const int cy = below(random, picture::height);
        // At least 1, since both radii are divisors below.
        const int rx = 1 + below(random, 120);
        const int ry = 1 + below(random, 80);
        const bool disc = below(random, 2) == 0;
        for (int y = std::max(0, cy - ry); y < std::min(picture::height, cy + ry); ++y) {
            for (int x = std::max(0, cx - rx); x < std::min(picture::width, cx + rx); ++x) {
                const double dx = double(x - cx) / rx, dy = double(y - cy) / ry;
                if (!disc || dx * dx + dy * dy <= 1.0)
                    picture::set_pixel_of(planes.data(), x, y, colour);
            }
        }
    }
}

void draw_stairs(std::mt19937& random, std::vector<uint8_t>& planes) {
    const int step_x = 1 + below(random, 16);
    const int step_y = 1 + below(random, 16);
    const int front = below(random, 16);
    const int back = below(random, 16);
    for (int y = 0; y < picture::height; ++y) {
        // With steps of 4 across and 2 down, row 5 is on stair 2, so the front colour starts at x
        // = 12.
        for (int x = 0; x < picture::width; ++x)
            picture::set_pixel_of(planes.data(), x, y, x / step_x > y / step_y ? front : back);
    }
}

}  // namespace

std::vector<uint8_t> random_picture(std::mt19937& random) {
    std::vector<uint8_t> planes(picture::frame_bytes, 0);
    switch (below(random, 4)) {
        case 0:
            for (uint8_t& b : planes)
                b = static_cast<uint8_t>(random());
            break;
        case 1:
            draw_shapes(random, planes);
            break;
        case 2:
            draw_stairs(random, planes);
            break;
        default:
            break;  // all black
    }
    return planes;
}

}  // namespace soak
