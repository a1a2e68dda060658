// The module player's effects: what a cell's effect does on its row, and on every tick after.
#include <algorithm>

#include "audio/module_player.h"
#include "audio/module_tables.h"

namespace halvrost {

namespace {

namespace me = module_effect;
namespace ee = extended_effect;

// Effect 14 with parameter 0xFF: high nibble 15 matches no extended case, so the word does nothing
// on later ticks.
constexpr std::uint16_t once_per_row = 0x0EFF;  // an extended word that does nothing on later ticks
constexpr std::uint8_t pattern_end = amf_layout::rows;
// Offset parameter 0x10 starts the sample at byte 4096.
constexpr int sample_offset_unit = 256;
constexpr std::uint8_t min_speed_tempo = 32;  // set-speed parameters from here on set the tempo

std::uint8_t high(std::uint8_t parameter) { return parameter >> 4; }
std::uint8_t low(std::uint8_t parameter) { return parameter & 15; }

// Both nibbles act, the low one (down) first.
void volume_slide(MixerVoice& voice, std::uint8_t parameter) {
    // Volume 40 with parameter 0x23: 40 - 3 = 37, then 37 + 2 = 39.
    const int lowered = std::max(voice.volume - low(parameter), 0);
    voice.volume = std::min(lowered + high(parameter), max_volume);
}

// Counts down to the next restart of the sample, then starts the count again.
void retrigger_tick(ModuleChannel& channel, MixerVoice& voice) {
    // With interval 3 the counter goes 2, 1, 0, and the third tick restarts the sample. With
    // interval 0 every tick restarts it.
    if (channel.counter != 0 && --channel.counter != 0) return;
    voice.position = 0;
    channel.counter = channel.retrigger_interval;
}

}  // namespace

// Finds the note whose period table entry is the first at or below the period scaled back by the
// middle C speed. It then keeps the steps of that note and of the two notes the nibbles raise it
// by.
void ModulePlayer::set_arpeggio(ModuleChannel& channel, std::uint8_t parameter) {
    channel.arpeggio_counter = 0;
    if (channel.middle_c_speed == 0) {
        channel.arpeggio_steps = {};
        return;
    }
    const auto& table = module_tables::period_table();
    const std::uint32_t x = channel.middle_c_speed * channel.period;
    const auto found = std::find_if(table.begin(), table.end(), [x](std::uint32_t p) { return p <= x; });
    const int i = std::min<int>(static_cast<int>(found - table.begin()), module_tables::note_count - 1);
    const int offsets[3] = {0, high(parameter), low(parameter)};
    for (int k = 0; k < 3; ++k) {
        const int index = std::min(i + offsets[k], module_tables::note_count - 1);
        channel.arpeggio_steps[static_cast<std::size_t>(k)] =
            step(table[static_cast<std::size_t>(index)] / channel.middle_c_speed);
    }
}

// Runs on the row's first tick, after the instrument and note. Some cases rewrite effect_word so
// that later ticks use a remembered parameter.
void ModulePlayer::row_effect(ModuleChannel& channel, MixerVoice& voice, AmfCell cell, bool note_triggered) {
    std::uint8_t p = cell.parameter;
    switch (cell.effect) {
    case me::arpeggio: set_arpeggio(channel, p); break;
    case me::tone_portamento:
        if (p == 0) p = channel.portamento_speed;
        channel.portamento_speed = p;
        channel.effect_word = static_cast<std::uint16_t>(me::tone_portamento << 8 | p);
        break;
    case me::vibrato: {
        // A zero nibble keeps the previous vibrato's nibble: 0x04 after 0x83 gives 0x84.
        const std::uint8_t hi = high(p) != 0 ? high(p) : high(channel.vibrato_parameter);
        const std::uint8_t lo = low(p) != 0 ? low(p) : low(channel.vibrato_parameter);
        channel.vibrato_parameter = static_cast<std::uint8_t>(hi << 4 | lo);
        channel.effect_word = static_cast<std::uint16_t>(me::vibrato << 8 | channel.vibrato_parameter);
        if (note_triggered) channel.vibrato_position = 0;
        break;
    }
    case me::sample_offset: {
        if (p == 0) p = channel.last_sample_offset;
        channel.last_sample_offset = p;
        const std::uint32_t offset = std::uint32_t{p} * sample_offset_unit;
        // Parameter 0x20 gives 8192. With end 5000 the position is 4999, the last sample, and with
        // end 0 it is 0.
        voice.position = offset < voice.end ? offset : std::max(voice.end, 1u) - 1;
        break;
    }
    case me::position_jump:
        order_position_ = p;
        row_counter_ = pattern_end;
        break;
    case me::set_volume: voice.volume = std::min<int>(p, max_volume); break;
    case me::pattern_break: {
        row_counter_ = pattern_end;
        // A row past the pattern's end would read the next pattern's cells: start at its top.
        const int row = high(p) * 10 + low(p);
        // The parameter is read as two decimal digits: 0x12 is row 12, and 0x70 (row 70) falls
        // back to row 0.
        break_row_ = static_cast<std::uint8_t>(row < pattern_end ? row : 0);
        break;
    }
    case me::extended:
        if (high(p) == ee::note_cut) channel.counter = low(p);
        if (high(p) == ee::retrigger) channel.retrigger_interval = channel.counter = low(p);
        break;
    case me::set_speed:
        if (p == 0) break;
        // Setting the tick counter as well makes the new speed apply to the current row.
        if (p < min_speed_tempo) speed_ = tick_counter_ = p;
        else samples_per_tick_ = output_rate_ / module_tables::effect_tempo_ticks(p);
        break;
    case me::retrigger:
        if (p == 0) channel.counter = channel.retrigger_interval;
        else channel.retrigger_interval = channel.counter = low(p);
        break;
    default: break;
    }
}

// Runs on every tick, the row tick included. A plain cell (effect 0, parameter 0) gives word 0 and
// is skipped.
void ModulePlayer::effects_tick(ModuleChannel& channel, MixerVoice& voice) {
    const std::uint16_t word = channel.effect_word;
    const auto effect = static_cast<std::uint8_t>(word >> 8);
    const auto p = static_cast<std::uint8_t>(word & 0xFF);
    if (word == 0 || effect > me::last) return;
    switch (effect) {
    case me::arpeggio:
        voice.step = channel.arpeggio_steps[static_cast<std::size_t>(channel.arpeggio_counter)];
        channel.arpeggio_counter = (channel.arpeggio_counter + 1) % 3;
        break;
    case me::portamento_up: {
        // Period 428 with parameter 8 becomes 396, and it never goes below the table's minimum.
        const int period = static_cast<std::int16_t>(channel.period - 4 * p);
        channel.period = static_cast<std::uint16_t>(std::max<int>(period, module_tables::min_period));
        voice.step = step(channel.period);
        break;
    }
    case me::portamento_down:
        channel.period = static_cast<std::uint16_t>(channel.period + 4 * p);
        voice.step = step(channel.period);
        break;
    case me::tone_portamento: tone_portamento(channel, voice, p); break;
    case me::vibrato: vibrato(channel, voice, p); break;
    // Effects 5 and 6 slide the volume, then continue the portamento or vibrato kept from earlier
    // rows.
    case me::tone_portamento_slide:
        volume_slide(voice, p);
        tone_portamento(channel, voice, channel.portamento_speed);
        break;
    case me::vibrato_slide:
        volume_slide(voice, p);
        vibrato(channel, voice, channel.vibrato_parameter);
        break;
    case me::volume_slide: volume_slide(voice, p); break;
    case me::extended: extended_tick(channel, voice); break;
    case me::retrigger: retrigger_tick(channel, voice); break;
    default: break;
    }
}

// Fine volume acts on the row tick only, then leaves a word that does nothing.
void ModulePlayer::extended_tick(ModuleChannel& channel, MixerVoice& voice) {
    const auto p = static_cast<std::uint8_t>(channel.effect_word & 0xFF);
    switch (high(p)) {
    case ee::retrigger: retrigger_tick(channel, voice); break;
    case ee::fine_volume_up:
        voice.volume = std::min(voice.volume + low(p), max_volume);
        channel.effect_word = once_per_row;
        break;
    case ee::fine_volume_down:
        voice.volume = std::max(voice.volume - low(p), 0);
        channel.effect_word = once_per_row;
        break;
    case ee::note_cut:
        // ECx cuts on tick x of the row, its first tick counting as 0.
        if (channel.counter != 0) {
            // For EC2 the row tick takes the counter to 1 and tick 1 takes it to 0. Tick 2 and
            // every later tick of the row silence the voice.
            --channel.counter;
            break;
        }
        voice.volume = 0;
        break;
    default: break;
    }
}

// Period 400, target 380, speed 3: the period goes to 388, then 380, then stays.
void ModulePlayer::tone_portamento(ModuleChannel& channel, MixerVoice& voice, std::uint8_t speed) {
    int period = channel.period;
    const int target = channel.target_period;
    if (period == target) return;
    const int d = static_cast<std::int16_t>(4 * speed);
    if (period > target) period = std::max(period - d, target);
    else period = std::min(period + d, target);
    channel.period = static_cast<std::uint16_t>(period);
    voice.step = step(channel.period);
}

void ModulePlayer::vibrato(ModuleChannel& channel, MixerVoice& voice, std::uint8_t parameter) {
    // The position wraps at 256. Its top six bits pick one of 64 depths, scaled by the depth
    // nibble and divided by 128.
    channel.vibrato_position = static_cast<std::uint8_t>(channel.vibrato_position + high(parameter) * 4);
    int delta = static_cast<int>(module_tables::vibrato_depth(channel.vibrato_position >> 2) * low(parameter)) >> 7;
    if (channel.vibrato_position & 0x80) delta = -delta;
    // Only the step is offset: channel.period stays, so the vibrato never drifts the pitch.
    const int q = std::clamp<int>(channel.period + delta, module_tables::min_period, module_tables::max_period);
    voice.step = step(static_cast<std::uint32_t>(q));
}

}  // namespace halvrost
