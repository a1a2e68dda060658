#pragma once
// The laser sight: a flickering beam from the muzzle of the controlled NPC's weapon to where its
// shot would strike while the player aims. Each game tick the aim is worked out from the world's
// fire-path queries and the drawn end follows it on a spring; each frame the beam, its glow,
// ripple, dust motes in smoke and the spot where it ends are painted into the 32-bit picture after
// lighting; the lighting pass may ask for one light near the beam's end.
//
// Units: world units, seconds, screen pixels of the view. Nothing here fails: a missing piece of
// the aim makes it not valid and the beam fades out. Main thread only.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace halvrost {

class AnimDat;
class World;
struct Surface8;

// Smoke density at a world point (x, y, z); 0 for clear air.
using SmokeDensity = std::function<double(double x, double y, double z)>;

// The 32-bit picture the beam is painted into (0xAARRGGBB, row-major) and the two 8-bit views that
// tell where it may paint: only where both are present and agree, or where either is absent.
struct BeamCanvas {
    std::span<std::uint32_t> pixels;
    std::int32_t width = 0, height = 0;
    std::int32_t origin_x = 0, origin_y = 0;  // the view origin
    const Surface8* reference = nullptr;  // the view before the heads-up display was drawn
    const Surface8* current = nullptr;    // the finished view
};

// One straight stretch of beam in screen pixels, with its brightness.
struct BeamSegment {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double clock = 0;
    double intensity = 0;
    double boost = 1;   // the flash of a new lock
    bool fade = false;  // the far half fades out
};

// 0 for an empty table; else linear between the entries around (count - 1) * t, t clamped to 0..1.
double sample_profile(std::span<const double> table, double t);

class LaserSight {
public:
    struct Aim {
        std::int32_t start_x = 0, start_y = 0, start_z = 0;
        std::int32_t end_x = 0, end_y = 0, end_z = 0;
        std::uint16_t target = 0;
        bool stopped = false;  // the line ends on an obstacle
        bool valid = false;
    };

    struct Light {
        double x = 0, y = 0, z = 0;
        double intensity = 0;
        std::uint16_t target = 0;
        bool valid = false;
    };

    // The line of the controlled NPC's shot: to its auto-aim target, or along the marked aim point
    // up to the first obstacle within 1024 units. Not valid unless the world is aiming and the NPC
    // lives, exists and has a muzzle offset for its facing.
    Aim aim(const World& world, const AnimDat& anim) const;
    // Advances the beam by `seconds` (taken as 0..0.1) toward the aim, or fades it out.
    void update(const Aim& aim, double seconds);
    // Paints the beam; nothing when it is not visible, or when the picture holds fewer than
    // width x height pixels or an 8-bit view is not width x height.
    void draw_beam(const BeamCanvas& canvas, const SmokeDensity& density) const;
    // The light near the beam's end; not valid while hidden, or without a target and not stopped.
    Light beam_light() const;

    void draw_segment(const BeamCanvas& canvas, const BeamSegment& segment, std::span<const double> profile) const;
    void draw_glow(const BeamCanvas& canvas, double cx, double cy, double radius, double strength) const;

    void set_green(bool green) { green_ = green; }
    bool green() const { return green_; }
    double visibility() const { return visibility_; }
    bool shown() const { return shown_; }
    std::uint16_t target() const { return target_; }
    double time_on_target() const { return time_on_target_; }
    double end_x() const { return end_[0]; }
    double end_y() const { return end_[1]; }
    double end_z() const { return end_[2]; }
    double muzzle_x() const { return muzzle_[0]; }
    double muzzle_y() const { return muzzle_[1]; }
    double muzzle_z() const { return muzzle_[2]; }
    // Spring sub-steps of the last update.
    std::int32_t last_substeps() const { return last_substeps_; }

private:
    std::vector<double> smoke_profile(double length, const SmokeDensity& density) const;
    void draw_motes(const BeamCanvas& canvas, const BeamSegment& segment, std::span<const double> profile) const;
    void paint(const BeamCanvas& canvas, std::int32_t x, std::int32_t y, double red, double green, double blue) const;

    double muzzle_[3]{};
    double end_[3]{};
    double velocity_[3]{};
    double visibility_ = 0;
    double clock_ = 0;
    double time_on_target_ = 0;
    std::uint16_t target_ = 0;
    bool stopped_ = false;
    bool shown_ = false;
    bool green_ = false;
    std::int32_t last_substeps_ = 0;
};

}  // namespace halvrost
