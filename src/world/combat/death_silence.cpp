/*
 * A timed process running at 1 Hz counts seconds in run_timed, while run, called every frame,
 * waits until more than two seconds have passed. It then plays the death sound once through the
 * sound manager, if audio exists, and terminates itself, so the sound plays at most once.
 */
#include "world/combat/death_silence.h"

#include "world/combat/combat_numbers.h"
#include "world/kernel/process_types.h"
#include "world/world.h"

namespace halvrost {

namespace {
constexpr std::int32_t silent_seconds = 2;
constexpr std::int32_t effect_volume = 64, effect_value = 255, effect_group = 0;
}  // namespace

DeathSilence::DeathSilence(World& world) : world_(&world) {
    type = process_type::death_silence;
    set_frequency(hz);
}

void DeathSilence::run_timed(std::uint32_t, std::uint32_t, std::uint32_t) { ++counter_; }

void DeathSilence::run() {
    if (counter_ <= silent_seconds) return;
    SoundManager* effects = world_->audio ? world_->audio->sound_manager() : nullptr;
    if (effects) effects->play(combat::sound::death_silence, effect_volume, effect_value, effect_group);
    terminate(0);
}

}  // namespace halvrost
