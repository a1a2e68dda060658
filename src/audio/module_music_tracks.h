#pragma once
// The game's music tracks played as modules on the mixer: track numbers to file names (1..15
// m01..m15, 16 m16a/b/c in turn, 17 cred, 18 menu, each + ".amf", found whatever its case), a
// stack of up to 4 interrupted tracks that menus and movies push and pop, and the pause around
// movies. A missing or malformed module leaves the music silent with current track 0 and reports
// nothing; file system failures other than a missing folder are raised. Game thread only.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "world/sound_services.h"

namespace halvrost {

class Mixer;

namespace music_flag {
inline constexpr std::uint32_t playing = 0x1;  // a module plays
inline constexpr std::uint32_t paused = 0x8;
}  // namespace music_flag

class ModuleMusicTracks final : public MusicTracks {
public:
    static constexpr int stack_size = 4;

    // The mixer must outlive this.
    ModuleMusicTracks(Mixer& mixer, std::filesystem::path folder);

    // Track 16 first moves its variant on: m16b, m16c, m16a, m16b, ...
    void play(std::int32_t track) override;
    void stop() override;
    std::int32_t current_track() const override { return current_track_; }
    bool automatic_choice() const override { return automatic_choice_; }
    void set_automatic_choice(bool automatic) override { automatic_choice_ = automatic; }

    // Pushes the current track (none when there is none or the stack is full), then plays.
    void push_and_play(std::int32_t track);
    // Plays the track on top of the stack from its start; nothing on an empty stack.
    void pop();
    // Empties the stack and falls silent.
    void stop_all();
    void pause();
    void resume();
    // Plays a saved track afresh; its saved flags only decide whether a module is stopped first.
    void restore(std::int32_t track, std::uint32_t flags);

    // music_flag bits, as a saved game keeps them.
    std::uint32_t flags() const { return flags_; }
    // The file name without ".amf" for the track at the current variant; none for 0 and unknown
    // numbers.
    std::optional<std::string> file_name(std::int32_t track) const;
    const std::filesystem::path& folder() const { return folder_; }

private:
    Mixer* mixer_;
    std::filesystem::path folder_;
    char variant_ = 'a';
    std::int32_t current_track_ = 0;
    std::uint32_t flags_ = 0;
    std::array<std::int32_t, stack_size> stack_{};
    int depth_ = 0;
    bool automatic_choice_ = true;
};

}  // namespace halvrost
