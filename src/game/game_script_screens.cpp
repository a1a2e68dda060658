// The three screens that scripts open over the game: the computer terminal, the keypad and the
// shop, with the sounds, clips and random numbers the Game hands them.
#include <algorithm>
#include <limits>

#include "game/game.h"
#include "gamedata/file_io.h"
#include "gamedata/random.h"
#include "ui/computer_gump.h"
#include "ui/keypad_gump.h"
#include "ui/shop_gump.h"
#include "world/world.h"

namespace halvrost {

namespace {

// Every screen this file opens lays itself out within this size.
constexpr std::int32_t layer_width = 640;
constexpr std::int32_t layer_height = 480;
// The volume, value and group every screen sound is played with; a restart in computer_sound
// passes the first two again.
constexpr std::int32_t screen_sound_volume = 64;
constexpr std::int32_t screen_sound_value = 255;
constexpr std::int32_t screen_sound_group = 0;
// The list a cheating player is offered.
constexpr std::int32_t cheat_shop_list = 0;

}  // namespace

// Without audio the call plays nothing.
void Game::screen_sound(int sound) {
    if (audio_) audio_->sound_manager()->play(sound, screen_sound_volume, screen_sound_value, screen_sound_group);
}

// A sound still going, with a handle of zero or more, is restarted on that handle instead of being
// played a second time.
void Game::computer_sound(int sound) {
    if (!audio_) return;
    SoundManager& sounds = *audio_->sound_manager();
    const std::int32_t handle = sounds.handle_of(sound);
    if (handle < 0) sounds.play(sound, screen_sound_volume, screen_sound_value, screen_sound_group);
    else sounds.restart(handle, sound, screen_sound_volume, screen_sound_value);
}

// Draws from the world's random state, so shop results follow it. An n of zero or less gives 0
// without a draw; a larger n is clamped to 65,535, so n = 100,000 calls random_mod with 65,535.
std::int32_t Game::random_below(std::int32_t n) {
    if (n <= 0) return 0;
    const auto limit = static_cast<std::uint16_t>(std::min<std::int32_t>(n, std::numeric_limits<std::uint16_t>::max()));
    return random_mod(world_->random_state, limit);
}

void Game::read_computer(std::string text) {
    screen_opened();
    // The terminal is read, not clicked: no pointer over its text.
    mouse_pointer_.visible = false;
    // Terminal sounds go through computer_sound. On close, the queued keys are dropped and the
    // screen state is restored.
    show_modal(std::make_unique<ComputerGump>(gump_cache_, fonts_, std::move(text),
                                              [this](int sound) { computer_sound(sound); }, layer_width, layer_height),
               [this](ModalGump&) {
                   key_input_.clear();
                   screen_closed();
               });
}

void Game::show_keypad(std::uint16_t pid, std::uint16_t code) {
    screen_opened();
    // The code is narrowed to a signed 16-bit value for the gump, so 40,000 becomes negative. The
    // close function carries pid and code to keypad_closed along with the finished keypad.
    show_modal(std::make_unique<KeypadGump>(gump_cache_, static_cast<std::int16_t>(code),
                                            [this](int sound) { screen_sound(sound); }, layer_width, layer_height),
               [this, pid, code](ModalGump& keypad) { keypad_closed(pid, code, keypad); });
}

void Game::show_shop(std::int32_t value) {
    // Refused while any menu, screen, message or movie is up, and nothing changes then.
    if (screen_up()) return;
    Bytes stuff;
    try {
        // Read before screen_opened, so a FileError still opens the shop; any other exception
        // leaves before the screen state changes.
        stuff = read_whole_file(paths_.find("STATIC/STUFF.DAT"));
    } catch (const FileError&) {
        // No price lists: the shop shows empty lists.
    }
    screen_opened();
    // With cheats on, the asked list is replaced by cheat_shop_list. Visits are recorded in
    // shop_visited_, which outlives each shop, and clips play unless noshop is set.
    ShopOpening opening{.stuff = std::move(stuff),
                        .list = world_->cheats.enabled ? cheat_shop_list : value,
                        .visited = &shop_visited_,
                        .clips = !settings_.noshop};
    // The shop's sounds, clips and random draws come back through the Game, so its draws advance
    // the world's random state.
    ShopServices services{.sound = [this](int sound) { screen_sound(sound); },
                          .clip = [this](const std::string& name) { play_shop_clip(name); },
                          .random = [this](std::int32_t n) { return random_below(n); }};
    show_modal(std::make_unique<ShopGump>(*world_, gump_cache_, fonts_, std::move(opening), std::move(services),
                                          layer_width, layer_height),
               [this](ModalGump&) { screen_closed(); });
}

}  // namespace halvrost
