/*
 * Builds the game's audio object. Members are built in declaration order, so the archive and mixer
 * exist before the parts that keep references to them.
 */
#include "audio/game_audio.h"

namespace halvrost {

GameAudio::GameAudio(SoundArchive archive, std::filesystem::path music_folder)
    : archive_(std::move(archive)),
      sound_manager_(archive_, mixer_),
      sound_sources_(archive_, sound_manager_),
      music_tracks_(mixer_, std::move(music_folder)) {}

std::unique_ptr<GameAudio> make_audio(SoundArchive archive, std::filesystem::path music_folder) {
    return std::make_unique<GameAudio>(std::move(archive), std::move(music_folder));
}

}  // namespace halvrost
