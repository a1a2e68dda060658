/*
 * Maps track numbers to module file names, reads the module and hands it to the mixer. flags_
 * records whether a module plays and whether the music is paused. Every play stops the current
 * module first. push_and_play, pop, stop_all and restore all end in play. A track with no name or
 * no readable module leaves track 0 and flags 0.
 */
#include "audio/module_music_tracks.h"

#include <memory>

#include "audio/amf_file.h"
#include "audio/mixer.h"
#include "audio/music_file.h"

namespace halvrost {

namespace {

constexpr std::int32_t last_one_digit_track = 9;  // m01..m09
constexpr std::int32_t last_numbered_track = 15;
constexpr std::int32_t variant_track = 16;
constexpr std::int32_t credits_track = 17;
constexpr std::int32_t menu_track = 18;
constexpr char last_variant = 'c';

}  // namespace

ModuleMusicTracks::ModuleMusicTracks(Mixer& mixer, std::filesystem::path folder)
    : mixer_(&mixer), folder_(std::move(folder)) {}

std::optional<std::string> ModuleMusicTracks::file_name(std::int32_t track) const {
    if (track >= 1 && track <= last_numbered_track)
        return std::string(track <= last_one_digit_track ? "m0" : "m").append(std::to_string(track));
    if (track == variant_track) return std::string("m16") + variant_;
    if (track == credits_track) return "cred";
    if (track == menu_track) return "menu";
    return std::nullopt;
}

void ModuleMusicTracks::play(std::int32_t track) {
    stop();
    // The variant moves on before the name is built, so the first track 16 is m16b, and m16a
    // follows m16c.
    if (track == variant_track) variant_ = variant_ == last_variant ? 'a' : static_cast<char>(variant_ + 1);
    const std::optional<std::string> name = file_name(track);
    // Track 0 has no name, which is how stop_all ends in silence.
    std::optional<AmfModule> module = name ? read_amf_file(find_music_file(folder_, *name)) : std::nullopt;
    if (!module) {
        current_track_ = 0;
        flags_ = 0;
        return;
    }
    // The new module must not sound before it is wholly in place.
    pause();
    mixer_->set_module(std::make_shared<const AmfModule>(std::move(*module)));
    flags_ |= music_flag::playing;
    current_track_ = track;
    resume();
}

void ModuleMusicTracks::stop() {
    if (!(flags_ & music_flag::playing)) return;
    flags_ = 0;
    mixer_->stop_module();
}

void ModuleMusicTracks::push_and_play(std::int32_t track) {
    // On a full stack the current track is dropped, and the new track still plays.
    if (current_track_ != 0 && depth_ < stack_size) stack_[static_cast<std::size_t>(depth_++)] = current_track_;
    play(track);
}

void ModuleMusicTracks::pop() {
    if (depth_ > 0) play(stack_[static_cast<std::size_t>(--depth_)]);
}

void ModuleMusicTracks::stop_all() {
    depth_ = 0;
    play(0);
}

void ModuleMusicTracks::pause() {
    if (flags_ & music_flag::paused) return;
    flags_ |= music_flag::paused;
    mixer_->set_music_paused(true);
}

void ModuleMusicTracks::resume() {
    if (!(flags_ & music_flag::paused)) return;
    mixer_->set_music_paused(false);
    flags_ &= ~music_flag::paused;
}

void ModuleMusicTracks::restore(std::int32_t track, std::uint32_t flags) {
    // The saved flags go in first so that play's stop reaches the mixer only if they had the
    // playing bit.
    current_track_ = track;
    flags_ = flags;
    play(track);
}

}  // namespace halvrost
