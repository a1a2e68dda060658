#pragma once
// Minimal forms of the added visual effects, holding only what the Game calls today: they count
// what they are told and draw nothing. The effects' own classes replace this file pair whole.

#include <cstdint>
#include <vector>

#include "gamedata/palette.h"
#include "lighting/light_source.h"
#include "render/draw_item.h"
#include "world/hit_records.h"

namespace halvrost {

class ShapeCache;
struct Surface8;
class World;

// Impact and blood marks.
class ImpactMarks {
public:
    void clear() { hits_ = wounds_ = 0; }
    void on_hit(std::uint16_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) { ++hits_; }
    void on_wound(const Wound&, bool) { ++wounds_; }
    std::uint32_t hits() const { return hits_; }
    std::uint32_t wounds() const { return wounds_; }
    // The view's per-frame calls: nothing is drawn.
    void prepare_frame(const World&, const Palette&, bool, bool, bool) {}
    void draw_item(Surface8&, const DrawItem&) {}

private:
    std::uint32_t hits_ = 0;
    std::uint32_t wounds_ = 0;
};

// Spent casings.
class Casings {
public:
    void clear() { ejected_ = 0; }
    void eject(World&, std::uint16_t, std::int32_t, std::int32_t, std::int32_t, std::uint8_t, std::int32_t,
               std::uint32_t) {
        ++ejected_;
    }
    std::uint32_t ejected() const { return ejected_; }
    // The view's per-frame calls: no casing is in flight.
    void step(World&, std::uint32_t, ImpactMarks&) {}
    bool empty() const { return true; }
    void draw_item(Surface8&, const DrawItem&, ImpactMarks&) {}

private:
    std::uint32_t ejected_ = 0;
};

// The casing a shot kind throws out.
std::int32_t casing_kind(std::int32_t shot_kind);

// Glass debris of broken windows.
class GlassDebris {
public:
    void clear() { hits_ = 0; }
    void on_hit(World&, const ItemHit&, std::uint32_t) { ++hits_; }
    // Makes the window shape breakable.
    void prepare_window_shape(ShapeCache&, std::uint16_t shape) { prepared_.push_back(shape); }
    const std::vector<std::uint16_t>& prepared_shapes() const { return prepared_; }
    // The view's extra sprites: no shard is in flight.
    void add_shards(ViewExtras&) const {}
    // The tick's step; no window breaks yet, so there is nothing to move or clear.
    void step(World&, std::uint32_t) {}
    bool empty() const { return true; }
    std::uint32_t hits() const { return hits_; }

private:
    std::uint32_t hits_ = 0;
    std::vector<std::uint16_t> prepared_;
};

// The laser sight's beam; all zero until aiming draws it.
struct LaserSight {
    std::int32_t from_x = 0, from_y = 0, to_x = 0, to_y = 0;
    std::int32_t intensity = 0;
    std::uint8_t green = 0;

    // The beam is visible while this is above 0.
    double beam_intensity() const { return intensity; }
    // Paints the beam into the 32-bit pixels; the minimal form paints nothing.
    void draw_beam(std::vector<std::uint32_t>&, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                   const std::vector<std::uint8_t>&, const std::vector<std::uint8_t>&) const {}
};

// The graphics-processor lighting the program entry may hand over.
class LightingGpu {
public:
    virtual ~LightingGpu() = default;
};

}  // namespace halvrost
