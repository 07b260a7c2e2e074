#include "tools/batch/selected_area.h"

#include <array>
#include <vector>

#include "lasso/lasso_mask.h"
#include "smooth/area_mask.h"

namespace batch {

namespace {

// Left and top inclusive, right and bottom exclusive, as a selection's bounds.
smooth::Box box_of(int left, int top, int width, int height) {
    return {static_cast<int16_t>(left), static_cast<int16_t>(top),
            static_cast<int16_t>(left + width), static_cast<int16_t>(top + height)};
}

// Every pixel selected, as select_whole_mask selects them.
constexpr std::array<uint8_t, picture::plane_bytes> whole_screen_mask = [] {
    std::array<uint8_t, picture::plane_bytes> mask{};
    mask.fill(0xff);
    return mask;
}();

}  // namespace

void SelectedArea::select(const BatchOptions& options) {
    if (selected_ && options.rect == rect_ && options.lasso == lasso_) return;
    rect_ = options.rect;
    lasso_ = options.lasso;
    if (!options.lasso && !options.rect) {
        selected_ = whole_screen_mask.data();
        box_ = box_of(0, 0, picture::width, picture::height);
        return;
    }
    mask_.resize(picture::plane_bytes);
    selected_ = mask_.data();
    if (options.lasso) {
        std::vector<lasso::Point> points;
        for (const Point& p : *options.lasso)
            points.push_back({static_cast<int16_t>(p.x), static_cast<int16_t>(p.y)});
        outline_.resize(picture::plane_bytes);
        const lasso::Bounds b = lasso::rasterise_lasso(points, mask_.data(), outline_.data());
        box_ = box_of(b.left, b.top, b.width, b.height);
        return;
    }
    const Rectangle& r = *options.rect;
    box_ = box_of(r.x, r.y, r.width, r.height);
    smooth::select_box_mask(mask_.data(), box_);
}

}  // namespace batch
