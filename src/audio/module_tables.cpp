/*
 * Holds the module player's fixed lookup tables and its integer conversions. These cover the note
 * periods (built once on first use), the finetune speeds, the vibrato depths, tempo-to-tick rates
 * and the 16.16 sample step for a period at an output rate. Index arguments are masked, so any
 * value reads inside its table.
 */
#include "audio/module_tables.h"

#include "audio/mixer_voice.h"

namespace halvrost::module_tables {

namespace {

constexpr std::array<std::uint32_t, 12> octave_base = {1712, 1616, 1524, 1440, 1356, 1280,
                                                       1208, 1140, 1076, 1016, 960,  907};
constexpr std::uint32_t period_scale = 133808;
constexpr std::array<std::uint32_t, 16> finetune_speeds = {8363, 8413, 8463, 8529, 8581, 8651, 8723, 8757,
                                                           7895, 7941, 7985, 8046, 8107, 8169, 8232, 8280};
constexpr std::array<std::uint32_t, 32> vibrato_table = {0,   25,  50,  74,  98,  120, 142, 162, 180, 197, 212,
                                                         225, 236, 244, 250, 254, 255, 254, 250, 244, 236, 225,
                                                         212, 197, 180, 162, 142, 120, 98,  74,  50,  25};
constexpr std::uint64_t clock_rate = 14318184;
constexpr int ticks_per_beat = 24;
constexpr int seconds_per_minute = 60;
constexpr int tempo_ratio_256ths = 102;  // 24 / 60 x 256, rounded up

std::array<std::uint32_t, note_count> build_period_table() {
    std::array<std::uint32_t, note_count> table{};
    // Each octave halves the scaled base entry. Note 0 is 1712 x 133808 = 229079296, and note 12
    // is that shifted right once, 114539648. The largest product, 1712 x 133808, still fits 32
    // bits.
    for (int i = 0; i < note_count; ++i) table[i] = octave_base[i % 12] * period_scale >> (i / 12);
    return table;
}

}  // namespace

const std::array<std::uint32_t, note_count>& period_table() {
    // A function-local static, so the table is built on the first call only, and C++ makes that
    // initialisation happen once even across threads.
    static const std::array<std::uint32_t, note_count> table = build_period_table();
    return table;
}

std::uint32_t middle_c_speed(std::uint8_t finetune) { return finetune_speeds[finetune & 15]; }

std::uint32_t vibrato_depth(int index) { return vibrato_table[static_cast<std::size_t>(index & 31)]; }

// For example, tempo 125 gives 125 x 24 / 60 = 50 ticks per second, in int arithmetic.
int header_tempo_ticks(std::uint8_t tempo) { return tempo * ticks_per_beat / seconds_per_minute; }

// Parameter 125 gives 125 x 102 = 12750, and 12750 >> 8 = 49. That is one less than the header
// form's 50, because the fixed-point ratio truncates.
int effect_tempo_ticks(std::uint8_t parameter) { return (parameter * tempo_ratio_256ths) >> 8; }

std::uint32_t period_step(std::uint32_t period, int output_rate) {
    if (period == 0) return 0;
    // The division by the period is done first and truncates. Period 1712 at 44100 Hz gives
    // 14318184 / 1712 = 8363, then 8363 x 65536 / 44100 = 12428.
    return static_cast<std::uint32_t>(clock_rate / period * unit_step / static_cast<std::uint64_t>(output_rate));
}

}  // namespace halvrost::module_tables
