#include "soak/session_plan.h"

#include <algorithm>
#include <csignal>

#include "model/settings_layout.h"

namespace soak {

namespace {

constexpr int screen_width = 640;
constexpr int screen_height = 400;
constexpr int panel_width = 308;
constexpr int panel_height = 84;
constexpr int max_x = screen_width - panel_width;
constexpr int max_y = screen_height - panel_height;

// Record geometry of the program's panel: cells of 16 pixels from (2, 2).
constexpr int logo_column = 0;
constexpr int lasso_column = 4;
constexpr int save_frame_column = 11;
constexpr int load_frame_column = 12;
constexpr int undo_column = 13;
constexpr int rerun_column = 14;
constexpr int whole_screen_column = 16;  // the middle of its three cells
constexpr int quit_column = 18;
constexpr int counter_column = 17;
constexpr int preset_column = 18;

// Settings file offsets.
constexpr size_t lasso_offset = model::options_at + model::opt_lasso;
constexpr size_t preset_options_offset = model::preset_options_at;
constexpr size_t options_per_preset = model::option_count;

class Planner {
  public:
    Planner(std::mt19937& random, const StartState& start)
        : random_(random), position_(start.position), lasso_(start.lasso) {
        std::copy(std::begin(start.preset_lasso), std::end(start.preset_lasso), preset_lasso_);
    }

    SessionPlan plan();

