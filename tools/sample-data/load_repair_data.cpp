/*
 * Builds the script classes and the death animation that the load repairs use. One assembled class
 * serves every repair name; add_load_repair_classes stores a copy of it under each name at that
 * name's number, and add_load_repair_actions adds the dead actor's falling action.
 */
#include "sample-data/load_repair_data.h"

#include <string>

namespace halvrost::sample {

namespace {

// Functions for every event the repairs raise; each yields at its first instruction and then
// waits there for good, so its process shows which function started.
Bytes answering_class() {
    UsecodeAssembler a;
    for (const std::uint32_t event : {14u, 16u, 32u, 33u}) {
        const std::string wait = "wait" + std::to_string(event);
        // The label sits on the yield, so the jump leads back to it: each time the function
        // resumes it yields again and never returns.
        a.function(event).label(wait).emit(uc::yield).emit_jump(uc::jump, wait);
    }
    return a.build_class();
}

}  // namespace

void add_load_repair_classes(std::vector<UsecodeClassEntry>& classes) {
    using namespace load_repair;
    const Bytes answering = answering_class();
    const auto put = [&](std::uint16_t number, std::string name) {
        // Slots that no put fills stay default entries; the dead NPC goes to slot 2048 + 6 = 2054,
        // so the list grows to at least 2055 entries.
        if (classes.size() <= number) classes.resize(std::size_t{number} + 1);
        classes[number] = {std::move(name), answering};
    };
    put(timer, "TIMER");
    put(rolling, "ROLLB_NS");
    put(hover, "HOVER1");
    put(laser, "LAZERNS");
    put(keypad, "KEYPADNS");
    put(guard, "REB_GAR");
    put(plain, "PLAIN");
    put(hover_class, "HOVER");
    put(spider_class, "HAL_SPID");
    put(2048 + dead_npc, "NPC6");
}

void add_load_repair_actions(SampleAnimTable& table) {
    using namespace load_repair;
    constexpr unsigned directions = 8;
    SampleAnimAction death;
    death.frames_per_direction = 2;
    for (unsigned d = 0; d < directions; ++d) {
        const bool mirrored = d % 2 == 1;
        death.frames.push_back({.frame = first_death_frame + 2 * d, .mirrored = mirrored});
        death.frames.push_back({.frame = first_death_frame + 2 * d + 1, .flag_b = true, .mirrored = mirrored});
    }
    table[{dead_actor, falling_dead_action}] = death;
}

}  // namespace halvrost::sample
