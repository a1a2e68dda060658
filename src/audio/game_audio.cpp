#include "audio/game_audio.h"

namespace halvrost {

GameAudio::GameAudio(SoundArchive archive, std::filesystem::path music_folder)
    : archive_(std::move(archive)), sound_manager_(archive_, mixer_), music_folder_(std::move(music_folder)) {}

std::unique_ptr<GameAudio> make_audio(SoundArchive archive, std::filesystem::path music_folder) {
    return std::make_unique<GameAudio>(std::move(archive), std::move(music_folder));
}

}  // namespace halvrost
