/*
 * Advances the loaded module tick by tick and drives its voices. When the tick count runs out, the
 * next row is read, taking the next order first once the row counter reaches the pattern's end.
 * Each channel's cell then goes through play_cell, and every tick, row ticks included, runs the
 * tick effects. Row effects steer the song through order_position_, row_counter_ and break_row_,
 * which next_order consumes.
 */
#include "audio/module_player.h"

#include "audio/module_tables.h"

namespace halvrost {

namespace {

constexpr std::uint8_t default_speed = 6;
constexpr int ticks_per_second_at_rest = 50;
constexpr std::uint8_t pattern_end = amf_layout::rows;
constexpr int instrument_numbers = 32;  // 1..31 name an instrument; higher numbers an empty one

}  // namespace

ModulePlayer::ModulePlayer(int output_rate)
    : output_rate_(output_rate), samples_per_tick_(output_rate / ticks_per_second_at_rest) {}

void ModulePlayer::take_tempo(std::uint8_t tempo) {
    if (const int t = module_tables::header_tempo_ticks(tempo); t != 0) samples_per_tick_ = output_rate_ / t;
}

void ModulePlayer::load(std::shared_ptr<const AmfModule> module) {
    playing_ = false;
    module_ = std::move(module);
    if (!module_) return;
    speed_ = module_->speed;
    take_tempo(module_->tempo);
    // A restart out of range becomes 255, which next_order checks against the order count like any
    // other restart.
    restart_position_ = module_->restart < module_->order_count ? module_->restart : no_restart;
}

void ModulePlayer::start() {
    for (MixerVoice& voice : voices_) voice.active = false;
    if (!module_) return;
    order_position_ = 0;
    // The tick counter starts at the speed and the row counter at the pattern end, so the speed-th
    // tick reads from order 0.
    speed_ = tick_counter_ = module_->speed;
    row_counter_ = pattern_end;
    take_tempo(module_->tempo);
    playing_ = true;
}

void ModulePlayer::stop() {
    playing_ = false;
    module_.reset();
    order_position_ = 0;
    speed_ = tick_counter_ = default_speed;
    row_counter_ = pattern_end;
    current_pattern_ = 0;
    break_row_ = 0;
    samples_per_tick_ = output_rate_ / ticks_per_second_at_rest;
    for (MixerVoice& voice : voices_) voice.active = false;
}

ModulePosition ModulePlayer::position() const {
    return {.order_position = order_position_, .pattern = current_pattern_, .row = cell_row_, .speed = speed_};
}

// Takes the next order into the current pattern; false when the song has ended.
bool ModulePlayer::next_order() {
    // Past the last order the restart takes over: with 10 orders and restart 2, order 2 plays and
    // the position becomes 3.
    int p = order_position_;
    if (p >= module_->order_count) {
        p = restart_position_;
        order_position_ = static_cast<std::uint8_t>(p);
        if (p >= module_->order_count) return false;
    }
    current_pattern_ = module_->orders[static_cast<std::size_t>(p)];
    row_counter_ = break_row_;
    cell_row_ = break_row_;
    break_row_ = 0;
    order_position_ = static_cast<std::uint8_t>(p + 1);
    return true;
}

void ModulePlayer::tick() {
    if (--tick_counter_ != 0) {
        for (int c = 0; c < voice_count; ++c) effects_tick(channels_[c], voices_[c]);
        return;
    }
    tick_counter_ = speed_;
    if (!module_) return;
    // With no module, or after the song ends, nothing is read, and each later row tick tries
    // again.
    if (row_counter_ >= pattern_end && !next_order()) return;
    ++row_counter_;
    // row_counter_ only decides when the pattern ends, which is why a position jump can end it.
    // cell_row_ picks the cells that are read.
    for (int c = 0; c < voice_count; ++c) play_cell(c, voices_[c], module_->cell(current_pattern_, cell_row_, c));
    ++cell_row_;
    for (int c = 0; c < voice_count; ++c) effects_tick(channels_[c], voices_[c]);
}

void ModulePlayer::select_instrument(ModuleChannel& channel, MixerVoice& voice, std::uint8_t number) {
    static const AmfInstrument empty;
    // Numbers 1..31 pick instruments[number - 1]; play_cell never passes 0.
    const AmfInstrument& instrument = number < instrument_numbers ? module_->instruments[number - 1u] : empty;
    voice.volume = instrument.volume;
    voice.data = instrument.samples.data();
    voice.data_length = instrument.samples.size();
    voice.end = instrument.length;
    // The whole 32-bit loop: instruments of 64 KiB and more loop where their header says.
    voice.loop_start = instrument.loop_start;
    voice.loop_length = instrument.loop_length;
    voice.active = true;
    channel.transpose = instrument.transpose;
    // The empty instrument gets speed 0, so trigger_note starts no notes on it.
    channel.middle_c_speed = &instrument == &empty ? 0 : module_tables::middle_c_speed(instrument.finetune);
}

// Starts the cell's note; false when there is none to start.
bool ModulePlayer::trigger_note(ModuleChannel& channel, MixerVoice& voice, AmfCell cell) {
    // The note index is transpose + note and is rejected outside the period table. The period is
    // the table entry divided by the middle C speed.
    const int k = channel.transpose + cell.note;
    if (cell.note == 0 || channel.middle_c_speed == 0 || k < 0 || k >= module_tables::note_count) return false;
    const auto period =
        static_cast<std::uint16_t>(module_tables::period_table()[static_cast<std::size_t>(k)] / channel.middle_c_speed);
    channel.target_period = period;
    // Tone portamento only sets the target, so the slide starts from the pitch and position
    // already playing.
    if (cell.effect != module_effect::tone_portamento) {
        channel.period = period;
        voice.position = 0;
        voice.step = step(period);
    }
    return true;
}

void ModulePlayer::play_cell(int channel_number, MixerVoice& voice, AmfCell cell) {
    if (!module_ || channel_number < 0 || channel_number >= voice_count) return;
    ModuleChannel& channel = channels_[static_cast<std::size_t>(channel_number)];
    // The word is stored before row_effect, which may replace it with remembered parameters.
    channel.effect_word = static_cast<std::uint16_t>(cell.effect << 8 | cell.parameter);
    if (cell.instrument != 0) select_instrument(channel, voice, cell.instrument);
    const bool note_triggered = trigger_note(channel, voice, cell);
    if (channel.effect_word != 0 && cell.effect <= module_effect::last) row_effect(channel, voice, cell, note_triggered);
}

std::uint32_t ModulePlayer::step(std::uint32_t period) const { return module_tables::period_step(period, output_rate_); }

}  // namespace halvrost
