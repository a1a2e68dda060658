#pragma once
// A soak of actor animations: one actor of each animated shape of the animation table stands on
// open floor and gets random actions (random directions and queue caps), played at one frameskip
// setting with some frames shown out of sight, so that frames are skipped in every pattern. It
// reports each animation that runs for longer than a bound with another queued behind it: that
// queue would never play. A loop without the repeating bit that does not stop at its half goes
// round until something kills it, as it should: it is left out, and the next action started kills
// it. Shared by the world tests (a short run) and the actor animation benchmark (the long one).

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "gamedata/anim_dat.h"
#include "world/anim/actor_anim_process.h"
#include "world/anim/start_actor_anim.h"
#include "world/item.h"
#include "world/kernel/kernel.h"
#include "world/kernel/process_types.h"
#include "world/npc_record.h"
#include "world/world.h"
#include "world/world_position.h"

namespace halvrost::testing {

class AnimSoak {
public:
    // Places the actors in rows of eight, 100 units apart, from `open`, on a floor that reaches
    // 300 units beyond them; an animation running for more than `hang_ticks` with another queued
    // behind it is a hang.
    AnimSoak(Kernel& kernel, World& world, const AnimDat& anim, WorldPosition open, std::uint32_t hang_ticks,
             std::uint32_t seed)
        : kernel_(kernel), world_(world), anim_(anim), hang_ticks_(hang_ticks), random_(seed) {
        std::uint16_t id = item_id::player;
        for (std::uint16_t shape = 0; shape < AnimDat::shape_count && id < npc_record_count; ++shape) {
            const ShapeInfo* info = world.shape_info(shape);
            if (!info || info->footprint_x == 0) continue;
            Actor actor{.id = id, .shape = shape};
            for (std::uint16_t number = 0; number < AnimDat::action_count; ++number)
                if (const AnimAction* action = anim.action(shape, number); action && action->frames_per_direction > 0)
                    actor.actions.push_back(number);
            if (actor.actions.empty()) continue;
            actor.home = {open.x + spacing * (id % row), open.y + spacing * (id / row), open.z};
            actors_.push_back(actor);
            place(actor);
            ++id;
        }
    }

    // Plays `ticks` kernel frames at the frameskip setting; the hangs found, one line each.
    std::vector<std::string> run(std::uint32_t ticks, std::int32_t frameskip) {
        world_.frameskip = frameskip;
        // A frame shown without a picture counts as out of sight: every third frame number.
        world_.frame_box = [](std::uint16_t, std::uint16_t frame) {
            return frame % 3 == 2 ? FrameBox{} : FrameBox{1 << 20, 1 << 20, 1 << 19, 1 << 19};
        };
        std::vector<std::string> hangs;
        for (std::uint32_t tick = 0; tick < ticks; ++tick) {
            for (Actor& actor : actors_) drive(actor);
            kernel_.advance_clock(1'000'000 / Kernel::ticks_per_second + 1);
            kernel_.run_frame();
            for (Actor& actor : actors_) watch(actor, hangs);
        }
        return hangs;
    }

    std::size_t actor_count() const { return actors_.size(); }
    // The longest an animation has run with another queued behind it so far, in ticks.
    std::uint32_t longest_ticks() const { return longest_ticks_; }

private:
    static constexpr std::int32_t spacing = 100, row = 8;
    static constexpr std::int32_t stray = 300;  // farther from home the actor is put back

    struct Actor {
        std::uint16_t id = 0, shape = 0;
        std::vector<std::uint16_t> actions{};
        WorldPosition home{};
        std::uint16_t watched_pid = 0;  // the animation at the head of a queue, and for how long
        std::uint32_t watched_ticks = 0;
        bool reported = false;
    };

    std::uint32_t pick(std::uint32_t n) { return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(random_); }

    void place(const Actor& actor) {
        world_.insert_item(Item{.id = actor.id, .shape = actor.shape, .npc = static_cast<std::uint8_t>(actor.id)});
        world_.move_item(actor.id, actor.home.x, actor.home.y, actor.home.z);
        world_.set_npc_u16(actor.id, npc_field::hit_points, 100);
        world_.npcs[actor.id][npc_field::flags] = npc_flag::immortal;  // blasts of the effect frames
    }

    void drive(Actor& actor) {
        const Item* item = world_.find_item(actor.id);
        if (!item) return place(actor);  // an action removed it at its end
        if (std::abs(item->x - actor.home.x) > stray || std::abs(item->y - actor.home.y) > stray)
            world_.move_item(actor.id, actor.home.x, actor.home.y, actor.home.z);
        if (pick(6) != 0) return;
        constexpr std::uint32_t caps[] = {0, 1, 10000};
        // Each draw has its own statement: the order of a call's arguments is unspecified.
        const std::uint16_t action = actor.actions[pick(static_cast<std::uint32_t>(actor.actions.size()))];
        const auto direction = static_cast<std::int32_t>(pick(19));
        const std::uint32_t cap = caps[pick(3)];
        const ActorAnimProcess* head = kernel_.current_actor_anim(actor.id);
        const std::uint8_t flags = head && goes_round_until_killed(*head, actor) ? anim_start_flag::kill_running : 0;
        start_actor_anim(kernel_, world_, anim_,
                         {.item = actor.id, .action = action, .direction = direction, .queue_cap = cap, .flags = flags});
    }

    bool goes_round_until_killed(const ActorAnimProcess& head, const Actor& actor) const {
        const AnimAction* played = anim_.action(actor.shape, head.action);
        return played && (played->flags1 & anim_flag::looping) && !(played->flags1 & anim_flag::repeating) &&
               !(world_.npcs[actor.id][npc_field::state] & npc_state::stop_at_half);
    }

    void watch(Actor& actor, std::vector<std::string>& hangs) {
        const ActorAnimProcess* head = kernel_.current_actor_anim(actor.id);
        const bool queued = kernel_.count_processes(actor.id, process_type::actor_anim) > 1;
        if (!head || !queued || goes_round_until_killed(*head, actor)) {
            actor.watched_pid = 0;
            return;
        }
        if (head->pid != actor.watched_pid) {
            actor.watched_pid = head->pid;
            actor.watched_ticks = 0;
            actor.reported = false;
        }
        longest_ticks_ = std::max(longest_ticks_, ++actor.watched_ticks);
        if (actor.watched_ticks <= hang_ticks_ || actor.reported) return;
        actor.reported = true;
        hangs.push_back("shape " + std::to_string(actor.shape) + " action " + std::to_string(head->action) +
                        " ran " + std::to_string(hang_ticks_) + " ticks with another queued behind it");
    }

    Kernel& kernel_;
    World& world_;
    const AnimDat& anim_;
    std::uint32_t hang_ticks_;
    std::uint32_t longest_ticks_ = 0;
    std::mt19937 random_;
    std::vector<Actor> actors_;
};

}  // namespace halvrost::testing
