// Scripts acting on the world: an item intrinsic call, an item-search loop, and string work.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "gamedata/flex_archive.h"
#include "sample-data/usecode_assembler.h"
#include "usecode/item_intrinsics.h"
#include "usecode/uc_machine.h"
#include "world/kernel/kernel.h"
#include "world/world.h"

namespace {

using namespace halvrost;
namespace uc = sample::uc;

constexpr std::uint16_t first_item = 1000;

struct ScriptWorld {
    explicit ScriptWorld(const sample::UsecodeAssembler& code, std::uint16_t items = 1)
        : classes(FlexArchive(sample::usecode_archive({{"BENCH", code.build_class()}}), "BENCH")),
          world(std::vector<ShapeInfo>(4)), machine(kernel, classes) {
        register_item_intrinsics(machine, world);
        for (std::uint16_t i = 0; i < items; ++i) {
            Item item;
            item.id = static_cast<std::uint16_t>(first_item + i);
            item.shape = 1;
            world.insert_item(std::move(item));
        }
    }
    Kernel kernel;
    UsecodeClasses classes;
    World world;
    UCMachine machine;
};

// Intrinsic 1 (the frame) through a this-pointer into a script's stack, as scripts pass it: the
// pointer read, the item lookup and the body.
void BM_ItemIntrinsicCall(benchmark::State& state) {
    sample::UsecodeAssembler a;
    a.function(1).emit(uc::yield).emit(uc::ret);
    ScriptWorld w(a);
    const std::uint16_t pid = w.machine.spawn(0, 1, first_item, {});
    UCProcess* script = w.machine.find_script(pid);
    if (!script) {
        state.SkipWithError("the script ended");
        return;
    }
    Bytes args;
    append_u32(args, uc_pointer::stack(pid, script->this_offset));
    const Intrinsic& frame = w.machine.intrinsics[1];
    for (auto _ : state) benchmark::DoNotOptimize(frame(w.machine, *script, args));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ItemIntrinsicCall);

// A search loop (0x70, then 0x73 per item) over 1,000 ids of existing items.
void BM_SearchLoop(benchmark::State& state) {
    constexpr std::uint16_t count = 1000;
    sample::UsecodeAssembler a;
    a.function(1)
        .emit(uc::reserve_locals, {2})
        .emit(uc::push_byte, {0x24})
        .emit(uc::push_word, {0})
        .emit(uc::push_word, {0})
        .emit(0x70, {-2, 1, 4})
        .label("test")
        .emit_jump(uc::jump_if_zero, "done")
        .emit(0x73)
        .emit_jump(uc::jump, "test")
        .label("done")
        .emit(uc::ret);
    ScriptWorld w(a, count);
    std::vector<std::uint16_t> ids(count);
    for (std::uint16_t i = 0; i < count; ++i) ids[i] = static_cast<std::uint16_t>(first_item + i);
    w.machine.search_hook = [&ids](std::int32_t, std::uint16_t, std::uint16_t, ByteSpan) { return ids; };
    for (auto _ : state) {
        w.machine.spawn(0, 1, 0, {});
        w.kernel.delete_terminated();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetLabel("items = loop elements");
}
BENCHMARK(BM_SearchLoop);

// Create two strings, concatenate them and free the result, in a loop that fills each slice.
void BM_StringCreateConcatFree(benchmark::State& state) {
    sample::UsecodeAssembler a;
    a.function(1)
        .label("top")
        .push_string("abcdef")
        .push_string("ghijkl")
        .emit(0x16)
        .emit(0x65, {0})
        .emit(uc::adjust_sp, {-2})
        .emit_jump(uc::jump, "top");
    ScriptWorld w(a);
    if (w.machine.spawn(0, 1, 0, {}) == 0) state.SkipWithError("the loop ended");
    const std::uint64_t before = w.machine.executed;
    for (auto _ : state) w.kernel.run_frame();
    state.SetItemsProcessed(static_cast<std::int64_t>((w.machine.executed - before) / 6));
    state.SetLabel("items = create, create, concatenate, free");
}
BENCHMARK(BM_StringCreateConcatFree);

}  // namespace
