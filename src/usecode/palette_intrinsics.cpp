// The palette intrinsics. Instant changes and the fades that start from black set palette_override
// and leave it set, so that the palette cycling stays paused until a script restores the palette.
#include <memory>

#include "usecode/intrinsic_args.h"
#include "usecode/uc_machine.h"
#include "usecode/world_intrinsic_groups.h"
#include "usecode/world_intrinsics.h"
#include "world/kernel/kernel.h"
#include "world/palette_fade.h"
#include "world/palette_fader.h"
#include "world/world.h"

namespace halvrost {

namespace {

// Frequency used by the intrinsics that take no frequency argument (120 and 123).
constexpr std::int32_t default_frequency = 40;
constexpr std::int32_t fade_step = 1;
// Largest 6-bit palette component, so the white palette is all 63s.
constexpr std::uint8_t full_component = 63;

// Argument word n lies at byte 2n: word 3 is the u16 at byte 6.
std::uint16_t word(ByteSpan args, std::size_t n) { return arg_u16(args, 2 * n); }

Palette filled(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    Palette palette;
    fill_palette(palette, r, g, b);
    return palette;
}

// The target of a fade to one colour: the low bytes of arguments 0 to 2 as 6-bit components.
std::uint16_t fade_to_colour(Kernel& kernel, World& world, ByteSpan args) {
    // Only bytes 0, 2 and 4 are read, so the high byte of each colour word is ignored.
    const Palette target = filled(arg_u8(args, 0), arg_u8(args, 2), arg_u8(args, 4));
    // Frequency is word 3 and steps word 4; this fade passes restore as true.
    return make_palette_fade(kernel, world, target, word(args, 3), word(args, 4), true);
}

}  // namespace

std::uint16_t make_palette_fade(Kernel& kernel, World& world, const Palette& target, std::int32_t frequency,
                                std::int32_t steps, bool restore) {
    // The fader gets the live palette, the target, a step of 1 and a pointer to palette_override
    // together with the restore flag; the returned number is the new process's id.
    return kernel.add_process(std::make_unique<PaletteFaderProcess>(world.palette, target, frequency, steps, fade_step,
                                                                    &world.palette_override, restore));
}

std::uint16_t fade_and_wait(Kernel& kernel, World& world, std::int32_t frequency) {
    // Fades back to the base palette with 0 steps and restore false.
    const std::uint16_t fade = make_palette_fade(kernel, world, world.base_palette, frequency, 0, false);
    // The waiter is given the fade's process id, and its own id is what the intrinsic answers.
    return kernel.add_process(std::make_unique<FadeWaitProcess>(fade, world.palette_override));
}

void bind_palette_intrinsics(IntrinsicBinder& binder) {
    World* w = &binder.world();
    const Palette black = filled(0, 0, 0);
    const Palette white = filled(full_component, full_component, full_component);
    // Each built body captures its palette by value, because black and white are locals that end
    // with this function.
    const auto set_palette = [w](const Palette& palette) -> Intrinsic {
        return [w, palette](UCMachine&, UCProcess&, ByteSpan) -> std::uint32_t {
            // The override is set before the palette is replaced, so cycling stops with the
            // change.
            w->palette_override = 1;
            w->palette = palette;
            return 0;
        };
    };
    binder.bind_numbers({144}, set_palette(black));
    binder.bind_numbers({218}, set_palette(white));
    // The grey palette is computed from the base palette, not from whatever the palette currently
    // shows.
    binder.bind_numbers({152}, [w](UCMachine&, UCProcess&, ByteSpan) -> std::uint32_t {
        w->palette_override = 1;
        grey_palette(w->palette, w->base_palette);
        return 0;
    });
    binder.bind_numbers({155}, [w](UCMachine&, UCProcess&, ByteSpan) -> std::uint32_t {
        // The base palette is copied back before the override is cleared.
        w->palette = w->base_palette;
        w->palette_override = 0;
        return 0;
    });
    // Intrinsics 120 and 158 set the override before fading to black with 0 steps and restore
    // false.
    binder.bind_numbers({120}, [w, black](UCMachine& m, UCProcess&, ByteSpan) -> std::uint32_t {
        w->palette_override = 1;
        return make_palette_fade(m.kernel(), *w, black, default_frequency, 0, false);
    });
    binder.bind_numbers({158}, [w, black](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        w->palette_override = 1;
        return make_palette_fade(m.kernel(), *w, black, word(args, 0), 0, false);
    });
    // Intrinsics 159 and 157 leave the override untouched and ask the fader to restore.
    binder.bind_numbers({159}, [w, black](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        return make_palette_fade(m.kernel(), *w, black, word(args, 0), word(args, 1), true);
    });
    binder.bind_numbers({157}, [w](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        return make_palette_fade(m.kernel(), *w, w->base_palette, word(args, 0), word(args, 1), true);
    });
    binder.bind_numbers({123}, [w](UCMachine& m, UCProcess&, ByteSpan) -> std::uint32_t {
        return fade_and_wait(m.kernel(), *w, default_frequency);
    });
    binder.bind_numbers({156}, [w](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        return fade_and_wait(m.kernel(), *w, word(args, 0));
    });
    // Intrinsic 160 fades to the colour given by its arguments.
    binder.bind_numbers({160}, [w](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        return fade_to_colour(m.kernel(), *w, args);
    });
}

}  // namespace halvrost
