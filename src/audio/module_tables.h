#pragma once
// The module player's fixed tables and its period arithmetic. Periods are 16 times the classic
// tracker periods: note 48 at middle-C speed 8363 gives period 1712, which plays its sample at
// 14318184 / 1712 = 8363 samples per second.

#include <array>
#include <cstdint>

namespace halvrost::module_tables {

constexpr int note_count = 96;
constexpr std::uint32_t min_period = 113;    // the top of portamento up and of vibrato
constexpr std::uint32_t max_period = 27392;  // the bottom of vibrato

// period_table[i] = base[i mod 12] x 133808 >> (i div 12); a note's period is its entry divided
// by the instrument's middle-C speed.
const std::array<std::uint32_t, note_count>& period_table();

// The middle-C speed of an instrument's finetune (low 4 bits used).
std::uint32_t middle_c_speed(std::uint8_t finetune);

// round(255 x sin(pi x i / 32)) for the vibrato's 32 positions.
std::uint32_t vibrato_depth(int index);

// Ticks per second of a module's header tempo (tempo x 24 / 60) and of a set-speed effect's
// tempo parameter ((P x 102) >> 8, the same ratio in fixed point); 0 keeps the tick length.
int header_tempo_ticks(std::uint8_t tempo);
int effect_tempo_ticks(std::uint8_t parameter);

// The 16.16 step that plays period p at the output rate: (14318184 / p) x 65536 / rate, 0 for
// p 0. Computed in 64 bits (periods below 219 overflow 32); the result fits 32 bits for rates of
// 11025 Hz and up.
std::uint32_t period_step(std::uint32_t period, int output_rate);

}  // namespace halvrost::module_tables
