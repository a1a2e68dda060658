// The camera: placing it, sizing the view, the 640 x 480 reference window inside a larger view,
// and following the controlled NPC by re-framing or by easing along a time-weighted trail.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "world/view_math.h"
#include "world/world.h"

namespace halvrost {

namespace {

constexpr std::int32_t classic_max_x = 639;
constexpr std::int32_t classic_max_y = 479;
constexpr std::int32_t reference_half_width = 320;
// The camera's point sits this far below the top of the reference window.
constexpr std::int32_t reference_drop = 300;

// Smooth following: the trail covers this window, a jump beyond these distances snaps, and the
// ease toward the trail's average has this time constant.
constexpr std::int64_t trail_window_us = 300000;
constexpr std::int32_t snap_distance_x = 200;
constexpr std::int32_t snap_distance_y = 150;
constexpr double ease_time_constant_us = 60000.0;
// The followed NPC stands this far below the middle of the view.
constexpr std::int32_t follow_drop = 40;

// Centres the 640-wide window in the view: for a view 1280 wide (view_max_x 1279), ref_x = view_x
// + 640 - 320 = view_x + 320; for view_max_y 719, ref_y = view_y + 120.
void recentre_reference_window(World& world) {
    world.ref_x = world.view_x + (world.view_max_x + 1) / 2 - reference_half_width;
    world.ref_y = world.view_y + (world.view_max_y - classic_max_y) / 2;
    world.clamp_reference_window();
}

// The column a re-framed item is moved to, by the rule of the reference window.
std::int32_t reference_column(std::int32_t wx, std::int32_t wy) {
    // A point right of 520 goes to column 120. Left of 120 it goes to 520, unless it is low in the
    // window (wy over 390), where it goes to the middle, 320. Anything else goes to 320.
    if (wy > 390) return wx > 520 ? 120 : 320;
    if (wx < 120) return 520;
    return wx > 520 ? 120 : 320;
}

// The same rule for the whole view.
std::int32_t view_column(std::int32_t px, std::int32_t py, std::int32_t max_x, std::int32_t max_y) {
    // For a 1280-wide view: past 1160 the point goes to 120, left of 120 to 1160, otherwise to
    // 640; within 89 rows of the bottom the left case also goes to the middle.
    const std::int32_t middle = (max_x + 1) / 2;
    if (py > max_y - 89) return px > max_x - 119 ? 120 : middle;
    if (px < 120) return max_x - 119;
    return px > max_x - 119 ? 120 : middle;
}

}  // namespace

void World::set_camera(std::int32_t x, std::int32_t y, std::int32_t z) {
    place_camera(x, y, z);
    // Cleared before recentring so that set_view_center does not pull the window back to an anchor
    // left by an earlier follow.
    anchor_valid = 0;
    recentre_reference_window(*this);
}

void World::place_camera(std::int32_t x, std::int32_t y, std::int32_t z) {
    const ScreenPoint origin = camera_view_origin(x, y, z, view_max_x, view_max_y);
    // The casts wrap x and y to 0..65535 and z to 0..255 before they reach set_view_center.
    set_view_center(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y), static_cast<std::uint8_t>(z), origin.x,
                    origin.y);
}

void World::set_view_center(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t vx, std::int32_t vy) {
    // The snap values come from the view origin before the move; at the very first placement there
    // is no earlier view, so they are taken from the new origin below.
    if (!first_placement) {
        snap_x = snap_down_128(view_x);
        snap_y = snap_down_128(view_y);
    }
    camera_z = static_cast<std::uint32_t>(z) & 0xFF;
    camera_x = static_cast<std::uint32_t>(x) & 0xFFFF;
    camera_y = static_cast<std::uint32_t>(y) & 0xFFFF;
    view_x = static_cast<std::int16_t>(vx);
    view_y = static_cast<std::int16_t>(vy);
    if (first_placement) {
        first_placement = 0;
        snap_x = snap_down_128(view_x);
        snap_y = snap_down_128(view_y);
    }
    update_fast_area(x, y);
    if (audio) audio->sound_sources().update_volumes(*this);
    // While an anchor is set, the window keeps the followed point at column 320 and 300 rows down,
    // e.g. anchor (1000, 500) gives ref (680, 200), before clamping.
    if (anchor_valid) {
        ref_x = anchor_x - reference_half_width;
        ref_y = anchor_y - reference_drop;
    }
    clamp_reference_window();
}

