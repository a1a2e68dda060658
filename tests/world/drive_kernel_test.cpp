#include "world/kernel/drive_kernel.h"

#include <gtest/gtest.h>

#include <vector>

#include "test_processes.h"

namespace halvrost {
namespace {

using testing::add_scripted;
using testing::ScriptedProcess;

// Records the clock remainder each frame sees: boundary frames land on 0 plus the rounding of C.
std::vector<std::uint64_t>& watch_frames(Kernel& kernel) {
    auto& watcher = add_scripted(kernel);
    auto seen = std::make_shared<std::vector<std::uint64_t>>();
    watcher.on_run = [&kernel, seen](ScriptedProcess&) { seen->push_back(kernel.remainder()); };
    return *seen;
}

TEST(DriveKernel, ElapsedTimeBecomesBoundaryFramesAndARest) {
    struct Case {
        std::uint64_t elapsed_us;
        std::uint32_t ticks;
        std::vector<std::uint64_t> remainders;  // one per frame
    };
    const Case cases[] = {
        {0, 0, {0}},
        {5'000, 0, {300'000}},
        {16'667, 1, {20}},
        {33'333, 1, {999'980}},
        {33'334, 2, {20, 40}},
        {40'000, 2, {20, 400'000}},
        // The third boundary step is 16,666 µs: C is worked out again before each step.
        {100'000, 6, {20, 40, 0, 0}},
        // A stall longer than the clock's 32-bit argument gives the most it can take.
        {std::uint64_t{1} << 33, 3 + 257'698, {20, 40, 0, 37'700}},
    };
    for (const Case& c : cases) {
        Kernel kernel;
        const auto& remainders = watch_frames(kernel);
        const KernelDrive drive = drive_kernel(kernel, c.elapsed_us);
        EXPECT_EQ(drive.frames, c.remainders.size()) << c.elapsed_us;
        EXPECT_EQ(kernel.tick(), c.ticks) << c.elapsed_us;
        EXPECT_EQ(remainders, c.remainders) << c.elapsed_us;
        EXPECT_FALSE(drive.movie_started);
    }
}

TEST(DriveKernel, StopAfterABoundaryFrameEndsTheTick) {
    Kernel kernel;
    auto& opener = add_scripted(kernel);
    opener.on_run = [&](ScriptedProcess& self) { kernel.stop = self.runs == 2; };
    EXPECT_EQ(drive_kernel(kernel, 100'000).frames, 2u);
    EXPECT_EQ(kernel.tick(), 2u);
    // Set in the last frame it changes nothing: that frame was the last anyway.
    opener.on_run = [&](ScriptedProcess&) { kernel.stop = true; };
    EXPECT_EQ(drive_kernel(kernel, 5'000).frames, 1u);
}

TEST(DriveKernel, MovieStartingAfterAFrameEndsTheTick) {
    Kernel kernel;
    bool movie = false;
    auto& starter = add_scripted(kernel);
    starter.on_run = [&](ScriptedProcess& self) { movie = self.runs == 1; };
    const KernelDrive drive = drive_kernel(kernel, 100'000, [&] { return movie; });
    EXPECT_EQ(drive.frames, 1u);
    EXPECT_TRUE(drive.movie_started);

    movie = false;
    starter.on_run = [&](ScriptedProcess& self) { movie = self.runs == 2; };
    const KernelDrive last = drive_kernel(kernel, 5'000, [&] { return movie; });
    EXPECT_EQ(last.frames, 1u);
    EXPECT_TRUE(last.movie_started) << "reported after the last frame too";
}

}  // namespace
}  // namespace halvrost
