#pragma once
// A World with all five intrinsic families registered in the game's order, over the sample shape,
// animation and NPC type tables, with a recording Audio and a movie hook that records its calls;
// helpers build argument blocks and call intrinsics.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/anim_dat.h"
#include "gamedata/flex_archive.h"
#include "gamedata/npc_types.h"
#include "gamedata/type_flags.h"
#include "sample-data/anim_dat_data.h"
#include "sample-data/npc_types_data.h"
#include "sample-data/type_flags_data.h"
#include "sample-data/usecode_assembler.h"
#include "usecode/audio_intrinsics.h"
#include "usecode/item_intrinsics.h"
#include "usecode/npc_intrinsics.h"
#include "usecode/uc_machine.h"
#include "usecode/world_intrinsics.h"
#include "world/fake_audio.h"
#include "world/kernel/kernel.h"
#include "world/world.h"

namespace halvrost::testing {

// Where the tests put the fast area: around (base, base).
inline constexpr std::int32_t base = 8192;

inline std::vector<ShapeInfo> sample_shapes() {
    return parse_typeflags(sample::typeflag_file(sample::sample_shape_records()));
}

inline dtable::NpcTypes sample_types() {
    std::vector<sample::NpcTypeRecord> records = sample::sample_npc_types();
    records.resize(dtable::NpcTypes::record_count);
    return dtable::npc_types_from_archive(FlexArchive(sample::dtable_file(records), "DTABLE.FLX"));
}

// An argument block built slot by slot.
struct Args {
    Args& word(std::uint16_t value) {
        append_u16(bytes, value);
        return *this;
    }
    Args& ptr(UCPointer pointer) {
        append_u32(bytes, pointer);
        return *this;
    }
    Args& words(std::initializer_list<std::uint16_t> values) {
        for (const std::uint16_t v : values) word(v);
        return *this;
    }
    Bytes bytes;
};

struct MovieCall {
    std::string name;
    MovieKind kind;
    std::uint16_t caller;
    bool operator==(const MovieCall&) const = default;
};

// A FakeAudio that also has music, recorded in the same call list.
struct MusicAudio : FakeAudio {
    struct Music : MusicTracks {
        explicit Music(std::vector<std::string>& log) : calls(&log) {}
        void play(std::int32_t track) override { calls->push_back("music " + std::to_string(track)); }
        void stop() override { calls->push_back("music stop"); }
        std::int32_t current_track() const override { return 0; }
        bool automatic_choice() const override { return true; }
        void set_automatic_choice(bool) override {}
        std::vector<std::string>* calls;
    };
    MusicTracks* music_tracks() override { return &music; }
    Music music{calls};
};

struct Families {
    std::vector<std::uint16_t> item, world, audio, npc, movie;
};

struct IntrinsicWorld {
    explicit IntrinsicWorld(std::vector<ShapeInfo> shapes = sample_shapes(),
                            const std::vector<sample::UsecodeClassEntry>& entries = {{"TEST", std::nullopt}})
        : classes(FlexArchive(sample::usecode_archive(entries), "EUSECODE.FLX")),
          world(std::move(shapes)),
          machine(kernel, classes),
          anim(AnimDat::parse(sample::anim_dat_file(sample::sample_anim_actions()))),
          types(sample_types()) {
        families.item = register_item_intrinsics(machine, world);
        families.world = register_world_intrinsics(machine, world, &anim);
        families.audio = register_audio_intrinsics(machine, world);
        families.npc = register_npc_intrinsics(machine, world, anim, &types);
        families.movie = register_movie_intrinsics(machine, [this](const std::string& name, MovieKind kind, UCProcess& caller) {
            movies.push_back({name, kind, caller.pid});
            return std::uint32_t{0};
        });
    }

    // Calls intrinsic `number` from a script of class `cls`.
    std::uint32_t call_raw(std::uint16_t number, const Bytes& args, std::uint16_t cls = 0) {
        UCProcess caller(machine, cls, 1, 0, 0, {});
        return machine.intrinsics.at(number)(machine, caller, args);
    }
    std::uint32_t call_raw(std::uint16_t number, const Args& args, std::uint16_t cls = 0) {
        return call_raw(number, args.bytes, cls);
    }
    // A member intrinsic: the this-pointer (an immediate of the id), then the words.
    std::uint32_t call(std::uint16_t number, std::uint16_t id, std::initializer_list<std::uint16_t> words = {}) {
        return call_raw(number, Args{}.ptr(uc_pointer::immediate(id)).words(words));
    }
    // A call with the argument words only.
    std::uint32_t call_words(std::uint16_t number, std::initializer_list<std::uint16_t> words = {}) {
        return call_raw(number, Args{}.words(words));
    }

    // Script globals for pointer arguments: a 5-byte position record or a 2-byte value.
    UCPointer position_at(std::uint16_t offset, WorldPosition p) {
        machine.globals[offset] = static_cast<std::uint8_t>(p.x);
        machine.globals[offset + 1] = static_cast<std::uint8_t>(p.x >> 8);
        machine.globals[offset + 2] = static_cast<std::uint8_t>(p.y);
        machine.globals[offset + 3] = static_cast<std::uint8_t>(p.y >> 8);
        machine.globals[offset + 4] = static_cast<std::uint8_t>(p.z);
        return uc_pointer::global(offset);
    }
    UCPointer word_at(std::uint16_t offset, std::uint16_t value) {
        machine.globals[offset] = static_cast<std::uint8_t>(value);
        machine.globals[offset + 1] = static_cast<std::uint8_t>(value >> 8);
        return uc_pointer::global(offset);
    }
    std::uint16_t global_word(std::uint16_t offset) const {
        return static_cast<std::uint16_t>(machine.globals[offset] | machine.globals[offset + 1] << 8);
    }

    // A new item of the shape placed at x, y, z with extra flags.
    std::uint16_t place(std::uint16_t shape, std::int32_t x, std::int32_t y, std::int32_t z = 0, std::uint16_t flags = 0) {
        const std::uint16_t id = world.create_item(shape, 0);
        world.place_held(x, y, z);
        world.find_item(id)->flags |= flags;
        return id;
    }
    // An item given by its fields alone, linked nowhere.
    Item& insert(std::uint16_t id, std::uint16_t shape, WorldPosition at, std::uint16_t flags = 0) {
        Item item;
        item.id = id;
        item.shape = shape;
        item.x = at.x;
        item.y = at.y;
        item.z = at.z;
        item.flags = flags;
        return world.insert_item(std::move(item));
    }
    // An NPC record and item at the id.
    Item& add_npc(std::uint16_t id, std::uint16_t shape) { return insert(id, shape, {}); }

    Kernel kernel;
    UsecodeClasses classes;
    World world;
    UCMachine machine;
    AnimDat anim;
    dtable::NpcTypes types;
    MusicAudio audio;
    Families families;
    std::vector<MovieCall> movies;
};

}  // namespace halvrost::testing