void World::size_view(std::int32_t width, std::int32_t height) {
    view_max_x = static_cast<std::int16_t>(width - 1);
    view_max_y = static_cast<std::int16_t>(height - 1);
    const FastAreaMargins margins = fast_area_margins(width, height);
    margin_sum = margins.sum;
    margin_diff = margins.diff;
}

void World::set_view_size(std::int32_t width, std::int32_t height) {
    // An unchanged size returns early and leaves camera and window alone; otherwise the camera is
    // re-placed so the view origin is worked out for the new size.
    if (width - 1 == view_max_x && height - 1 == view_max_y) return;
    size_view(width, height);
    place_camera(static_cast<std::int32_t>(camera_x), static_cast<std::int32_t>(camera_y),
                 static_cast<std::int32_t>(camera_z));
    recentre_reference_window(*this);
}

void World::scroll_view(std::int32_t dx, std::int32_t dy) {
    const std::int32_t cx = camera_coordinate(static_cast<std::int32_t>(camera_x));
    const std::int32_t cy = camera_coordinate(static_cast<std::int32_t>(camera_y));
    // With s = (cx-cy)/2 and t = (cx+cy)/4, 2t+s and 2t-s give cx and cy back, less what the
    // shifts drop. So dx = 2 raises x by 2 and lowers y by 2, and dy = 1 raises both by 2.
    const std::int32_t s = ((cx - cy) >> 1) + dx;
    const std::int32_t t = ((cx + cy) >> 2) + dy;
    const std::int32_t z = static_cast<std::int32_t>(camera_z);
    // With smooth following the origin moves by exactly dx, dy, so view_x/view_y stay in step with
    // camera_follow's eased position; otherwise it is recomputed from the new camera point.
    if (smooth_follow)
        set_view_center(2 * t + s, 2 * t - s, z, view_x + dx, view_y + dy);
    else
        place_camera(2 * t + s, 2 * t - s, z);
}

void World::clamp_reference_window() {
    // Applies only once the view is at least 640 x 480. It keeps the window inside the view, e.g.
    // view_max_x 1279 and view_x 0 allow ref_x 0..640.
    if (view_max_x >= classic_max_x) ref_x = std::clamp<std::int32_t>(ref_x, view_x, view_x + view_max_x - classic_max_x);
    if (view_max_y >= classic_max_y) ref_y = std::clamp<std::int32_t>(ref_y, view_y, view_y + view_max_y - classic_max_y);
}

ViewRect World::view_rect() const {
    if (!reference_window) return {0, 0, view_max_x, view_max_y};
    // In view coordinates: with ref_x - view_x = 320 in a 1280-wide view, x runs from 320 to 959.
    return {std::max(0, ref_x - view_x), std::max(0, ref_y - view_y),
            std::min<std::int32_t>(view_max_x, ref_x - view_x + classic_max_x),
            std::min<std::int32_t>(view_max_y, ref_y - view_y + classic_max_y)};
}

