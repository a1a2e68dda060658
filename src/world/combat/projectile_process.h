#pragma once
// ProjectileProcess (type 592): one shot in flight. It steps along its path with collision sweeps
// of the projectile box, may home on a target (shot kind 9) or glance off reflecting shapes (kind
// 5), and at its end resolves the hit: damage, blast, wound and item-hit notices, impact marks and
// the impact sprite. Its sprite is an effect item, made when the process starts and destroyed when
// it ends. The process belongs to its shooter's id; it looks every id up again after each call
// that can run scripts.

#include <cstdint>

#include "world/forward.h"
#include "world/kernel/process.h"
#include "world/world_position.h"

namespace halvrost {

class AnimDat;

// The number of steps in which a shot of that speed covers the path: the Chebyshev distance c over
// 16 (d) divided by the speed (0 counts as 1), plus 1 when c is not a multiple of 16, plus 1 when d
// is 0; at least 1.
std::int32_t path_steps(WorldPosition start, WorldPosition end, std::uint16_t speed);

class ProjectileProcess : public Process {
public:
    struct Setup {
        std::uint16_t shooter = 0;
        WorldPosition start{}, end{};
        std::int32_t shot_kind = 0;
        std::int32_t damage = 0;
        std::uint8_t sprite_frame = 0;
    };

    ProjectileProcess(World& world, const AnimDat& anim, const Setup& setup);

    // Steers the shot toward the target, starting from the firing direction.
    void make_homing(std::uint16_t target, std::int32_t direction);

    void run() override;
    void on_terminate() override;
    void on_start() override;

    WorldPosition start() const { return start_; }
    WorldPosition end() const { return end_; }
    WorldPosition current() const { return current_; }
    std::int32_t shot_kind() const { return shot_kind_; }
    std::int32_t damage() const { return damage_; }
    std::int32_t steps() const { return steps_; }
    std::int32_t step() const { return step_; }
    std::uint16_t sprite_item() const { return sprite_item_; }
    std::int32_t reflections() const { return reflections_; }
    bool homing() const { return homing_ != 0; }
    bool lost() const { return lost_ != 0; }
    WorldPosition homing_velocity() const { return {homing_vx_, homing_vy_, homing_vz_}; }

private:
    WorldPosition straight_step() const;
    WorldPosition homing_step();
    bool reflect(std::uint16_t blocker, WorldPosition next);
    void finish(WorldPosition at, bool shooter_excluded);
    void impact(std::uint16_t hit);
    void hit_item_or_npc(std::uint16_t hit);
    void set_sprite_frame(std::int32_t frame);
    std::uint16_t speed() const;

    World* world_;
    const AnimDat* anim_;
    WorldPosition start_, end_, current_;
    std::int32_t shot_kind_;
    std::int32_t damage_;
    std::uint8_t sprite_frame_;
    std::int32_t steps_ = 1;
    std::int32_t step_ = 1;
    std::int32_t step_cap_ = 25;
    std::uint16_t sprite_item_ = 0;
    std::uint8_t homing_ = 0;
    std::uint8_t lost_ = 0;
    std::uint16_t target_ = 0;
    std::int32_t homing_direction_ = 0;
    std::int32_t homing_vx_ = 0, homing_vy_ = 0, homing_vz_ = 0;
    std::int32_t reflections_ = 0;
};

}  // namespace halvrost
