// The game program from its start to its first frame written as a picture, the way a player's
// command runs it (`<data> --new-game --frames 1 --png <file>`): the dynamic loader, the Game's
// construction on the sample data set, one frame and the PNG. Wall time per run; `child_cpu_ms` is
// the program's own processor time, which a busy machine inflates less.
#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <string>

#include "sample-data/sample_data.h"
#include "support/child_program.h"
#include "support/temp_dir.h"

namespace {

using namespace halvrost;

const testing::TempDir& folder() {
    static const testing::TempDir dir;
    static const bool written = [] {
        sample::write_sample_data(dir / "data");
        return true;
    }();
    (void)written;
    return dir;
}

double children_cpu_ms() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void ProgramStartToFirstFrame(benchmark::State& state) {
    const std::vector<std::string> argv{"halvrost-ashgrave",
                                        (folder() / "data").string(),
                                        "--new-game",
                                        "--frames",
                                        "1",
                                        "--png",
                                        (folder() / "first.png").string()};
    const double cpu_before = children_cpu_ms();
    for (auto _ : state) {
        const testing::ChildRun run = testing::run_child_program(HALVROST_GAME_PROGRAM, argv);
        if (run.exit_code != 0) {
            state.SkipWithError(("the program failed: " + run.err).c_str());
            break;
        }
    }
    state.counters["child_cpu_ms"] =
        benchmark::Counter(children_cpu_ms() - cpu_before, benchmark::Counter::kAvgIterations);
}
BENCHMARK(ProgramStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
