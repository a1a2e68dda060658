// The barrel leaks' lifecycle, the tick driver and the puddle list.
#include "render/effects/barrel_leaks.h"

#include <algorithm>
#include <utility>

#include "render/effects/leak_hash.h"
#include "render/effects/leak_puddle.h"
#include "world/world.h"

namespace halvrost {

void BarrelLeaks::check_map(const World& world) {
    // map_ starts at -1, so the first call always clears. Any change of map number drops all state
    // from the old map.
    if (map_ == world.map) return;
    clear();
    map_ = world.map;
}

void BarrelLeaks::clear() {
    barrels_.clear();
    puddles_.clear();
    drops_.clear();
    splashes_.clear();
    contacts_.clear();
    heating_.clear();
    burst_ids_.clear();
    growth_.clear();
    contact_hit_ids_.clear();
    draw_.forget_frame();
    started_ = false;
}

void BarrelLeaks::advance(const World& world, std::uint32_t now) {
    check_map(world);
    // The clock went back. Clearing resets started_, so the next block notes now as the first
    // tick.
    if (started_ && now < last_tick_) clear();
    if (!started_) {
        started_ = true;
        // On a first call from equals now, so the loop below simulates nothing.
        last_tick_ = now;
    }
    // Example: last 100 and now 1000 give from 400, so ticks 401 to 1000 run, 600 in all.
    const std::uint32_t from = now - last_tick_ > max_catch_up ? now - max_catch_up : last_tick_;
    // Breaking at t == now, and stopping when t wraps to 0, keep the loop from running past
    // UINT32_MAX.
    for (std::uint32_t t = from + 1; t != 0 && t <= now; ++t) {
        tick(world, t);
        if (t == now) break;
    }
    last_tick_ = now;
}

void BarrelLeaks::tick(const World& world, std::uint32_t t) {
    step_barrels(world, t);
    grow_pools(world, t);
    step_drops(world, t);
    burn_puddles(world, t);
    step_heating(world, t);
    keep_wall_splashes(world);
    step_contacts(world, t);
}

// std::exchange hands the list over and leaves it empty, so each id is reported by one take only.
std::vector<std::uint16_t> BarrelLeaks::take_contact_hits() { return std::exchange(contact_hit_ids_, {}); }

std::vector<std::uint16_t> BarrelLeaks::take_burst_hits() { return std::exchange(burst_ids_, {}); }

BarrelLeaks::Puddle* BarrelLeaks::find_puddle(std::int32_t id) {
    for (Puddle& p : puddles_)
        if (static_cast<std::int64_t>(p.id) == id) return &p;
    return nullptr;
}

BarrelLeaks::Puddle& BarrelLeaks::new_puddle(std::int32_t level) {
    // At the cap, the first burnt-out puddle is evicted, else the first not burning, else the
    // oldest.
    if (puddles_.size() >= max_puddles) {
        auto victim = std::find_if(puddles_.begin(), puddles_.end(), [](const Puddle& p) { return p.burnt_out; });
        if (victim == puddles_.end())
            victim = std::find_if(puddles_.begin(), puddles_.end(), [](const Puddle& p) { return !p.burning; });
        if (victim == puddles_.end()) victim = puddles_.begin();
        puddles_.erase(victim);
    }
    Puddle& p = puddles_.emplace_back();
    p.id = next_puddle_id_++;
    p.level = level;
    // Seeds come from the shared random state, so they depend on the order in which puddles are
    // created.
    p.seed = next_random(random_);
    return p;
}

void BarrelLeaks::grow_pools(const World& world, std::uint32_t tick) {
    std::erase_if(growth_, [&](const PoolGrowth& g) {
        Puddle* p = find_puddle(g.puddle_id);
        // A growth record whose puddle is gone, burnt out or lacking that node is dropped.
        if (!p || p->burnt_out || g.node < 0 || static_cast<std::size_t>(g.node) >= p->nodes.size()) return true;
        const std::uint32_t d = tick - g.start_tick;
        const double x = std::min(d / 12.0, 1.0);
        // Until growth ends the radius changes only every third tick; at d 12, x reaches 1.
        if (d % 3 != 0 && x < 1) return false;
        // The radius eases from a quarter of the target; d 6 gives x 0.5 and 0.8125 of target.
        p->nodes[static_cast<std::size_t>(g.node)].radius = ((1 - (1 - x) * (1 - x)) * 0.75 + 0.25) * g.target_radius;
        leak::place_children(*p);
        leak::rasterise(world, *p, tick);
        // The record is removed once the final radius is set.
        return x >= 1;
    });
}

}  // namespace halvrost
