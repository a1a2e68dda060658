// Intrinsics of the World as a whole. They take no this-pointer: argument n is the word at 2n.
#include "usecode/world_intrinsics.h"

#include <string>

#include "gamedata/random.h"
#include "usecode/intrinsic_args.h"
#include "usecode/intrinsic_binder.h"
#include "usecode/uc_machine.h"
#include "usecode/world_intrinsic_groups.h"
#include "world/npc_combat.h"
#include "world/world.h"
#include "world/world_toggle.h"

namespace halvrost {

namespace {

// The NPC number checked and cleared for combat by intrinsic 12.
constexpr std::uint16_t player = 1;
constexpr std::uint16_t resting_shield_charge = 500;

// Argument 2, for example, is the u16 at bytes 4 and 5.
std::uint16_t word(ByteSpan args, std::size_t n) { return arg_u16(args, 2 * n); }

// A body that returns a value read from the World.
template <typename Read>
Intrinsic reads(World& world, Read read) {
    // The World is captured by pointer. The machine, process and arguments are ignored, and the
    // read value is widened to the u32 result.
    return [w = &world, read](UCMachine&, UCProcess&, ByteSpan) -> std::uint32_t { return read(*w); };
}

// A body that changes the World and returns 0.
template <typename Change>
Intrinsic changes(World& world, Change change) {
    // Gives the change the raw arguments; every intrinsic built this way returns 0.
    return [w = &world, change](UCMachine&, UCProcess&, ByteSpan args) -> std::uint32_t {
        change(*w, args);
        return 0;
    };
}

void bind_values(IntrinsicBinder& binder, const AnimDat* anim) {
    World& world = binder.world();
    binder.bind_numbers({0}, reads(world, [](const World& w) { return w.toggle; }));
    binder.bind_numbers({181}, changes(world, [](World& w, ByteSpan) { set_world_toggle(w, 1); }));
    binder.bind_numbers({183}, changes(world, [](World& w, ByteSpan) { set_world_toggle(w, 0); }));
    binder.bind_numbers({153}, changes(world, [](World& w, ByteSpan) {
        // Intrinsic 153 puts a nonzero charge back to 500; an empty charge stays 0.
        if (w.shield_charge != 0) w.shield_charge = resting_shield_charge;
    }));
    binder.bind_numbers({41}, reads(world, [](const World& w) { return w.difficulty; }));
    binder.bind_numbers({27}, reads(world, [](const World& w) { return w.controlled_npc; }));
    binder.bind_numbers({12}, [w = &world, anim](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        // Any nonzero argument 0 sets the flag to exactly 1. The player's combat is ended only
        // when the flag is set, anim is given, and the player is in combat and not dead.
        w->player_busy = word(args, 0) != 0 ? 1 : 0;
        if (w->player_busy && anim && w->npc_in_combat(player) && !w->npc_dead(player))
            clear_npc_combat(m.kernel(), *w, *anim, player);
        return 0;
    });
    binder.bind_numbers({184}, reads(world, [](const World& w) { return w.player_busy; }));
    binder.bind_numbers({113}, reads(world, [](const World& w) { return w.script_flag; }));
    binder.bind_numbers({114}, changes(world, [](World& w, ByteSpan) { w.script_flag = 1; }));
    binder.bind_numbers({117}, changes(world, [](World& w, ByteSpan) { w.script_flag = 0; }));
    binder.bind_numbers({115}, changes(world, [](World& w, ByteSpan) { w.input_locked = 1; }));
    binder.bind_numbers({118}, changes(world, [](World& w, ByteSpan) { w.input_locked = 0; }));
    binder.bind_numbers({146}, changes(world, [](World& w, ByteSpan) { w.keep_palette_override = 1; }));
    binder.bind_numbers({148}, changes(world, [](World& w, ByteSpan) { w.keep_palette_override = 0; }));
    binder.bind_numbers({95}, changes(world, [](World& w, ByteSpan) { w.status_bar_shown = 0; }));
    binder.bind_numbers({97}, changes(world, [](World& w, ByteSpan) { w.status_bar_shown = 1; }));
    binder.bind_numbers({67}, changes(world, [](World& w, ByteSpan args) { w.followed_item = word(args, 0); }));
    binder.bind_numbers({135}, reads(world, [](const World& w) { return w.camera_x; }));
    binder.bind_numbers({136}, reads(world, [](const World& w) { return w.camera_y; }));
    binder.bind_numbers({214}, reads(world, [](const World& w) { return w.camera_z; }));
}

void bind_kernel_and_map(IntrinsicBinder& binder) {
    World& world = binder.world();
    // Returns the kernel's current tick.
    binder.bind_numbers({180}, [](UCMachine& m, UCProcess&, ByteSpan) -> std::uint32_t { return m.kernel().tick(); });
    binder.bind_numbers({239}, [](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        return m.kernel().count_processes(word(args, 0), word(args, 1));
    });
    binder.bind_numbers({110}, [](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        m.kernel().kill_processes(word(args, 0), word(args, 1), 1);
        return 0;
    });
    binder.bind_numbers({66}, changes(world, [](World& w, ByteSpan args) {
        // Three word arguments, then the single byte at offset 6, where argument 3 begins.
        w.change_map(word(args, 0), word(args, 1), word(args, 2), arg_u8(args, 6));
    }));
    binder.bind_numbers({24}, [w = &world](UCMachine&, UCProcess&, ByteSpan args) -> std::uint32_t {
        // Both bounds are read as signed 16-bit values. The shared World random state is advanced
        // by the draw, and a negative result is returned wrapped, so -1 becomes 65535.
        const std::int16_t value = random_in_range(w->random_state, static_cast<std::int16_t>(word(args, 0)),
                                                   static_cast<std::int16_t>(word(args, 1)));
        return static_cast<std::uint16_t>(value);
    });
    binder.bind_numbers({255, 275, 290}, [](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        // Three numbers share this body. Argument 0 is read as signed, so 65535 becomes the text
        // "-1"; the new string's heap id is returned.
        return m.heap.new_string(std::to_string(static_cast<std::int16_t>(word(args, 0))));
    });
    // These numbers do nothing and always return 1; number 100 always returns 0.
    binder.bind_numbers({44, 109, 167}, [](UCMachine&, UCProcess&, ByteSpan) -> std::uint32_t { return 1; });
    binder.bind_numbers({100}, [](UCMachine&, UCProcess&, ByteSpan) -> std::uint32_t { return 0; });
}

}  // namespace

// The binder records each number as it is bound, so the returned list follows the call order here:
// values first, then kernel and map, then palette.
std::vector<std::uint16_t> register_world_intrinsics(UCMachine& machine, World& world, const AnimDat* anim) {
    IntrinsicBinder binder(machine, world);
    bind_values(binder, anim);
    bind_kernel_and_map(binder);
    bind_palette_intrinsics(binder);
    return binder.take_bound();
}

}  // namespace halvrost