void World::follow_moved(std::int32_t x, std::int32_t y, std::int32_t z) {
    const ScreenPoint p = project_to_view(x, y, z, view_x, view_y);
    if (view_max_x > classic_max_x || view_max_y > classic_max_y) {
        const std::int32_t ux = static_cast<std::uint16_t>(x);
        const std::int32_t uy = static_cast<std::uint16_t>(y);
        // The item's projected point: x 2000, y 1000, z 0 gives anchor (500, 750) and ref (180,
        // 450) before clamping.
        anchor_x = (ux >> 1) - (uy >> 1);
        anchor_y = (ux >> 2) + (uy >> 2) - (z & 255);
        ref_x = anchor_x - reference_half_width;
        ref_y = anchor_y - reference_drop;
        anchor_valid = 1;
        clamp_reference_window();
    } else {
        const std::int32_t wx = view_x - ref_x + p.x;
        const std::int32_t wy = view_y + p.y - ref_y;
        // wx, wy place the item inside the reference window. Leaving 100..539 or 140..409 moves
        // the window so the item lands on reference_column's column and 280 rows down.
        if (wx < 100 || wx > 539 || wy < 140 || wy > 409) {
            ref_x += wx - reference_column(wx, wy);
            ref_y = view_y + p.y - 280;
            clamp_reference_window();
        }
    }

    if (smooth_follow) {
        const Item* followed = find_item(followed_item);
        // The item already standing at this spot records no new target.
        if (followed && followed->x == x && followed->y == y && followed->z == z) return;
        // A target that was not valid before starts a fresh trail rather than averaging over an
        // old one.
        if (!follow_target.valid) trail.clear();
        follow_target = {1, x, y, z};
        // Smooth mode leaves the scrolling to camera_follow.
        return;
    }
    // Without smooth following, the view scrolls only once the point is nearer than 100 to a side,
    // 140 to the top or 70 to the bottom.
    if (p.y >= 140 && p.y <= view_max_y - 70 && p.x >= 100 && p.x <= view_max_x - 100) return;
    const std::int32_t column = view_column(p.x, p.y, view_max_x, view_max_y);
    // E.g. 640 x 480 and p = (50, 300): the column is 520, so dx = 50 - 520 = -470 and dy = 300 -
    // 40 - 240 = 20.
    scroll_view(p.x - column, p.y - follow_drop - (view_max_y + 1) / 2);
}

void World::camera_follow(std::uint64_t elapsed_us) {
    if (!smooth_follow || !follow_target.valid || followed_item == 0 || followed_item != controlled_npc) return;
    const ScreenPoint p = project_to_view(follow_target.x, follow_target.y, follow_target.z, view_x, view_y);
    // tx, ty are the view origin that would centre the target with it follow_drop below the
    // middle.
    const std::int32_t tx = view_x + p.x - (view_max_x + 1) / 2;
    const std::int32_t ty = view_y + p.y - (view_max_y + 1) / 2 - follow_drop;

    trail_time += elapsed_us;
    const auto now = static_cast<std::int64_t>(trail_time);
    const std::int64_t cut = now - trail_window_us;
    // A fresh trail is seeded with the current view dated at the cut, so it spans the whole window
    // and easing starts from rest.
    if (trail.empty()) {
        trail.push_back({cut, view_x, view_y});
        smooth_x = view_x;
        smooth_y = view_y;
    }
    const TrailSample newest = trail.back();
    // A jump past 200 x or 150 y replaces the trail with one sample at the cut and sets the smooth
    // position to it, so the view snaps.
    if (std::abs(tx - newest.x) > snap_distance_x || std::abs(ty - newest.y) > snap_distance_y) {
        trail.assign(1, TrailSample{cut, tx, ty});
        smooth_x = tx;
        smooth_y = ty;
    } else if (tx != newest.x || ty != newest.y) {
        trail.push_back({now, tx, ty});
    }
    while (trail.size() > 1 && trail[1].time <= cut) trail.pop_front();

    double sum_x = 0, sum_y = 0;
    for (std::size_t i = 0; i < trail.size(); ++i) {
        const std::int64_t end = i + 1 < trail.size() ? trail[i + 1].time : now;
        // Each weight is the time a sample was current inside the window, and together they come
        // to 300000. E.g. x 0 from the cut and x 100 over the last 100000 average to 33.3.
        const auto weight = static_cast<double>(end - std::max(trail[i].time, cut));
        sum_x += trail[i].x * weight;
        sum_y += trail[i].y * weight;
    }
    // k = exp(-elapsed/60000): a 16667 us frame gives k ≈ 0.76, closing about 24% of the gap, and
    // two half frames close the same amount.
    const double k = std::exp(-static_cast<double>(elapsed_us) / ease_time_constant_us);
    smooth_x += (sum_x / trail_window_us - smooth_x) * (1 - k);
    smooth_y += (sum_y / trail_window_us - smooth_y) * (1 - k);
    const auto dx = static_cast<std::int32_t>(std::lround(smooth_x) - view_x);
    const auto dy = static_cast<std::int32_t>(std::lround(smooth_y) - view_y);
    if (dx != 0 || dy != 0) scroll_view(dx, dy);
}

}  // namespace halvrost
