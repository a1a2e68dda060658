#pragma once
// Glass windows that shatter into physical shards. A pane (an item of shape 634 or 841) that is
// shot, caught in a blast, or left in a window frame the game's scripts have just broken is hidden
// and replaced by pieces cut from its picture; the pieces fly, tumble, bounce off walls, land,
// slide to rest and stay until the map changes. Each drawn frame the shards become extra sprites
// of the view and the broken panes its hidden ids.
//
// Units: world units and kernel ticks. Limits: at most 4000 shards once settled panes can be
// dropped; at most 240 ticks are caught up after a pause. Missing items, shapes without pieces and
// positions off the map are skipped without a message. Main thread only. No pointer to a shard is
// kept across `step`; the extra sprites are rebuilt every frame.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "render/effects/glass_cutting.h"
#include "world/item.h"
#include "world/world_position.h"

namespace halvrost {

class World;
struct ItemHit;
struct ShapeFrame;
struct ViewExtras;

namespace glass_shape {
inline constexpr std::uint16_t pane = 634;
inline constexpr std::uint16_t tall_pane = 841;
}  // namespace glass_shape

bool is_glass_pane(std::uint16_t shape);
// Shapes 635, 755, 1345 and 1346.
bool is_window_frame(std::uint16_t shape);

inline constexpr std::size_t max_glass_shards = 4000;

class GlassDebris {
public:
    struct Shard {
        const GlassPiece* piece = nullptr;
        std::uint16_t window = 0;
        double x = 0, y = 0, z = 0;
        double vx = 0, vy = 0, vz = 0;  // per step
        bool at_rest = true;
        bool flipped = false;
        std::int32_t flip_period = 3;  // 3..8 steps
        std::int32_t age = 0;          // steps since the last launch
        double probe_x = 0, probe_y = 0;  // where the support was last looked up
        std::int32_t support_z = 0;       // -1000 for none
        bool support_known = false;
        Item owner;  // the extra sprite's owner: id 0, the pane's shape, at the rounded position
    };

    struct BrokenWindow {
        std::uint16_t item = 0;
        std::uint16_t shape = 0;
        bool settled = true;
    };

    // A hit on a window frame, waiting for the frame to break.
    struct Window {
        std::uint16_t item = 0;
        std::uint16_t shape = 0;
        double direction_x = 0, direction_y = 0;  // a unit vector
        double strength = 0;
        std::vector<std::uint16_t> panes{};  // the panes standing near the frame when it was hit
        std::uint32_t tick = 0;
    };

    // Frame 0 of a shape, or null when it has none.
    using WindowFrames = std::function<const ShapeFrame*(std::uint16_t shape)>;

    // Cuts a window shape's frame into pieces, once per shape.
    void prepare_window_shape(std::uint16_t shape, const ShapeFrame& frame);
    // A pane shape without pieces is cut from its frame here when one of its panes first breaks,
    // so that starting the game never pays for cutting.
    void set_window_frames(WindowFrames frames) { window_frames_ = std::move(frames); }
    // The world's item-hit hook: breaks and pushes panes, and notes hits on window frames.
    void on_hit(const World& world, const ItemHit& hit, std::uint32_t tick);
    // Steps the shards up to `tick`; moves each settled pane's hidden item to its shards.
    void step(World& world, std::uint32_t tick);
    // Hides the broken panes and adds a sprite per shard.
    void add_shards(ViewExtras& extras);
    // Drops shards, broken windows and window records; the pieces stay.
    void clear();
    // Whether no shard, broken window or window record is left to drop.
    bool empty() const { return shards_.empty() && broken_.empty() && windows_.empty(); }

    // Throws shard `index` (of shards()) with the velocity; the horizontal speed is capped at 9. Every
    // broken pane it belongs to becomes unsettled.
    void launch(std::size_t index, double vx, double vy, double vz) { launch(shards_.at(index), vx, vy, vz); }

    std::size_t piece_count(std::uint16_t shape) const;
    const std::deque<GlassPiece>& pieces() const { return pieces_; }
    const std::deque<Shard>& shards() const { return shards_; }
    const std::vector<BrokenWindow>& broken_windows() const { return broken_; }
    const std::vector<Window>& window_records() const { return windows_; }
    std::uint32_t last_tick() const { return last_tick_; }

    // The markable surface under a point: its item and top, among items whose box holds the
    // point and whose top lies from z - depth to z + 4; the highest top, the first on a tie.
    struct Support {
        std::uint16_t item = 0;
        std::int32_t top = 0;
    };
    static std::optional<Support> support_below(const World& world, double x, double y, double z, std::int32_t depth);
    // A 1 x 1 x 1 box at the rounded point does not fit among solid items (class 0x0001), or z < 0.
    static bool blocked_at(const World& world, double x, double y, double z);

private:
    std::uint32_t draw();
    bool break_window(const World& world, std::uint16_t id);
    // Whether the shape has pieces, cutting them first when it has none yet.
    bool has_pieces(std::uint16_t shape);
    void break_new_panes(const World& world, const Window& record);
    void blast_push(WorldPosition centre, double reach);
    void shot_push(std::uint16_t window, WorldPosition source, WorldPosition impact);
    void launch(Shard& shard, double vx, double vy, double vz);
    void step_shard(const World& world, Shard& shard);
    void settle_windows(World& world);
    void expire_windows(const World& world);
    void drop_gone_windows(const World& world);
    void drop_settled_overflow();
    void remove_shards_of(std::uint16_t window);
    void note_frame_hit(const World& world, const ItemHit& hit, std::uint32_t tick, double reach, bool explosive);
    bool is_broken(std::uint16_t id) const;

    WindowFrames window_frames_;
    std::deque<GlassPiece> pieces_;
    std::deque<Shard> shards_;
    std::vector<BrokenWindow> broken_;
    std::vector<Window> windows_;
    std::int32_t current_map_ = -1;
    std::uint32_t last_tick_ = 0;
    std::uint32_t random_ = 0x6C8E9CF5u;
    WorldPosition last_blast_;
    std::int64_t last_blast_tick_ = -1;
};

}  // namespace halvrost
