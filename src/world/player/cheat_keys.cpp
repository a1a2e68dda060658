// The cheat sequence and the cheat keys of the World.

#include <array>
#include <cstdint>
#include <string>

#include "world/player/game_key_event.h"
#include "world/world.h"

namespace halvrost {
namespace {

// PC scan codes of the sequence, ended by a 0 entry.
constexpr std::array<std::uint8_t, 10> cheat_sequence{10, 11, 12, 13, 14, 15, 16, 19, 23, 0};

constexpr std::int32_t toggle_sound = 259;

// The track after `track` for the music key; the 1.23 edition wraps to track 1 and has no gap.
std::int32_t next_music_track(std::int32_t track, bool edition_123) {
    if (track == 18) return edition_123 ? 1 : 0;
    if (track == 16 && !edition_123) return 18;
    return track + 1;
}

}  // namespace

void World::cheat_code_key(const GameKeyEvent& event) {
    // Only the press itself: holding a key must not break or advance the sequence.
    if (event.down == 0 || event.repeat != 1) return;
    const std::size_t pos = static_cast<std::size_t>(cheats.pos);
    if (pos < cheat_sequence.size() && event.scan == cheat_sequence[pos])
        ++cheats.pos;
    else
        cheats.pos = event.scan == cheat_sequence[0] ? 1 : 0;
    if (cheat_sequence[static_cast<std::size_t>(cheats.pos)] != 0) return;

    cheats.pos = 0;
    cheats.code_entered = 1;
    cheats.enabled = cheats.enabled ? 0 : 1;
    cheats.active = cheats.enabled;
    if (audio)
        if (SoundManager* sounds = audio->sound_manager()) sounds->play(toggle_sound, 64, 255, 0);
    if (hooks.message) hooks.message(cheats.enabled ? "Cheats are now active." : "Cheats are now inactive.");
}

bool World::cheat_key(std::uint32_t code, bool edition_123) {
    const auto say = [this](const std::string& text) {
        if (hooks.message) hooks.message(text);
    };
    const auto flip = [](std::uint8_t& flag) {
        flag = flag ? 0 : 1;
        return flag != 0;
    };
    switch (code) {
    case 'H':
    case 'h':
        if (cheats.code_entered && cheats.enabled) say(flip(cheats.hack_mover) ? "HACK MOVER ON" : "HACK MOVER OFF");
        return true;
    case 'T':
    case 't':
        if (cheats.enabled) use_item(item_id::player);
        return true;
    case 'f':
        if (cheats.enabled) {
            player_busy = 0;
            flip(cheats.flag_f);
        }
        return true;
    case '~':
        if (cheats.enabled) say(flip(cheats.active) ? "CHEATS ON" : "CHEATS OFF");
        return true;
    case 0x400 + 0x10:  // Ctrl+Q
        if (cheats.enabled)
            say(flip(cheats.cd_transfer_display) ? "CD TRANSFER DISPLAY ACTIVE." : "CD TRANSFER DISPLAY INACTIVE.");
        return true;
    case 0x400 + 0x26: {  // Ctrl+L, at any time
        const Item* player = find_item(item_id::player);
        const auto coordinate = [](std::int32_t v) { return std::to_string(static_cast<std::uint32_t>(v)); };
        say("X: " + coordinate(player ? player->x : 0) + "\nY: " + coordinate(player ? player->y : 0) +
            "\nZ: " + coordinate(player ? player->z : 0));
        return true;
    }
    case 0x400 + 0x32:  // Ctrl+M, at any time
        if (MusicTracks* music = audio ? audio->music_tracks() : nullptr) {
            music->set_automatic_choice(false);
            music->play(next_music_track(music->current_track(), edition_123));
        }
        return true;
    default:
        return false;
    }
}

}  // namespace halvrost
