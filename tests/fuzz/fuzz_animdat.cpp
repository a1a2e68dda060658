// Any bytes either parse as an animation table or fail with one of the parser's texts. Every
// action and frame lookup of a parsed table stays inside the decoded frames, and every field stays
// inside its bit width.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "gamedata/anim_dat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvrost;
    std::optional<AnimDat> table;
    try {
        table.emplace(AnimDat::parse(ByteSpan(data, size)));
    } catch (const std::out_of_range& e) {
        if (std::string(e.what()) != "read past end of data") std::abort();
        return 0;
    } catch (const std::runtime_error& e) {
        if (std::string(e.what()) != "ANIM.DAT: action blocks overlap") std::abort();
        return 0;
    }

    std::unordered_set<const AnimAction*> actions;
    for (std::uint32_t shape = 0; shape <= AnimDat::shape_count; ++shape)
        for (std::uint32_t action = 0; action <= AnimDat::action_count; ++action)
            if (const AnimAction* found = table->action(static_cast<std::uint16_t>(shape), static_cast<std::uint16_t>(action))) {
                if (shape >= AnimDat::shape_count || action >= AnimDat::action_count) std::abort();
                actions.insert(found);
            }

    // Each distinct action once: the slots may all share one.
    for (const AnimAction* action : actions) {
        const std::uint32_t g = action->frames_per_direction;
        if (action->frames.size() != std::size_t{action->directions()} * g) std::abort();
        for (std::uint32_t direction = 0; direction <= 16; ++direction)
            for (std::uint32_t k = 0; k <= g; ++k) {
                const AnimFrame* f = action->frame(direction, k);
                const bool expected = direction < 16 && k < g;
                if ((f != nullptr) != expected) std::abort();
                if (!f) continue;
                if (f < action->frames.data() || f >= action->frames.data() + action->frames.size()) std::abort();
                if (f->frame > 0xFFF || f->distance < -256 || f->distance > 255 || f->muzzle_x < -16 ||
                    f->muzzle_x > 15 || f->muzzle_y < -16 || f->muzzle_y > 15 || f->muzzle_z > 15)
                    std::abort();
            }
    }
    return 0;
}
