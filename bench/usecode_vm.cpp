// Script machine speed: instruction dispatch, starting short scripts, intrinsic calls, and frames
// under scripts that pile up endless loops.
#include <benchmark/benchmark.h>

#include <chrono>
#include <numeric>
#include <vector>

#include "gamedata/flex_archive.h"
#include "sample-data/usecode_assembler.h"
#include "sample-data/usecode_data.h"
#include "usecode/uc_machine.h"
#include "world/kernel/kernel.h"

namespace {

using namespace halvrost;
namespace uc = sample::uc;

struct Vm {
    explicit Vm(const sample::UsecodeAssembler& code)
        : classes(FlexArchive(sample::usecode_archive({{"BENCH", code.build_class()}}), "BENCH")), machine(kernel, classes) {}
    Kernel kernel;
    UsecodeClasses classes;
    UCMachine machine;
};

// A counting loop that never ends within one slice: 9 instructions per round.
void BM_Dispatch(benchmark::State& state) {
    sample::UsecodeAssembler a;
    a.function(1)
        .emit(uc::reserve_locals, {2})
        .label("top")
        .emit(uc::push_local, {-2})
        .emit(uc::push_word, {1})
        .emit(uc::add)
        .emit(uc::pop_local, {-2})
        .emit(uc::push_local, {-2})
        .emit(uc::push_word, {0x7FFF})
        .emit(uc::lt)
        .emit_jump(uc::jump_if_zero, "out")
        .emit_jump(uc::jump, "top")
        .label("out")
        .emit(uc::reserve_locals, {2})
        .emit_jump(uc::jump, "top");
    Vm vm(a);
    if (vm.machine.spawn(0, 1, 0, {}) == 0) state.SkipWithError("the loop ended");
    const std::uint64_t before = vm.machine.executed;
    for (auto _ : state) vm.kernel.run_frame();
    state.SetItemsProcessed(static_cast<std::int64_t>(vm.machine.executed - before));
    state.SetLabel("items = instructions");
}
BENCHMARK(BM_Dispatch);

// A 10-instruction event function: spawn, run, end and the kernel's sweep.
void BM_Spawn(benchmark::State& state) {
    sample::UsecodeAssembler a;
    a.function(1);
    for (int i = 0; i < 3; ++i) a.emit(uc::push_word, {i}).emit(uc::pop_global, {i * 2, 2});
    a.emit(uc::push_word, {5}).emit(uc::pop_result).emit(uc::push_result).emit(uc::ret);
    Vm vm(a);
    for (auto _ : state) {
        benchmark::DoNotOptimize(vm.machine.spawn(0, 1, 7, {}));
        vm.kernel.delete_terminated();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items = spawns");
}
BENCHMARK(BM_Spawn);

// Intrinsic calls in a loop: the call and the jump back.
void BM_IntrinsicCall(benchmark::State& state) {
    sample::UsecodeAssembler a;
    a.function(1).emit(uc::push_word, {3}).label("top").emit(uc::call_intrinsic, {2, 10}).emit_jump(uc::jump, "top");
    Vm vm(a);
    std::uint32_t calls = 0;
    vm.machine.set_intrinsic(10, [&calls](UCMachine&, UCProcess&, ByteSpan args) { return ++calls + args[0]; });
    if (vm.machine.spawn(0, 1, 0, {}) == 0) state.SkipWithError("the loop ended");
    calls = 0;
    for (auto _ : state) vm.kernel.run_frame();
    state.SetItemsProcessed(calls);
    state.SetLabel("items = intrinsic calls");
}
BENCHMARK(BM_IntrinsicCall);

// Scripts that start endless loops for ever (the sample's LOOPS fixture), as a mod's hostile script
// file may: each frame's script work is bounded, so frames take no longer as the loops pile up.
// Counters: the milliseconds of the first and of the last 100 frames, instructions per frame and
// the scripts at the end.
void BM_PilingEndlessLoops(benchmark::State& state) {
    constexpr std::uint16_t chest_class = 4, view_event = 4;
    constexpr std::size_t compared_frames = 100;
    Kernel kernel;
    const UsecodeClasses classes(FlexArchive(sample::endless_loops_archive(), "LOOPS"));
    UCMachine machine(kernel, classes);
    if (machine.spawn(chest_class, view_event, 0, {}) == 0) state.SkipWithError("the loops ended");
    const std::uint64_t before = machine.executed;
    std::vector<double> frame_ms;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        kernel.run_frame();
        frame_ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    if (frame_ms.size() < 2 * compared_frames) return;
    const auto total = [](auto first, auto last) { return std::accumulate(first, last, 0.0); };
    state.counters["first_100_ms"] = total(frame_ms.begin(), frame_ms.begin() + compared_frames);
    state.counters["last_100_ms"] = total(frame_ms.end() - compared_frames, frame_ms.end());
    state.counters["instructions_per_frame"] =
        static_cast<double>(machine.executed - before) / static_cast<double>(frame_ms.size());
    state.counters["scripts"] = static_cast<double>(kernel.live_count());
}
BENCHMARK(BM_PilingEndlessLoops)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
