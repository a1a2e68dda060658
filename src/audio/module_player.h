#pragma once
// Plays one music module as a tracker does: rows of 8 channels advanced every `speed` ticks, with
// per-tick effects, driving 8 mixer voices. One tick is one mix block of samples_per_tick() output
// samples (441 at the default tempo for 22050 Hz). The mixer calls every operation with its lock
// held.

#include <array>
#include <cstdint>
#include <memory>

#include "audio/amf_module.h"
#include "audio/mixer_voice.h"

namespace halvrost {

// Effect numbers of a cell.
namespace module_effect {
constexpr std::uint8_t arpeggio = 0;
constexpr std::uint8_t portamento_up = 1;
constexpr std::uint8_t portamento_down = 2;
constexpr std::uint8_t tone_portamento = 3;
constexpr std::uint8_t vibrato = 4;
constexpr std::uint8_t tone_portamento_slide = 5;
constexpr std::uint8_t vibrato_slide = 6;
constexpr std::uint8_t sample_offset = 9;
constexpr std::uint8_t volume_slide = 10;
constexpr std::uint8_t position_jump = 11;
constexpr std::uint8_t set_volume = 12;
constexpr std::uint8_t pattern_break = 13;
constexpr std::uint8_t extended = 14;  // the parameter's high nibble picks the sub-effect
constexpr std::uint8_t set_speed = 15;
constexpr std::uint8_t retrigger = 27;
constexpr std::uint8_t last = 27;  // higher numbers do nothing
}  // namespace module_effect

// High nibbles of the extended effect's parameter.
namespace extended_effect {
constexpr std::uint8_t retrigger = 9;
constexpr std::uint8_t fine_volume_up = 10;
constexpr std::uint8_t fine_volume_down = 11;
constexpr std::uint8_t note_cut = 12;
}  // namespace extended_effect

struct ModuleChannel {
    std::uint16_t period = 0;
    std::uint16_t effect_word = 0;  // effect x 256 + parameter of the current row
    int target_period = 0;          // goal of tone portamento
    std::uint8_t portamento_speed = 0;
    std::uint8_t vibrato_position = 0;
    std::uint8_t vibrato_parameter = 0;
    std::uint8_t last_sample_offset = 0;
    std::array<std::uint32_t, 3> arpeggio_steps{};
    int arpeggio_counter = 0;
    int transpose = 0;
    std::uint8_t counter = 0;  // countdown of note cut and retrigger
    std::uint8_t retrigger_interval = 0;
    std::uint32_t middle_c_speed = 0;  // 0: no instrument yet
};

// Where the song stands, for callers that show or test it.
struct ModulePosition {
    int order_position = 0;  // the next order to take
    int pattern = 0;
    int row = 0;  // the pattern row read next
    int speed = 0;
};

class ModulePlayer {
public:
    static constexpr int voice_count = amf_layout::channels;

    // Nothing loaded, not playing, speed 6, samples per tick = output_rate / 50. output_rate > 0.
    explicit ModulePlayer(int output_rate);

    // Replaces the module (releasing the previous one) and stops playing; takes its speed, tempo
    // and restart position (kept only below the order count).
    void load(std::shared_ptr<const AmfModule> module);
    // Silences the voices and, with a module, plays it from order 0.
    void start();
    // Stops, releases the module and silences the voices.
    void stop();
    // One tick: the next row when the tick counter runs out, then the channels' tick effects.
    void tick();
    // Applies one cell to the channel and its voice: instrument, note and the row's effect.
    void play_cell(int channel, MixerVoice& voice, AmfCell cell);

    bool playing() const { return playing_; }
    int samples_per_tick() const { return samples_per_tick_; }
    ModulePosition position() const;
    std::array<MixerVoice, voice_count>& voices() { return voices_; }
    const std::array<MixerVoice, voice_count>& voices() const { return voices_; }

private:
    void take_tempo(std::uint8_t tempo);
    bool next_order();
    void select_instrument(ModuleChannel& channel, MixerVoice& voice, std::uint8_t number);
    bool trigger_note(ModuleChannel& channel, MixerVoice& voice, AmfCell cell);
    void row_effect(ModuleChannel& channel, MixerVoice& voice, AmfCell cell, bool note_triggered);
    void set_arpeggio(ModuleChannel& channel, std::uint8_t parameter);
    void effects_tick(ModuleChannel& channel, MixerVoice& voice);
    void extended_tick(ModuleChannel& channel, MixerVoice& voice);
    void tone_portamento(ModuleChannel& channel, MixerVoice& voice, std::uint8_t speed);
    void vibrato(ModuleChannel& channel, MixerVoice& voice, std::uint8_t parameter);
    std::uint32_t step(std::uint32_t period) const;

    int output_rate_;
    std::shared_ptr<const AmfModule> module_;
    std::array<ModuleChannel, voice_count> channels_{};
    std::array<MixerVoice, voice_count> voices_{};
    bool playing_ = false;
    std::uint8_t order_position_ = 0;
    std::uint8_t speed_ = 6;
    std::uint8_t tick_counter_ = 6;
    std::uint8_t row_counter_ = 64;  // 64 or more: the next row starts the next order
    std::uint8_t break_row_ = 0;
    int current_pattern_ = 0;
    int cell_row_ = 0;
    int restart_position_ = no_restart;
    int samples_per_tick_;

    static constexpr int no_restart = 255;
};

}  // namespace halvrost
