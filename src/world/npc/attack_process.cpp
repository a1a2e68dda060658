// AttackProcess: an NPC fighting the controlled actor. It turns toward its target, raises its
// weapon, fires bursts with delays by difficulty, speaks, holds fire in an ambush, and walks a path
// toward the target (or searches around itself) when it cannot shoot.
#include <cstdlib>

#include "gamedata/anim_dat.h"
#include "gamedata/random.h"
#include "gamedata/weapon_tables.h"
#include "world/anim/actor_record.h"
#include "world/anim/direction_steps.h"
#include "world/anim/start_actor_anim.h"
#include "world/directions.h"
#include "world/kernel/kernel.h"
#include "world/npc/npc_checks.h"
#include "world/npc/npc_poses.h"
#include "world/npc/pathfinder.h"
#include "world/npc/voice_tables.h"
#include "world/npc_combat.h"
#include "world/kernel/process_types.h"
#include "world/world.h"

namespace halvrost {

namespace {

// Ticks after fire_start during which the window counts as open, letting a shot skip the
// line-of-fire test and the pacing wait.
inline constexpr std::uint32_t fire_window_ticks = 120;
inline constexpr std::uint32_t recent_hit_ticks = 120;
inline constexpr std::uint32_t voice_repeat_ticks = 480;
inline constexpr std::int32_t path_steps = 12;
inline constexpr std::int32_t path_arrive = 64;
inline constexpr std::uint16_t shape_940 = 940;

bool slow_weapon(std::uint16_t shape) { return shape == 902 || shape == 904 || shape == 910; }
bool keeps_fighting_after_burst(std::uint16_t shape) { return shape == 824 || shape == 1254; }

struct FireTiming {
    std::uint16_t interval = 0, delay = 0;
};

// Slow weapons fire every 60 ticks, others every 30, with a delay by difficulty: a fast weapon on
// difficulty 2 gives {30, 20}, a slow one on difficulty 3 held by shape 940 gives {60, 15}.
FireTiming fire_timing(std::uint16_t weapon_shape, std::uint16_t npc_shape, std::uint16_t difficulty) {
    if (slow_weapon(weapon_shape)) {
        const std::uint16_t delay = difficulty == 1 ? 120 : difficulty == 2 ? 90 : npc_shape == shape_940 ? 15 : 60;
        return {60, delay};
    }
    const std::uint16_t delay = difficulty == 1 ? 30 : difficulty == 2 ? 20 : difficulty == 3 ? 15 : 0;
    return {30, delay};
}

}  // namespace

AttackProcess::AttackProcess(World& world_in, const AnimDat& anim_in, std::uint16_t npc)
    : world(world_in), anim(anim_in) {
    item = npc;
    type = process_type::attack;
    const Item* weapon = world.find_item(world.npc_active_item(npc));
    const Item* self = world.find_item(npc);
    // Without an active weapon the interval and delay are not set here.
    if (!weapon) return;
    const FireTiming timing = fire_timing(weapon->shape, self ? self->shape : 0, world.difficulty);
    fire_interval = timing.interval;
    fire_delay = timing.delay;
}

void AttackProcess::hold_fire(std::uint32_t now, std::uint32_t n) {
    holding = 1;
    // A hold lasts 480 plus 60 times n ticks: n = 3 ends it 660 ticks from now.
    hold_until = now + 60 * n + 480;
}

void AttackProcess::run() {
    const std::uint32_t now = kernel->tick();
    // A nonzero burst_pid means this run woke after a shot in the middle of a burst, so it only
    // fires the next one.
    if (burst_pid != 0) {
        burst_pid = 0;
        continue_burst(now);
        return;
    }
    if (!world.find_item(item) || !has_record(world, item) || kernel->is_animating(item)) return;
    const std::uint16_t controlled = world.controlled_npc;
    if (world.npc_u16(item, npc_field::target) != controlled) {
        provoke_npc(*kernel, world, anim, item, controlled != 0 ? controlled : item_id::player);
        if (terminated) return;  // provoking restarted the NPC's combat with a new process
    }
    // With a target acting on screen the NPC fights; otherwise its target is set to 0 and, unless
    // stationary, it wanders in search.
    const std::uint16_t target = world.npc_u16(item, npc_field::target);
    if (npc_acting(world, target) && npc_on_screen(world, target)) {
        fight(now, target);
        return;
    }
    provoke_npc(*kernel, world, anim, item, 0);
    if (terminated || stationary) return;
    const Item* self = world.find_item(item);
    if (self) search(*self);
}

void AttackProcess::fight(std::uint32_t now, std::uint16_t target) {
    const bool in_combat = world.npc_in_combat(item);
    const std::uint32_t n = stance_direction_count(world, anim, item, in_combat ? 4 : 0);
    const std::uint32_t facing = world.npc_direction(item) & 15;
    if (holding) {
        // The signed difference keeps the expiry test right across a wrap of the 32-bit tick.
        if (static_cast<std::int32_t>(hold_until - now) < 0) {
            holding = 0;
            // An expired hold turns the activity into attack (5), keeping the previous one in
            // word4; during a hold out of combat the normal fight follows.
            world.set_npc_u16(item, npc_field::word4, world.npc_u16(item, npc_field::activity));
            world.set_npc_u16(item, npc_field::activity, 5);
        } else if (in_combat) {
            run_hold(now, target, facing, n);
            return;
        }
    }
    const Item* self = world.find_item(item);
    const Item* other = world.find_item(target);
    if (!self || !other) return;
    const std::uint32_t w = direction_to_target(target, n);
    const std::int32_t h = std::abs(other->z - self->z);
    // l is the larger of the flat distance and the height gap h; when 2h reaches l the NPC chases
    // instead: h = 50 over a flat 80 gives 100 >= 80.
    const std::int32_t l = std::max(distance_xy16(self->x, self->y, other->x, other->y), h);
    const bool npc_in_view = world.in_view(item);
    if ((!stationary && !npc_in_view) || 2 * h >= l) {
        chase();
        return;
    }
    if (facing == w)
        shoot(now, target, w, npc_in_view);
    else
        turn(now, target, w);
}

void AttackProcess::shoot(std::uint32_t now, std::uint16_t target, std::uint32_t w, bool npc_in_view) {
    const std::int32_t t = lcg_random(world.lcg_state, 10);
    if (!npc_in_view) {
        sleep(20);
        return;
    }
    // Outside a search, an open window or an ended evasion, the NPC mostly waits: a draw above 2
    // (3 when cautious) sleeps 20, else it returns without sleeping.
    if (!searching && !fire_window_open(now) && !world.evasion_over(now)) {
        if (t > (cautious ? 3 : 2)) sleep(20);
        return;
    }
    searching = 0;
    // The last-hit tick spans two 16-bit record words, low first: low 0x0010 and high 0x0001 give
    // 0x10010.
    const std::uint32_t last_hit = static_cast<std::uint32_t>(world.npc_u16(item, npc_field::last_hit_tick)) |
                                   static_cast<std::uint32_t>(world.npc_u16(item, npc_field::last_hit_tick + 2)) << 16;
    bool line = true;
    // The line-of-fire test runs only when no hit within recent_hit_ticks, open window or
    // remembered clear line vouches for it.
    if (!(now - last_hit < recent_hit_ticks || fire_window_open(now) || los_ok)) {
        bool tested = false;
        line = npc_line_of_fire(world, anim, item, target, static_cast<std::int32_t>(w), {}, tested) != 0;
    }
    // A remembered clear line expires by a one-in-five chance or 60 ticks after it was seen.
    if (los_ok && (random_mod(world.random_state, 5) == 0 || now >= los_tick + 60)) los_ok = 0;
    if (!line) {
        if (stationary)
            sleep(15);
        else
            chase();
        return;
    }
    // A voice line takes this run's turn; a lowered weapon is raised with action 7, which opens
    // the fire window.
    if (speak(now)) return;
    if (!world.npc_weapon_ready(item)) {
        fire_start = now;
        start_in_place(*kernel, world, anim, item, 7, 10000, anim_start_flag::kill_running);
        return;
    }
    if (voice_busy()) return;
    // fire_base, set by fire_window_open, paces shots: interval 30, base 100, now 110 sleeps 20;
    // then fire_delay spaces them: delay 20, last 200, now 210 sleeps 10.
    const std::uint32_t since_base = now - fire_base;
    if (since_base <= fire_interval) {
        if (since_base != 0) sleep(fire_interval - since_base);
        return;
    }
    if (now - last_fire <= fire_delay) {
        sleep(fire_delay - (now - last_fire));
        return;
    }
    fire(now, draw_burst(false));
}

void AttackProcess::turn(std::uint32_t now, std::uint16_t target, std::uint32_t w) {
    bool line = false;
    // A line counts as clear while the window is open or when sighted was set, which this
    // consumes; otherwise it is tested.
    if (fire_window_open(now) || sighted) {
        sighted = 0;
        line = true;
    } else {
        bool tested = false;
        line = npc_line_of_fire(world, anim, item, target, static_cast<std::int32_t>(w), {}, tested) != 0;
    }
    const bool ready = world.npc_weapon_ready(item);
    // With a line the NPC remembers it and turns if ready, or raises its weapon first; without one
    // a stationary NPC still turns and others chase.
    if (line) {
        los_ok = 1;
        los_tick = now;
        if (ready) {
            start_stance_anim(*kernel, world, anim, item, w, true, false);
        } else {
            fire_start = now;
            start_in_place(*kernel, world, anim, item, 7, 10000, anim_start_flag::kill_running);
        }
    } else if (stationary) {
        start_stance_anim(*kernel, world, anim, item, w, true, !ready);
    } else {
        chase();
    }
}

void AttackProcess::run_hold(std::uint32_t now, std::uint16_t target, std::uint32_t facing, std::uint32_t n) {
    // Two draws of three: most often it plays 7 after 11 or 16 and 11 otherwise; next it fires a
    // held burst when ready, facing and silent; else it turns to a random one of 16 directions.
    if (random_mod(world.random_state, 3) != 0) {
        const std::uint16_t current = record_action(world, item);
        start_in_place(*kernel, world, anim, item, (current == 11 || current == 16) ? 7 : 11, 0, 0);
    } else if (random_mod(world.random_state, 3) != 0) {
        if (world.npc_weapon_ready(item) && direction_to_target(target, n) == facing && !voice_busy())
            fire(now, draw_burst(true));
    } else {
        const auto toward = static_cast<std::uint32_t>(lcg_random(world.lcg_state, 16));
        start_stance_anim(*kernel, world, anim, item, toward, true, !world.npc_weapon_ready(item));
    }
}

bool AttackProcess::speak(std::uint32_t now) {
    const Item* self = world.find_item(item);
    if (!self) return false;
    const std::uint16_t shape = self->shape;
    // The first call only marks the sighting and speaks one time in three; later the repeated line
    // plays at most once per 480 ticks, voice_tick 0 meaning never.
    if (spotted) {
        const auto table = repeated_voice(shape);
        if (table.empty() || (voice_tick != 0 && now - voice_tick < voice_repeat_ticks)) return false;
        voice = static_cast<std::int16_t>(play_voice(world, item, table));
        voice_tick = now;
        return true;
    }
    spotted = 1;
    if (random_mod(world.random_state, 3) != 0) return false;
    const auto table = first_sighting_voice(shape);
    if (table.empty()) return false;
    voice = static_cast<std::int16_t>(play_voice(world, item, table));
    return true;
}

bool AttackProcess::voice_busy() {
    // voice -1 means no line is tracked; a finished line, or no audio at all, resets it to -1.
    if (voice < 0) return false;
    if (world.audio && world.audio->sound_sources().is_playing(voice, item)) return true;
    voice = -1;
    return false;
}

std::int32_t AttackProcess::draw_burst(bool holding_fire) {
    const Item* weapon = world.find_item(world.npc_active_item(item));
    // Bursts under 3 stay, except a held burst fires one; larger ones become four times longer one
    // time in five, marking burst_fire: 3 becomes 12. No weapon means 1.
    const std::int32_t m = weapon ? find_weapon(weapon->shape).burst : 1;
    if (m < 3) return holding_fire ? 1 : m;
    if (random_mod(world.random_state, 5) != 0) return m;
    world.npc_record(item)[npc_field::burst_fire] = 1;
    return 4 * m;
}

void AttackProcess::fire(std::uint32_t now, std::int32_t burst) {
    const std::uint16_t pid = start_in_place(*kernel, world, anim, item, 8, 0, 0);
    last_fire = now;
    if (fire_start == 0) fire_start = now;
    burst_left = burst;
    follow_shot(pid);
}

void AttackProcess::follow_shot(std::uint16_t pid) {
    if (pid == 0) {
        // Nothing fired, so no burst goes on.
        if (has_record(world, item)) world.npc_record(item)[npc_field::burst_fire] = 0;
        return;
    }
    wait_for(pid, false);
    // The post-decrement counts shots exactly: a burst of 3 continues after the first two and
    // stops after the third, leaving burst_left at 0.
    if (burst_left-- != 1) {
        burst_pid = pid;
        return;
    }
    if (!has_record(world, item)) return;
    world.npc_record(item)[npc_field::burst_fire] = 0;
    const Item* self = world.find_item(item);
    const std::uint32_t now = kernel->tick();
    // After a burst, unless the shape keeps fighting or the evasion is over, a coin flip adds a
    // pause of 60.
    if (self && !keeps_fighting_after_burst(self->shape) && !world.evasion_over(now) &&
        random_mod(world.random_state, 2) == 0)
        sleep(60);
}

void AttackProcess::continue_burst(std::uint32_t now) {
    const std::uint16_t target = world.npc_u16(item, npc_field::target);
    // The burst is cut short when the target stops acting, the awaited shot was killed, or the
    // record is gone.
    if (!npc_acting(world, target) || awaited_killed || !has_record(world, item)) {
        burst_left = 0;
        if (has_record(world, item)) world.npc_record(item)[npc_field::burst_fire] = 0;
        return;
    }
    const std::uint32_t n = stance_direction_count(world, anim, item, 8);
    const std::uint16_t pid = start_actor_anim(
        *kernel, world, anim,
        {.item = item, .action = 8, .direction = static_cast<std::int32_t>(direction_to_target(target, n)),
         .queue_cap = 1, .flags = 0});
    last_fire = now;
    follow_shot(pid);
}

void AttackProcess::chase() {
    // Chasing forgets the clear line and sets searching, which lets the next shoot skip its
    // waiting gate.
    los_ok = 0;
    searching = 1;
    const std::uint16_t target = world.npc_u16(item, npc_field::target);
    const std::uint16_t pid =
        start_pathfinder(*kernel, world, anim, item, {.item = target}, path_steps, path_arrive, false);
    if (pid != 0) wait_for(pid, false);
}

void AttackProcess::search(const Item& npc) {
    const WorldPosition at = world.world_position(npc);
    // random_mod(1025) minus 512 spreads each axis from -512 to +512 around the NPC.
    const std::int32_t x = at.x + random_mod(world.random_state, 1025) - 512;
    const std::int32_t y = at.y + random_mod(world.random_state, 1025) - 512;
    searching = 1;
    const std::uint16_t pid =
        start_pathfinder(*kernel, world, anim, item, {.point = {x, y, at.z}}, path_steps, path_arrive, true);
    if (pid != 0) wait_for(pid, false);
}

bool AttackProcess::fire_window_open(std::uint32_t now) {
    // An open window also sets fire_base; once it has passed, fire_start goes back to 0: started
    // at 1000, it stays open through tick 1120.
    if (fire_start != 0 && now <= fire_start + fire_window_ticks) {
        fire_base = fire_start;
        return true;
    }
    fire_start = 0;
    return false;
}

std::uint32_t AttackProcess::direction_to_target(std::uint16_t target, std::uint32_t n) const {
    const Item* self = world.find_item(item);
    const Item* other = world.find_item(target);
    if (!self || !other) return 0;
    // The 8-direction answer comes as its even 16-step code already, so bursts and turns agree.
    const int d = n == 8 ? direction_8(self->x, self->y, other->x, other->y)
                         : direction_16(self->x, self->y, other->x, other->y);
    return d == no_direction ? 0 : static_cast<std::uint32_t>(d);
}

}  // namespace halvrost
