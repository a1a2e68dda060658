#pragma once
// The game's one sound object: the sound archive, the mixer, the sound effects and the sounds of
// items, built together and destroyed in reverse order. It exists only when SOUND/SOUND.FLX was
// found. An audio device that pulls from mixer() must be closed before this object goes away.

#include <filesystem>
#include <memory>

#include "audio/channel_sound_manager.h"
#include "audio/mixer.h"
#include "audio/silent_sound_sources.h"
#include "gamedata/sound_archive.h"
#include "world/sound_services.h"

namespace halvrost {

class GameAudio final : public Audio {
public:
    GameAudio(SoundArchive archive, std::filesystem::path music_folder);
    GameAudio(const GameAudio&) = delete;
    GameAudio& operator=(const GameAudio&) = delete;

    SoundSources& sound_sources() override { return sound_sources_; }
    ChannelSoundManager* sound_manager() override { return &sound_manager_; }
    Mixer& mixer() { return mixer_; }
    const SoundArchive& archive() const { return archive_; }
    // Where the music modules are looked for.
    const std::filesystem::path& music_folder() const { return music_folder_; }

private:
    SoundArchive archive_;  // owns every sample's bytes, which the mixer reads
    Mixer mixer_;
    ChannelSoundManager sound_manager_;
    SilentSoundSources sound_sources_;
    std::filesystem::path music_folder_;
};

std::unique_ptr<GameAudio> make_audio(SoundArchive archive, std::filesystem::path music_folder);

}  // namespace halvrost
