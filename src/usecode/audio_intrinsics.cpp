/*
 * Installs the audio and movie intrinsics on a UCMachine and returns the numbers it bound, in
 * binding order. AudioBinder wraps each audio body in an Intrinsic that captures the World
 * pointer. That wrapper checks the World's Audio on every call and records each number it
 * installs. The item-sound bodies read the item id through the pointer at argument 0 and the sound
 * as the plain u16 at byte 4, then hand both to SoundSources. Plain effects and music go through
 * SoundManager and MusicTracks, and are skipped when those are absent. The movie bodies resolve a
 * heap string and pass it to the hook, discarding the hook's result.
 */
#include "usecode/audio_intrinsics.h"

#include "usecode/intrinsic_args.h"
#include "usecode/uc_machine.h"
#include "world/world.h"

namespace halvrost {

namespace {

// Fixed volume, value and group passed with every plain effect started by 171 and 212.
constexpr std::int32_t effect_volume = 64;
constexpr std::int32_t effect_value = 255;
constexpr std::int32_t effect_group = 0;

using ItemSoundCall = void (*)(const World&, SoundSources&, std::int32_t sound, std::uint16_t item);

// Binds each number to one body and records it.
class AudioBinder {
public:
    // Both pointers are copied into every bound closure, so the World must outlive the machine's
    // bindings, not just the binder.
    AudioBinder(UCMachine& machine, World& world) : machine_(&machine), world_(&world) {}

    // The body runs only while the World has an Audio.
    template <typename Body>
    void bind(std::initializer_list<std::uint16_t> numbers, Body body) {
        World* w = world_;
        for (const std::uint16_t number : numbers) {
            // The calling UCProcess is ignored, and each number gets its own copy of body.
            machine_->set_intrinsic(number, [w, body](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
                // Audio is tested per call, not at bind time, so Audio attached to the World after
                // registration is picked up.
                return w->audio ? body(m, *w, *w->audio, args) : 0;
            });
            bound_.push_back(number);
        }
    }
    // A sound of the item behind the pointer at 0 (item 0 when it cannot be read); the sound is
    // the u16 at 4.
    void bind_item_sound(std::uint16_t number, ItemSoundCall call) {
        bind({number}, [call](UCMachine& m, const World& w, Audio& audio, ByteSpan args) -> std::uint32_t {
            // The sound is a zero-extended u16, so the int32 is never negative: 0xFFFF arrives as
            // 65535.
            call(w, audio.sound_sources(), arg_u16(args, 4), id_arg(m, args, 0));
            return 0;
        });
    }
    // Moves the record out, so call it once, after the last bind.
    std::vector<std::uint16_t> take_bound() { return std::move(bound_); }

private:
    UCMachine* machine_;
    World* world_;
    std::vector<std::uint16_t> bound_;
};

}  // namespace

std::vector<std::uint16_t> register_audio_intrinsics(UCMachine& machine, World& world) {
    AudioBinder binder(machine, world);
    binder.bind_item_sound(21, [](const World& w, SoundSources& s, std::int32_t sound, std::uint16_t item) {
        s.play_once(w, sound, item);
    });
    binder.bind_item_sound(42, [](const World& w, SoundSources& s, std::int32_t sound, std::uint16_t item) {
        s.play(w, sound, item);
    });
    binder.bind_item_sound(69, [](const World& w, SoundSources& s, std::int32_t sound, std::uint16_t item) {
        s.play_or_restart(w, sound, item);
    });
    binder.bind_item_sound(59, [](const World&, SoundSources& s, std::int32_t sound, std::uint16_t item) {
        s.stop(sound, item);
    });
    // Here the effect number is the u16 at 0 itself, not an id behind a pointer.
    binder.bind({171, 212}, [](UCMachine&, const World&, Audio& audio, ByteSpan args) -> std::uint32_t {
        if (SoundManager* manager = audio.sound_manager())
            manager->play(arg_u16(args, 0), effect_volume, effect_value, effect_group);
        return 0;
    });
    binder.bind({61}, [](UCMachine& m, const World&, Audio& audio, ByteSpan args) -> std::uint32_t {
        // Same argument layout as the item-sound bodies: sound at byte 4, item through the pointer
        // at 0.
        return audio.sound_sources().is_playing(arg_u16(args, 4), id_arg(m, args, 0)) ? 1 : 0;
    });
    binder.bind({119}, [](UCMachine& m, const World&, Audio& audio, ByteSpan args) -> std::uint32_t {
        audio.sound_sources().stop_item(id_arg(m, args, 0));
        return 0;
    });
    binder.bind({209}, [](UCMachine&, const World&, Audio& audio, ByteSpan) -> std::uint32_t {
        if (SoundManager* manager = audio.sound_manager()) manager->stop_all();
        return 0;
    });
    binder.bind({18}, [](UCMachine&, const World&, Audio& audio, ByteSpan args) -> std::uint32_t {
        if (MusicTracks* music = audio.music_tracks()) music->play(arg_u16(args, 0));
        return 0;
    });
    binder.bind({145}, [](UCMachine&, const World&, Audio& audio, ByteSpan) -> std::uint32_t {
        if (MusicTracks* music = audio.music_tracks()) music->stop();
        return 0;
    });
    return binder.take_bound();
}

std::vector<std::uint16_t> register_movie_intrinsics(UCMachine& machine, MovieHook hook) {
    std::vector<std::uint16_t> bound;
    const auto bind = [&](std::initializer_list<std::uint16_t> numbers, MovieKind kind) {
        for (const std::uint16_t number : numbers) {
            // The hook and kind are copied into each closure, so later changes to the caller's
            // hook have no effect.
            machine.set_intrinsic(number, [hook, kind](UCMachine& m, UCProcess& caller, ByteSpan args) -> std::uint32_t {
                const UCPointer name = arg_pointer(args, 4);
                // Only heap-form pointers name a string, and the string id is the pointer's low
                // part.
                if (uc_pointer::high(name) != uc_pointer::heap_form || !hook) return 0;
                // The heap string is copied before the hook runs, so the hook's reference stays
                // valid even if the hook changes the heap.
                if (const std::string* text = m.heap.find_string(uc_pointer::low(name))) hook(std::string(*text), kind, caller);
                return 0;
            });
            bound.push_back(number);
        }
    };
    bind({210, 15}, MovieKind::faded);
    bind({147, 170}, MovieKind::immediate);
    bind({96}, MovieKind::overlay);
    return bound;
}

}  // namespace halvrost
