#pragma once
// The game's one sound object: the sound archive, the mixer, the sound effects, the sounds of
// items and the music tracks, built together and destroyed in reverse order. It exists only when SOUND/SOUND.FLX was
// found. An audio device that pulls from mixer() must be closed before this object goes away.

#include <filesystem>
#include <memory>

#include "audio/channel_sound_manager.h"
#include "audio/mixer.h"
#include "audio/module_music_tracks.h"
#include "audio/slot_sound_sources.h"
#include "gamedata/sound_archive.h"
#include "world/sound_services.h"

namespace halvrost {

class GameAudio final : public Audio {
public:
    GameAudio(SoundArchive archive, std::filesystem::path music_folder);
    GameAudio(const GameAudio&) = delete;
    GameAudio& operator=(const GameAudio&) = delete;

    SlotSoundSources& sound_sources() override { return sound_sources_; }
    ChannelSoundManager* sound_manager() override { return &sound_manager_; }
    ModuleMusicTracks* music_tracks() override { return &music_tracks_; }
    Mixer& mixer() { return mixer_; }
    void set_effects_volume(std::int32_t volume) override { mixer_.set_effects_volume(volume); }
    void set_music_volume(std::int32_t volume) override { mixer_.set_music_volume(volume); }
    void set_filter(bool on) override { mixer_.set_filter(on); }
    const SoundArchive& archive() const { return archive_; }
    // Where the music modules are looked for.
    const std::filesystem::path& music_folder() const { return music_tracks_.folder(); }

private:
    SoundArchive archive_;  // owns every sample's bytes, which the mixer reads
    Mixer mixer_;
    ChannelSoundManager sound_manager_;
    SlotSoundSources sound_sources_;
    ModuleMusicTracks music_tracks_;
};

std::unique_ptr<GameAudio> make_audio(SoundArchive archive, std::filesystem::path music_folder);

}  // namespace halvrost
