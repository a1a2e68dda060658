// Kernel frames, clock calls and process churn at the sizes a busy map reaches.
#include <benchmark/benchmark.h>

#include <memory>

#include "world/kernel/kernel.h"

namespace {

class TrivialProcess : public halvrost::Process {
public:
    void run() override { ++runs; }
    std::uint64_t runs = 0;
};

class TrivialTimed : public halvrost::TimedProcess {
public:
    explicit TrivialTimed(std::uint32_t hz) { set_frequency(hz); }
    bool runs_in_frames() const override { return false; }
    void run() override {}
    void run_timed(std::uint32_t, std::uint32_t, std::uint32_t) override { ++steps; }
    std::uint64_t steps = 0;
};

// Time per process per frame.
void BM_RunFrame(benchmark::State& state) {
    halvrost::Kernel kernel;
    for (std::int64_t i = 0; i < state.range(0); ++i) kernel.add_process(std::make_unique<TrivialProcess>());
    for (auto _ : state) kernel.run_frame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RunFrame)->Arg(100)->Arg(1'000)->Arg(10'000);

// One clock call of a frame's length over timed processes of mixed frequencies.
void BM_AdvanceClock(benchmark::State& state) {
    halvrost::Kernel kernel;
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        kernel.add_process(std::make_unique<TrivialTimed>(i % 2 ? 60 : 45));
    }
    for (auto _ : state) kernel.advance_clock(16'667);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AdvanceClock)->Arg(500);

// A process ends, is swept and a new one takes its pid, among a standing population.
void BM_ProcessChurn(benchmark::State& state) {
    halvrost::Kernel kernel;
    const auto population = static_cast<std::uint16_t>(state.range(0));
    for (std::uint16_t i = 0; i < population; ++i) kernel.add_process(std::make_unique<TrivialProcess>());
    std::uint16_t victim = 1;
    for (auto _ : state) {
        kernel.get_process(victim)->terminate(0);
        kernel.delete_terminated();
        benchmark::DoNotOptimize(kernel.add_process(std::make_unique<TrivialProcess>()));
        victim = static_cast<std::uint16_t>(victim * 7 % population + 1);
    }
}
BENCHMARK(BM_ProcessChurn)->Arg(100)->Arg(1'000)->Arg(10'000);

}  // namespace
