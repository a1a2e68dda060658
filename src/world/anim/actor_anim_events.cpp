// The events of an animation frame: its sound, script event 14, the shape's effect and the fire
// point. Each may run scripts, so the actor is looked up again after each.
#include <array>
#include <span>

#include "gamedata/random.h"
#include "world/anim/action_numbers.h"
#include "world/anim/actor_anim_process.h"
#include "world/anim/actor_record.h"
#include "world/explosions.h"
#include "world/npc_combat.h"
#include "world/world.h"

namespace halvrost {

namespace {

constexpr std::uint16_t frame_event = 14;
constexpr std::int32_t sees_for_alert = 1;
constexpr std::uint16_t combat_activity = 5;
constexpr std::uint16_t rushing_activity = 10;
constexpr std::uint16_t rushing_odds = 4;

// Shapes whose effect frame sets off a blast in place, and the explosion kind used.
constexpr std::array<std::uint16_t, 2> blasting_shapes{901, 1254};
constexpr std::int32_t blast_kind = 2;
// Shapes whose effect frame makes them speak, and their sounds.
constexpr std::array<std::uint16_t, 2> speaking_shapes{1398, 1430};
constexpr std::array<std::int32_t, 3> voice_sounds{101, 102, 103};
constexpr std::array<std::int32_t, 2> alt_voice_sounds{11, 10};

template <std::size_t N>
bool listed(const std::array<std::uint16_t, N>& set, std::uint16_t value) {
    for (const std::uint16_t entry : set)
        if (entry == value) return true;
    return false;
}

void speak(World& world, std::uint16_t item) {
    if (!world.audio) return;
    const bool alt = record_has(world, item, npc_field::state2, npc_state2::alt_voice);
    const std::span<const std::int32_t> set = alt ? std::span<const std::int32_t>(alt_voice_sounds)
                                                  : std::span<const std::int32_t>(voice_sounds);
    const std::int32_t chosen = set[static_cast<std::size_t>(lcg_random(world.lcg_state, static_cast<std::uint32_t>(set.size())))];
    SoundSources& sounds = world.audio->sound_sources();
    for (const std::int32_t sound : set)
        if (sounds.is_playing(sound, item)) return;
    sounds.play_once(world, chosen, item);
}

}  // namespace

bool ActorAnimProcess::still_here() const { return !terminated && world.find_item(item) != nullptr; }

bool ActorAnimProcess::run_frame_events(const AnimFrame& frame) {
    if (frame.byte3 != 0 && world.audio) world.audio->sound_sources().play_or_restart(world, frame.byte3, item);
    if (frame.flag_b && world.hooks.script_event) {
        world.hooks.script_event(item, frame_event);
        if (!still_here()) return false;
    }
    if (frame.flag_a && has_record(world, item)) {
        run_frame_effect();
        if (!still_here()) return false;
    }
    if (frame.muzzle_x != 0 || frame.muzzle_y != 0 || frame.muzzle_z != 0) {
        raise(world.hooks.fire_frame, item, frame.muzzle_x, frame.muzzle_y, frame.muzzle_z, direction);
        return world.find_item(item) != nullptr;
    }
    return true;
}

void ActorAnimProcess::run_frame_effect() {
    const std::uint16_t current = record_action(world, item);
    if (current == action::alert_a || current == action::alert_b) {
        if (world.npc_sees_controlled(anim, item, sees_for_alert)) {
            const bool rush = random_mod(world.random_state, rushing_odds) == 0;
            set_npc_activity(*kernel, world, anim, item, rush ? rushing_activity : combat_activity);
        }
        return;
    }
    const Item* actor = world.find_item(item);
    if (!actor) return;
    if (listed(blasting_shapes, actor->shape)) {
        explode_item(*kernel, world, anim, item, blast_kind, false, true);
        // It stays in the world: the explosion's marks come off again.
        if (Item* after = world.find_item(item))
            after->flags &= static_cast<std::uint16_t>(~(item_flag::exploding_low | item_flag::exploding_high));
    } else if (listed(speaking_shapes, actor->shape)) {
        speak(world, item);
    }
}

}  // namespace halvrost
