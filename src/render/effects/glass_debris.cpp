// Breaking panes: the hits, the shards cut from a pane, the pushes that launch them, the window
// frames whose panes the game's scripts replace, and the view's sprites.
#include "render/effects/glass_debris.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gamedata/type_flags.h"
#include "gamedata/weapon_tables.h"
#include "render/draw_item.h"
#include "render/effects/effect_random.h"
#include "world/hit_records.h"
#include "world/world.h"

namespace halvrost {
namespace {

// Cap on the horizontal speed a launch gives, in world units per step.
inline constexpr double max_launch_speed = 9;
// Smallest reach of a hit's push. Reach grows by 16 per unit of blast radius above that, so a
// radius of 8 gives 128.
inline constexpr double min_reach = 96;
// Extra half-width beyond a blast's reach searched for panes to break; also the scale of a blast's
// strength on a frame.
inline constexpr double blast_margin = 128;
// Shards of a shot pane farther than this from the impact are not pushed.
inline constexpr double shot_reach = 28;
// Half-width of the square searched for panes around a window frame.
inline constexpr std::int32_t pane_search = 256;
// Shards more than this far above or below a blast centre are not pushed.
inline constexpr double blast_height = 64;
inline constexpr std::uint32_t window_record_life = 180;  // ticks

// Low 16 bits of a draw as a value from 0 to 1, the same as f16.
double unit(std::uint32_t d) { return static_cast<double>(d & 0xFFFFu) / 65535; }

// Only items standing on the map take part: not inside another item, not contained and not parked.
bool on_grid(const Item& item) { return item.parent == 0 && !item.has(item_flag::contained) && item.parked == 0; }

struct BoxSize {
    double x = 0, y = 0;
};

// Footprint of the item's shape, with x and y swapped when the item is flipped; zero when the
// shape has no info.
BoxSize box_size(const World& world, const Item& item) {
    const ShapeInfo* info = world.shape_info(item.shape);
    if (!info) return {};
    const BoxSize size{static_cast<double>(info->box_x()), static_cast<double>(info->box_y())};
    return item.has(item_flag::flipped) ? BoxSize{size.y, size.x} : size;
}

// Ids of the panes among items in the square of half-width half around (x, y), in the order the
// world returns them.
std::vector<std::uint16_t> panes_near(const World& world, std::int32_t x, std::int32_t y, std::int32_t half) {
    std::vector<std::uint16_t> panes;
    for (const std::uint16_t id : world.items_in_area(x - half, y - half, x + half, y + half))
        if (const Item* item = world.find_item(id); item && is_glass_pane(item->shape)) panes.push_back(id);
    return panes;
}

// Lighter pieces fly faster.
double mass_factor(const GlassPiece& piece, double most) {
    // Example: 20 pixels give 30 / 20 = 1.5; 100 pixels give 0.3, raised to 0.7; fewer than 8
    // pixels count as 8, giving 3.75, cut down to most.
    return std::clamp(30.0 / std::max<double>(piece.pixel_count, 8), 0.7, most);
}

}  // namespace

bool is_glass_pane(std::uint16_t shape) { return shape == glass_shape::pane || shape == glass_shape::tall_pane; }

bool is_window_frame(std::uint16_t shape) { return shape == 635 || shape == 755 || shape == 1345 || shape == 1346; }

// One generator serves every random choice here, so the order of draws fixes every later value.
// clear leaves its state as it is.
std::uint32_t GlassDebris::draw() { return random_ = mix(random_); }

void GlassDebris::prepare_window_shape(std::uint16_t shape, const ShapeFrame& frame) {
    // Cuts only while the shape has no pieces. A frame with no opaque pixels adds none, so it is
    // cut again on the next request.
    if (piece_count(shape) == 0) cut_window_frame(shape, frame, pieces_);
}

bool GlassDebris::has_pieces(std::uint16_t shape) {
    // Cutting waits until the first pane of the shape breaks, and happens only when window_frames_
    // is set.
    if (piece_count(shape) == 0 && window_frames_)
        if (const ShapeFrame* frame = window_frames_(shape)) prepare_window_shape(shape, *frame);
    return piece_count(shape) > 0;
}

// Linear count over the cut pieces of every shape.
std::size_t GlassDebris::piece_count(std::uint16_t shape) const {
    return static_cast<std::size_t>(
        std::count_if(pieces_.begin(), pieces_.end(), [&](const GlassPiece& p) { return p.shape == shape; }));
}

// The pieces and the random state stay, so shapes are not cut again after a map change.
void GlassDebris::clear() {
    shards_.clear();
    broken_.clear();
    windows_.clear();
    last_tick_ = 0;
    last_blast_tick_ = -1;
}

bool GlassDebris::is_broken(std::uint16_t id) const {
    return std::any_of(broken_.begin(), broken_.end(), [&](const BrokenWindow& b) { return b.item == id; });
}

bool GlassDebris::break_window(const World& world, std::uint16_t id) {
    // A pane already broken reports success without adding shards again.
    if (is_broken(id)) return true;
    const Item* item = world.find_item(id);
    if (!item || !on_grid(*item) || !has_pieces(item->shape)) return false;
    const bool flipped = item->has(item_flag::flipped);
    // One shard per piece of the shape, starting where its pixels stood in the pane. The offsets
    // are swapped when the pane is flipped, as its box is.
    for (const GlassPiece& piece : pieces_) {
        if (piece.shape != item->shape) continue;
        Shard& s = shards_.emplace_back();
        s.piece = &piece;
        s.window = id;
        s.x = item->x + (flipped ? piece.offset_y : piece.offset_x);
        s.y = item->y + (flipped ? piece.offset_x : piece.offset_y);
        // Only the low 8 bits of the pane's z are used.
        s.z = item->z & 0xFF;
        s.flipped = flipped;
        // Airborne shards flip their sprite every 3 to 8 steps.
        s.flip_period = 3 + static_cast<std::int32_t>(draw() % 6);
        s.probe_x = s.x;
        s.probe_y = s.y;
        // The support is the pane's own height at its own place, so a resting shard needs no
        // lookup until it is launched and moves past the probe distance.
        s.support_z = static_cast<std::int32_t>(s.z);
        s.support_known = true;
        s.owner = Item{.id = 0, .shape = item->shape};
    }
    // A new broken pane counts as settled: its shards rest where it stood until a launch unsettles
    // it.
    broken_.push_back({id, item->shape, true});
    return true;
}

void GlassDebris::launch(Shard& shard, double vx, double vy, double vz) {
    // Only the horizontal part is capped, and it keeps its direction: (12, 9) has speed 15 and
    // becomes (7.2, 5.4). vz is not capped.
    const double speed = std::hypot(vx, vy);
    if (speed > max_launch_speed) {
        vx *= max_launch_speed / speed;
        vy *= max_launch_speed / speed;
    }
    shard.vx = vx;
    shard.vy = vy;
    shard.vz = vz;
    shard.at_rest = false;
    // Age restarts so that the flight limit counts from this launch.
    shard.age = 0;
    for (BrokenWindow& b : broken_)
        if (b.item == shard.window) b.settled = false;
}

void GlassDebris::on_hit(const World& world, const ItemHit& hit, std::uint32_t tick) {
    // A map change drops every shard and record of the old map before this hit is used.
    if (world.map != current_map_) {
        clear();
        current_map_ = world.map;
    }
    const Item* item = world.find_item(hit.item);
    // Hits on items off the grid are ignored, blasts included.
    if (!item || !on_grid(*item)) return;
    const ShotKind* shot = find_shot_kind(static_cast<std::uint16_t>(hit.weapon));
    const std::int32_t blast_size = shot ? shot->blast_radius : 0;
    const bool explosive = blast_size > 0;
    // Reach is at least min_reach and grows with the weapon's blast radius; a weapon without a
    // shot kind counts as radius 0.
    const double reach = std::max(min_reach, 16.0 * blast_size);
    const WorldPosition source{hit.from_x, hit.from_y, hit.from_z};
    const WorldPosition impact{hit.hit_x, hit.hit_y, hit.hit_z};
    if (hit.blast) {
        // Every item a blast hits reports it; the blast itself is handled once.
        if (last_blast_tick_ != tick || !(last_blast_ == source)) {
            last_blast_ = source;
            last_blast_tick_ = tick;
            // Panes are broken before the push, so their new shards are pushed too.
            const auto half = static_cast<std::int32_t>(reach + blast_margin);
            for (const std::uint16_t pane : panes_near(world, source.x, source.y, half)) break_window(world, pane);
            blast_push(source, reach);
        }
    } else if (is_glass_pane(item->shape)) {
        break_window(world, hit.item);
        // An explosive shot on a pane pushes every shard within reach of the impact, not only this
        // pane's; a plain shot pushes only this pane's shards.
        if (explosive) blast_push(impact, reach);
        else shot_push(hit.item, source, impact);
        return;
    }
    // Reached by blasts on any item and by shots on items other than panes.
    if (is_window_frame(item->shape)) note_frame_hit(world, hit, tick, reach, explosive);
}

void GlassDebris::note_frame_hit(const World& world, const ItemHit& hit, std::uint32_t tick, double reach,
                                 bool explosive) {
    // One record per frame: later hits on it are ignored until its record goes.
    if (std::any_of(windows_.begin(), windows_.end(), [&](const Window& w) { return w.item == hit.item; })) return;
    const Item& frame = *world.find_item(hit.item);
    const BoxSize box = box_size(world, frame);
    // For a blast, the direction runs from the blast source to the point half a box back from the
    // frame's position; for a shot, it runs along the shot.
    const double dx = hit.blast ? frame.x - box.x / 2 - hit.from_x : hit.hit_x - hit.from_x;
    const double dy = hit.blast ? frame.y - box.y / 2 - hit.from_y : hit.hit_y - hit.from_y;
    const double distance = std::hypot(dx, dy);
    Window w{.item = hit.item, .shape = frame.shape, .tick = tick};
    // Closer than 1 unit, the direction is drawn at random instead of dividing by a near-zero
    // length.
    if (distance > 1) {
        w.direction_x = dx / distance;
        w.direction_y = dy / distance;
    } else {
        const double a = 2 * std::numbers::pi * unit(draw());
        w.direction_x = std::cos(a);
        w.direction_y = std::sin(a);
    }
    // Blast strength falls from 2.1 at the source to 1.2 at reach + blast_margin or beyond;
    // explosive shots give 2 and other shots 1.
    w.strength = hit.blast ? 1.2 + 0.9 * std::clamp(1 - distance / (reach + blast_margin), 0.0, 1.0) : explosive ? 2 : 1;
    // Panes standing now are remembered, so only panes that appear later count as new.
    w.panes = panes_near(world, frame.x, frame.y, pane_search);
    windows_.push_back(std::move(w));
}

void GlassDebris::blast_push(WorldPosition c, double reach) {
    for (Shard& s : shards_) {
        const double e = std::hypot(s.x - c.x, s.y - c.y);
        if (e >= reach || std::abs(s.z - c.z) > blast_height) continue;
        // Falloff k is 1 at the centre and 0 at the edge of reach.
        const double k = 1 - e / reach;
        double dx = 0, dy = 0;
        if (e > 1) {
            dx = (s.x - c.x) / e;
            dy = (s.y - c.y) / e;
        } else {
            const double a = 2 * std::numbers::pi * unit(draw());
            dx = std::cos(a);
            dy = std::sin(a);
        }
        const double m = mass_factor(*s.piece, 1.5);
        const std::uint32_t d1 = draw(), d2 = draw(), d3 = draw();
        // Example with m at 1.5: at the centre (k 1) the speed is 7.65 to 16.6, so the cap of 9
        // often applies; at the edge it is 1.35 to 2.9.
        const double speed = (0.6 + 0.7 * unit(d1)) * (1.5 + 7 * k) * m;
        // j turns the direction by adding j times its perpendicular, with j from -0.3 to 0.3; this
        // lengthens the vector slightly before the cap.
        const double j = (unit(d2) - 0.5) * 0.6;
        launch(s, (dx - j * dy) * speed, (j * dx + dy) * speed, 1.2 + unit(d3) * (2 + 4 * k));
    }
}

void GlassDebris::shot_push(std::uint16_t window, WorldPosition source, WorldPosition impact) {
    const double length = std::hypot(impact.x - source.x, impact.y - source.y);
    // A shot shorter than 1 unit has no direction and pushes nothing.
    if (length < 1) return;
    const double dx = (impact.x - source.x) / length, dy = (impact.y - source.y) / length;
    for (Shard& s : shards_) {
        if (s.window != window) continue;
        const double e = std::hypot(s.x - impact.x, s.y - impact.y);
        if (e >= shot_reach) continue;
        const std::uint32_t d1 = draw(), d2 = draw(), d3 = draw();
        // Speed falls to 0 at shot_reach; at the impact it is 1 to 3.5.
        const double speed = (1 - e / shot_reach) * (1 + 2.5 * unit(d1));
        const double j = (unit(d2) - 0.5) * 1.2;
        launch(s, (dx - j * dy) * speed, (j * dx + dy) * speed, 0.6 + 1.6 * unit(d3));
    }
}

void GlassDebris::expire_windows(const World& world) {
    std::vector<Window> kept;
    // A record whose frame item is gone is dropped. A frame whose shape changed breaks its new
    // panes once, and its record goes.
    for (Window& w : windows_) {
        const Item* frame = world.find_item(w.item);
        if (!frame) continue;
        if (frame->shape != w.shape) {
            break_new_panes(world, w);
            continue;
        }
        // Records last 180 ticks after the hit: one made at tick 100 is dropped once last_tick_
        // passes 280.
        if (last_tick_ > w.tick + window_record_life) continue;
        kept.push_back(std::move(w));
    }
    windows_ = std::move(kept);
}

void GlassDebris::break_new_panes(const World& world, const Window& record) {
    const Item* frame = world.find_item(record.item);
    if (!frame) return;
    const BoxSize box = box_size(world, *frame);
    // g is the frame's longer side, the line the shards are spread along.
    const double g = std::max(box.x, box.y);
    const double cx = frame->x - box.x / 2, cy = frame->y - box.y / 2;
    const double along_reach = g / 2 + 8;
    const std::int32_t base_z = frame->z & 0xFF;
    // along_y holds when the frame is longer in y than in x.
    const bool along_y = box.x < box.y;
    for (const std::uint16_t id : panes_near(world, frame->x, frame->y, pane_search)) {
        if (std::find(record.panes.begin(), record.panes.end(), id) != record.panes.end() || is_broken(id)) continue;
        const Item& pane = *world.find_item(id);
        const BoxSize pane_box = box_size(world, pane);
        // Offset of the pane from the frame along the frame's longer axis. Panes farther than half
        // that side plus 8 are left standing.
        const double w = along_y ? (pane.y - pane_box.y / 2) - cy : (pane.x - pane_box.x / 2) - cx;
        if (std::abs(w) > along_reach || !break_window(world, id)) continue;
        for (Shard& s : shards_) {
            if (s.window != id) continue;
            // Draws are taken in a fixed order for each shard; reordering them changes every later
            // random value.
            const std::uint32_t d1 = draw(), d2 = draw();
            const double along = (unit(d1) - 0.5) * g;
            if (along_y) {
                // Across the frame the shards spread only 3 units either way.
                s.x = cx + (unit(draw()) - 0.5) * 6;
                s.y = cy + along;
            } else {
                s.x = cx + along;
                s.y = cy + (unit(draw()) - 0.5) * 6;
            }
            // Height is 2 to 56 above the frame's base; squaring the draw puts most shards low.
            s.z = base_z + 2 + 54 * unit(d2) * unit(d2);
            // The moved shard must look up its support again.
            s.support_known = false;
            const double m = mass_factor(*s.piece, 1.4);
            const std::uint32_t d4 = draw(), d5 = draw(), d6 = draw();
            const double speed = (0.5 + 3.4 * unit(d4)) * record.strength * m;
            const double j = (unit(d5) - 0.5) * 0.9;
            // Pushed along the recorded direction, turned by j from -0.45 to 0.45. The upward
            // speed uses the strength capped at 1.6.
            launch(s, (record.direction_x - j * record.direction_y) * speed,
                   (j * record.direction_x + record.direction_y) * speed,
                   (0.2 + 1.8 * unit(d6)) * std::min(record.strength, 1.6));
        }
    }
}

void GlassDebris::remove_shards_of(std::uint16_t window) {
    // Erasing from the deque invalidates pointers to shards, which is why the sprites are rebuilt
    // each frame.
    std::erase_if(shards_, [&](const Shard& s) { return s.window == window; });
}

void GlassDebris::add_shards(ViewExtras& extras) {
    // Broken panes' ids join any ids already hidden, and the whole list is sorted again.
    for (const BrokenWindow& b : broken_) extras.hidden.push_back(b.item);
    std::sort(extras.hidden.begin(), extras.hidden.end());
    for (Shard& s : shards_) {
        // The owner item follows the rounded position each frame, because the sprites point at it.
        s.owner.x = static_cast<std::int32_t>(std::lround(s.x));
        s.owner.y = static_cast<std::int32_t>(std::lround(s.y));
        s.owner.z = static_cast<std::int32_t>(std::lround(s.z));
        const auto x2 = static_cast<std::int32_t>(std::lround(2 * s.x));
        const auto y2 = static_cast<std::int32_t>(std::lround(2 * s.y));
        // The sprite points at the shard's owner and its piece's frame, valid only until shards_
        // changes. Doubled coordinates keep half units, and the box reaches 4 units back in x and
        // y and 1 unit up.
        extras.sprites.push_back({.owner = &s.owner, .frame = &s.piece->frame, .flipped = s.flipped, .x2 = x2, .y2 = y2,
                                  .z = s.owner.z, .min_x2 = x2 - 8, .min_y2 = y2 - 8, .top_z = s.owner.z + 1});
    }
}

}  // namespace halvrost
