#pragma once
// The processes of palette fades: a fader that moves a palette toward a target once per tick of
// its own frequency, holding a pause flag (the palette cycling's) while it runs, and a process
// that clears such a flag once a fade has ended.

#include <cstdint>

#include "gamedata/palette.h"
#include "world/kernel/process.h"
#include "world/palette_fade.h"

namespace halvrost {

class PaletteFaderProcess : public TimedProcess {
public:
    // `destination` and `pause_flag` (may be null) must outlive the process's run. A frequency
    // of 0 or less fades at once when the process starts.
    PaletteFaderProcess(Palette& destination, const Palette& target, std::int32_t frequency, std::int32_t steps,
                        std::int32_t step, std::uint8_t* pause_flag, bool release_always);

    void run() override {}
    void on_start() override;
    void on_terminate() override;
    bool runs_in_frames() const override { return false; }
    void run_timed(std::uint32_t elapsed_us, std::uint32_t cap, std::uint32_t period) override;

private:
    bool immediate() const { return fade_frequency_ <= 0; }

    Palette* destination_;
    Palette final_{};  // the target as 6-bit components would show it
    PaletteFade fade_;
    std::int32_t fade_frequency_;
    std::uint8_t* pause_flag_;
    bool release_always_;
    std::uint8_t pause_before_ = 1;
};

class FadeWaitProcess : public Process {
public:
    // `flag` must outlive the process.
    FadeWaitProcess(std::uint16_t fade_pid, std::uint8_t& flag) : fade_pid_(fade_pid), flag_(&flag) {}

    void on_start() override;
    void run() override;

private:
    std::uint16_t fade_pid_;
    std::uint8_t* flag_;
};

}  // namespace halvrost