  private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool chance(int percent) { return below(100) < percent; }
    void line(const std::string& text) { script_ += text + "\n"; }
    static std::string at(Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

    Point cell(int column, int row) const {
        return {position_.x + 10 + 16 * column, position_.y + 10 + 16 * row};
    }
    void click(const char* button, Point p) { line(std::string("click ") + button + " " + at(p)); }
    const char* any_button() {
        static const char* const buttons[] = {"left", "right", "both"};
        return buttons[below(3)];
    }
    bool on_panel(Point p) const {
        return p.x >= position_.x && p.x < position_.x + panel_width && p.y >= position_.y &&
               p.y < position_.y + panel_height;
    }
    Point anywhere() { return {below(screen_width), below(screen_height)}; }
    Point off_panel() {
        Point p = anywhere();
        while (on_panel(p))
            p = anywhere();
        return p;
    }
    // Past an edge now and then (the driver keeps the pointer on the screen).
    Point drag_target() {
        switch (below(6)) {
            case 0:
                return {-100, below(screen_height)};
            case 1:
                return {screen_width + 100, below(screen_height)};
            case 2:
                return {below(screen_width), -100};
            case 3:
                return {below(screen_width), screen_height + 100};
            case 4:
                return {chance(50) ? -50 : 900, chance(50) ? -50 : 700};
            default:
                return anywhere();
        }
    }

    void random_command();
    void option_toggle();
    void colour_rows();
    void number_button();
    void preset();
    void selection(bool leave_open, bool leave_confirmation);
    void rectangle(bool leave_open);
    void lasso(bool leave_open, bool leave_confirmation);
    void rerun(bool leave_open);
    Point drag(const std::vector<Point>& targets, bool leave_open);
    void corner_snaps();
    void open_operation(SessionPlan& plan);

    std::mt19937& random_;
    Point position_;
    bool lasso_;
    bool preset_lasso_[4] = {};
    bool rerun_enabled_ = false;
    std::string script_;
};

void Planner::random_command() {
    const int pick = below(24);
    if (pick < 2) return option_toggle();
    if (pick < 4) return colour_rows();
    if (pick < 7) return click("left", cell(1 + below(16), 1));  // a target, its shades derived
    if (pick < 8) {
        lasso_ = !lasso_;
        return click("left", cell(lasso_column, 0));
    }
    if (pick < 9) return number_button();
    if (pick < 11) return preset();
    if (pick < 14) return selection(false, false);
    if (pick < 16) {
        rerun_enabled_ = true;
        return click("left", cell(whole_screen_column, 0));
    }
    if (pick < 17) return rerun(false);
    if (pick < 18) return click("left", cell(undo_column, 0));
    if (pick < 19) return click("left", cell(save_frame_column, 0));
    if (pick < 20) return click("left", cell(load_frame_column, 0));
    if (pick < 21) {
        std::vector<Point> targets;
        for (int n = 1 + below(4); n > 0; --n)
            targets.push_back(drag_target());
        drag(targets, false);
        return;
    }
    if (pick < 22) return line("key " + std::to_string((27 + 1 + below(255)) % 256));
    if (pick < 23) return line("idle " + std::to_string(1 + below(20)));
    click("right", off_panel());  // a right press off the panel does nothing
}

// The option toggles take the left button only; the lasso toggle changes
// how every later selection is read.
void Planner::option_toggle() {
    const int column = lasso_column + below(7);
    if (column == lasso_column) lasso_ = !lasso_;
    click("left", cell(column, 0));
}

// T, the palette (targets), both shade rows and their skip toggles, the
// shade reset, the colour radio row: any button.
void Planner::colour_rows() {
    const int row = 1 + below(4);
    const int column = below(17);
    click(any_button(), cell(column, row));
}

void Planner::number_button() {
    const int row = 1 + below(4);  // the counter reset, then the three weights
    Point p = cell(counter_column, row);
    p.x += below(2) == 0 ? -4 : 4;  // the tens or the ones cell
    click(any_button(), p);
}

// Right stores the current settings in the slot, left (alone or with the
// right) recalls it.
void Planner::preset() {
    const int slot = below(4);
    const char* button = any_button();
    click(button, cell(preset_column, 1 + slot));
    if (std::string(button) == "right") {
        preset_lasso_[slot] = lasso_;
    } else {
        lasso_ = preset_lasso_[slot];
    }
}

void Planner::selection(bool leave_open, bool leave_confirmation) {
    if (lasso_) {
        lasso(leave_open, leave_confirmation);
    } else {
        rectangle(leave_open);
    }
}

// A press off the panel, the far corner, then a left press that smooths or
// a right press that gives up.
void Planner::rectangle(bool leave_open) {
    click("left", off_panel());
    for (int n = 1 + below(3); n > 0; --n)
        line("move " + at(anywhere()));
    if (leave_open) return;
    const bool smooth = chance(70);
    line(smooth ? "click left" : "click right");
    if (smooth) rerun_enabled_ = true;
}

// A press off the panel, vertices clicked out anywhere, a right press that
// closes (or both buttons on the last vertex), then a left click that
// smooths or a right click that gives up. Either way the selection is new.
void Planner::lasso(bool leave_open, bool leave_confirmation) {
    click("left", off_panel());
    const int vertices = below(6);
    for (int v = 0; v < vertices; ++v) {
        line("move " + at(anywhere()));
        line("click left");
    }
    line("move " + at(anywhere()));
    if (leave_open) return;
    line(chance(20) ? "click both" : "click right");
    if (leave_confirmation) return;
    line(chance(70) ? "click left" : "click right");
    rerun_enabled_ = true;
}

// While the last selection shows inverted, a left click anywhere smooths it
// again and a right click gives up. A re-run that is not enabled yet does
// nothing, and the click lands on it again.
void Planner::rerun(bool leave_open) {
    const Point button = cell(rerun_column, 0);
    click("left", button);
    if (leave_open) return;
    click(chance(60) ? "left" : "right", button);
}

// The logo pressed and held, the mouse to each target in turn (kept on the
// screen by the driver), let go: the outline stops at every edge, its grab
// offset sliding, and follows the mouse back at once.
Point Planner::drag(const std::vector<Point>& targets, bool leave_open) {
    Point mouse = cell(logo_column, 0);
    Point offset{position_.x - mouse.x, position_.y - mouse.y};
    line("move " + at(mouse));
    line("down left");
    for (Point target : targets) {
        line("move " + at(target));
        mouse = {std::clamp(target.x, 0, screen_width - 1),
                 std::clamp(target.y, 0, screen_height - 1)};
        const int nx = mouse.x + offset.x;
        const int ny = mouse.y + offset.y;
        if (nx < 0) offset.x -= nx;
        if (nx > max_x) offset.x -= nx - max_x;
        if (ny < 0) offset.y -= ny;
        if (ny > max_y) offset.y -= ny - max_y;
    }
    const Point dropped{mouse.x + offset.x, mouse.y + offset.y};
    if (!leave_open) {
        line("up left");
        position_ = dropped;
    }
    return dropped;
}

void Planner::corner_snaps() {
    drag({{-100, -100}}, false);
    line(std::string("snap ") + snap_top_left);
    drag({{screen_width + 100, screen_height + 100}}, false);
    line(std::string("snap ") + snap_bottom_right);
}

// Something that waits for the mouse when the end comes.
void Planner::open_operation(SessionPlan& plan) {
    switch (below(rerun_enabled_ ? 4 : 3)) {
        case 0:
            plan.final_position = drag({drag_target(), drag_target()}, true);
            plan.open_operation = "drag";
            break;
        case 1:
            selection(true, false);
            plan.open_operation = lasso_ ? "lasso" : "rectangle";
            break;
        case 2:
            if (lasso_) {
                lasso(false, true);
                plan.open_operation = "lasso confirmation";
            } else {
                rectangle(true);
                plan.open_operation = "rectangle";
            }
            break;
        default:
            rerun(true);
            plan.open_operation = "re-run confirmation";
            break;
    }
}

SessionPlan Planner::plan() {
    SessionPlan plan;
    for (int n = below(25); n > 0; --n)
        random_command();
    corner_snaps();
    plan.final_position = position_;
    constexpr Route routes[] = {Route::esc,     Route::quit,   Route::used_up, Route::snap_failed,
                                Route::sigterm, Route::sighup, Route::sigint};
    plan.route = routes[below(7)];
    const bool must_be_open = plan.route == Route::used_up;
    const bool may_be_open = plan.route != Route::esc && plan.route != Route::quit;
    if (must_be_open || (may_be_open && chance(70))) open_operation(plan);
    switch (plan.route) {
        case Route::esc:
            line("key esc");
            break;
        case Route::quit:
            click("left", cell(quit_column, 0));
            break;
        case Route::used_up:
            plan.expected_status = 3;
            break;
        case Route::snap_failed:
            line("snap no/such/dir/x.frm");
            plan.expected_status = 1;
            break;
        default:
            plan.signal = plan.route == Route::sigterm  ? SIGTERM
                          : plan.route == Route::sighup ? SIGHUP
                                                        : SIGINT;
            plan.expected_status = 128 + plan.signal;
            line(std::string("snap ") + ready_marker);
            line("idle 100000000");
            break;
    }
    plan.script = script_;
    plan.lasso = lasso_;
    return plan;
}

}  // namespace

const char* route_name(Route route) {
    switch (route) {
        case Route::esc:
            return "esc";
        case Route::quit:
            return "quit";
        case Route::used_up:
            return "used_up";
        case Route::snap_failed:
            return "snap_failed";
        case Route::sigterm:
            return "sigterm";
        case Route::sighup:
            return "sighup";
        case Route::sigint:
            return "sigint";
    }
    return "?";
}

// As the program reads it: the start values, the file's bytes over them as
// far as they reach; a position that would put the panel off the screen is
// 0, 0; a toggle is on when its byte's lowest bit is (the panel shows the
// toggles from that bit and takes the options back from what it shows).
StartState start_state(const std::vector<uint8_t>* settings) {
    StartState start;
    if (settings == nullptr) return start;
    auto byte = [&](size_t at) -> int { return at < settings->size() ? (*settings)[at] : 0; };
    const auto x = static_cast<int16_t>(byte(model::panel_x_at) | byte(model::panel_x_at + 1) << 8);
    const auto y = static_cast<int16_t>(byte(model::panel_y_at) | byte(model::panel_y_at + 1) << 8);
    if (x >= 0 && x <= max_x && y >= 0 && y <= max_y) start.position = {x, y};
    start.lasso = (byte(lasso_offset) & 1) != 0;
    for (int slot = 0; slot < 4; ++slot) {
        const size_t at = preset_options_offset + options_per_preset * static_cast<size_t>(slot) +
                          model::opt_lasso;
        start.preset_lasso[slot] = (byte(at) & 1) != 0;
    }
    return start;
}

SessionPlan plan_session(std::mt19937& random, const StartState& start) {
    return Planner(random, start).plan();
}

}  // namespace soak
