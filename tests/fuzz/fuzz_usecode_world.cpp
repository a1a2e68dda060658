// The input is script code run for the items of a small world with every intrinsic family and the
// world's script hooks installed (with a silent Audio and a movie hook that does nothing): its first, second and last third are the functions of events
// 1, 10 and 15 of the class every item runs. Those events are raised on each item, then a few
// kernel frames run. Nothing may escape, and the world's items must stay consistent. Each run
// builds only what the input changes: an archive of the three classes and no name table, and the
// World is one, made new by copying a blank World over it.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "flex_index.h"
#include "gamedata/anim_dat.h"
#include "gamedata/flex_archive.h"
#include "reused_world.h"
#include "usecode/audio_intrinsics.h"
#include "usecode/item_intrinsics.h"
#include "usecode/npc_intrinsics.h"
#include "usecode/world_intrinsics.h"
#include "usecode/uc_machine.h"
#include "world/kernel/kernel.h"
#include "world/world.h"

namespace {

using namespace halvrost;

constexpr std::uint16_t events[] = {1, 10, 15};
constexpr std::uint32_t table_entries = 16;
constexpr std::uint16_t item_shape = 1;

// A class whose events 1, 10 and 15 start at the thirds of the code; code offset 0 stays invalid.
Bytes class_of_thirds(const std::uint8_t* data, std::size_t size) {
    Bytes bytes(20, 0);
    put_u32(bytes, 8, 20 + 6 * table_entries + 1);
    std::vector<std::uint32_t> starts(table_entries, 0);
    for (std::size_t i = 0; i < std::size(events); ++i)
        starts[events[i]] = static_cast<std::uint32_t>(1 + size * i / std::size(events));
    for (const std::uint32_t start : starts) {
        append_u16(bytes, 0);
        append_u32(bytes, start);
    }
    bytes.push_back(0x04);
    bytes.insert(bytes.end(), data, data + size);
    return bytes;
}

std::vector<ShapeInfo> shapes() {
    std::vector<ShapeInfo> infos(4);
    infos[2].family = 4;
    infos[3].family = 6;
    return infos;
}

// Class 1 for items of shape 1, 0x901 for the family-4 item of quality 1, 2048 + 5 for NPC 5; entry
// n + 2 holds class n, and entry 1, the name table, stays absent. The archive's index is written
// once; each run appends the code and points the three entries at it.
UsecodeClasses classes_of(const Bytes& code) {
    constexpr std::uint32_t classes[] = {item_shape, 0x901, 2048 + 5};
    static const Bytes empty_archive = FlexWriter(0x901 + 3).image();
    Bytes image = empty_archive;
    const fuzz::FlexWindow window{static_cast<std::uint32_t>(image.size()), static_cast<std::uint32_t>(code.size())};
    image.insert(image.end(), code.begin(), code.end());
    for (const std::uint32_t cls : classes) fuzz::set_flex_entry(image, cls + 2, window);
    return UsecodeClasses(FlexArchive(std::move(image), "F"));
}

// Plays nothing, but lets the audio intrinsics reach it.
class SilentAudio : public Audio, public SoundSources {
public:
    SoundSources& sound_sources() override { return *this; }
    void stop_item(std::uint16_t) override {}
    void update_volumes(const World&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ReusedWorld worlds{World(shapes())};
    const UsecodeClasses classes = classes_of(class_of_thirds(data, size));
    auto lease = worlds.lease();  // before the kernel, so that its processes end before the World is put back
    World& world = *lease;
    Kernel kernel;
    UCMachine machine(kernel, classes);
    machine.step_budget = 10'000;
    static const AnimDat anim;
    static SilentAudio audio;
    world.audio = &audio;
    register_item_intrinsics(machine, world);
    register_world_intrinsics(machine, world, &anim);
    register_audio_intrinsics(machine, world);
    register_npc_intrinsics(machine, world, anim, nullptr);
    register_movie_intrinsics(machine, [](const std::string&, MovieKind, UCProcess&) { return std::uint32_t{0}; });
    // The intrinsics that start events: a few starts reach every path, while a script that calls
    // them in a loop, from events that call them again, would start tens of thousands of scripts
    // and only slow each run down.
    int starts_left = 64;
    for (const std::uint16_t number : {6, 129, 140, 177, 178, 182, 208, 213, 232}) {
        machine.set_intrinsic(number, [body = machine.intrinsics[number], &starts_left](
                                          UCMachine& m, UCProcess& p, ByteSpan args) -> std::uint32_t {
            if (starts_left == 0) return 0;
            --starts_left;
            return body(m, p, args);
        });
    }

    const auto add = [&](std::uint16_t id, std::uint16_t shape, std::uint16_t quality) {
        Item item;
        item.id = id;
        item.shape = shape;
        item.quality = quality;
        world.insert_item(std::move(item));
    };
    add(5, item_shape, 0);
    add(300, item_shape, 0x1234);
    add(301, 2, 1);
    add(302, 3, 0);
    // Item 300 lies in the box 302, for the container searches.
    world.take_item(300);
    world.put_held_into(302, true);
    try {
        for (const std::uint16_t id : {5, 300, 301, 302})
            for (const std::uint16_t event : events) raise(world.hooks.script_event, id, event);
        for (int frame = 0; frame < 3; ++frame) kernel.run_frame();
    } catch (...) {
        std::abort();
    }
    if (machine.current() != nullptr) std::abort();
    if (!world.check_invariants().empty()) std::abort();
    return 0;
}
