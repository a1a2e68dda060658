// Script machine speed: instruction dispatch, starting short scripts, and intrinsic calls.
#include <benchmark/benchmark.h>

#include "gamedata/flex_archive.h"
#include "sample-data/usecode_assembler.h"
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

}  // namespace
