// The random player, its walk checks and the watch on counts that only grow.
#include "support/soak_run.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>
#include <random>
#include <utility>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HALVROST_SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(HALVROST_SOAK_ASAN)
#define HALVROST_SOAK_ASAN 1
#endif
#ifdef HALVROST_SOAK_ASAN
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

#include "game/game.h"
#include "gamedata/bytes.h"
#include "gamedata/data_files.h"
#include "gamedata/flex_archive.h"
#include "gen/map_items.h"
#include "support/played_game.h"
#include "world/anim/actor_anim_process.h"
#include "world/kernel/kernel.h"
#include "world/npc_record.h"
#include "world/world.h"

namespace halvrost::testing {

namespace {

using Kind = PlayStep::Kind;

constexpr std::uint64_t ticks_per_second = 60;
// A player who stays put this long with the movement keys held is frozen.
constexpr std::uint64_t frozen_ticks = 10 * ticks_per_second;
// Ticks of random play between two walk checks, and between two samples of the counts (with a
// check of the World's invariants).
constexpr std::uint64_t walk_check_every = 4 * ticks_per_second;
constexpr std::uint64_t sample_every = ticks_per_second / 4;
// The counts are watched from this long after a game starts: its first shots, panes and leaks
// fill caches of several megabytes, once.
constexpr std::uint64_t warm_up = 30 * ticks_per_second;
// Farther than this from where the walk check began, in x, y or z, the player has moved.
constexpr std::int32_t moved_distance = 16;
// Closing screens and leaving the menu, a few times over, before a walk check waits for later.
constexpr int back_to_play_attempts = 8;
// The random player's own steps and the PlayStep bytes of any other step.
constexpr std::uint32_t max_ticks_step = 12;
constexpr std::size_t any_step_bytes = 5;

constexpr KeyStroke key(std::uint8_t scan, std::uint8_t ext = 0, std::uint8_t ascii = 0) {
    return {.ascii = ascii, .scan = scan, .ext = ext, .down = 1};
}
constexpr KeyStroke up = key(pc_scan::up, 1), down = key(pc_scan::down, 1), left = key(pc_scan::left, 1);
constexpr std::array<KeyStroke, 4> arrows{up, down, left, key(pc_scan::right, 1)};
// The walk check holds each arrow in turn: Up, Left until the player faces the next way, Up
// again, then Down, over and over, so that a wall ahead or behind stops none of it for long, and
// Up and Down try every way in a few rounds. A turn of its own length would miss ways: a quarter
// turn (what 12 frames of Left make in a plain stance) tries only the diagonals from a diagonal,
// and in the combat stance, where the arrows turn the aim a few degrees a key repeat, 12 frames
// turn nothing at all, the next Up's walk putting the aim back on the facing. A player wedged in
// a gap, facing a wall on either side, then never turned to walk along it.
struct Leg {
    KeyStroke key;
    std::uint64_t ticks;  // frames held; for a turn, the most
    bool turn = false;    // let go once the player faces another way than when the key went down
};
constexpr std::array<Leg, 4> walk_legs{{{up, 40}, {left, 2 * ticks_per_second, true}, {up, 40}, {down, 20}}};
constexpr KeyStroke shift = key(pc_scan::left_shift);
// The keys that start the avatar's actions: Space (draw and fire), Insert, Delete, Home, Page Up,
// Page Down and the keypad's 1 and 3.
constexpr std::array<KeyStroke, 8> action_keys{
    key(pc_scan::space, 0, ' '), key(0x52, 1),          key(0x53, 1), key(0x47, 1), key(0x49, 1), key(0x51, 1),
    key(pc_scan::keypad_1),      key(pc_scan::keypad_3)};
constexpr KeyStroke key_f4 = key(0x3E), key_f5 = key(0x3F), key_y = key(0x15, 0, 'y');
constexpr KeyStroke escape = key(pc_scan::escape, 0, 27);

// The bytes the program holds on its heap: AddressSanitizer's count under it, the C library's
// otherwise.
std::uint64_t heap_bytes() {
#ifdef HALVROST_SOAK_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

PlayStep press(KeyStroke stroke, bool down, std::uint16_t mods) {
    stroke.down = down ? 1 : 0;
    if (!down) stroke.ascii = 0;
    stroke.mods = mods;
    return {.kind = Kind::key, .stroke = stroke};
}
PlayStep tap(KeyStroke stroke) { return {.kind = Kind::tap, .stroke = stroke}; }
PlayStep ticks(std::uint32_t count) { return {.kind = Kind::ticks, .count = count}; }

// The steps in order; the World's invariants are checked at the samples of the counts and after
// each walk check, not after every step, which would take most of a short run.
void play(PlayedGame& played, std::initializer_list<PlayStep> steps) {
    for (const PlayStep& step : steps) played.apply(step);
}

bool player_alive(Game& game) {
    return game.world().find_item(item_id::player) != nullptr &&
           game.world().npc_u16(item_id::player, npc_field::hit_points) > 0;
}

// A player who holds the arrows and Shift for a while and lets go, taps the action keys, saves and
// loads, opens the menu, draws frames and takes any other step now and then.
class RandomPlayer {
public:
    RandomPlayer(PlayedGame& played, std::uint32_t seed) : played_(played), random_(seed) {}

    // Mostly moving: Up, the way forward, half the time an arrow changes; half the frames of
    // play come one at a time, so keys change a frame apart as often as a hand makes them.
    void step() {
        const std::uint32_t roll = below(100);
        if (roll < 35) {
            const std::uint32_t n = below(2) == 0 ? 0 : below(arrows.size());
            held_[n] = !held_[n];
            play(played_, {press(arrows[n], held_[n], mods())});
        } else if (roll < 43) {
            shift_held_ = !shift_held_;
            play(played_, {press(shift, shift_held_, mods())});
        } else if (roll < 73) {
            play(played_, {ticks(below(2) == 0 ? 1 : 1 + below(max_ticks_step))});
        } else if (roll < 83) {
            play(played_, {tap(action_keys[below(action_keys.size())])});
        } else if (roll < 85) {
            play(played_, {tap(key_f5), tap(key_y), ticks(2)});
        } else if (roll < 87) {
            play(played_, {tap(key_f4), tap(key_y), ticks(2)});
        } else if (roll < 88) {
            play(played_, {tap(escape), ticks(1), tap(escape)});
        } else if (roll < 91) {
            play(played_, {{.kind = Kind::draw}});
        } else {
            any_step();
        }
    }

    // Lets go of every key it holds.
    void let_go() {
        for (std::size_t n = 0; n < arrows.size(); ++n)
            if (std::exchange(held_[n], false)) play(played_, {press(arrows[n], false, mods())});
        if (std::exchange(shift_held_, false)) play(played_, {press(shift, false, 0)});
    }

private:
    std::uint32_t below(std::size_t n) {
        return std::uniform_int_distribution<std::uint32_t>(0, static_cast<std::uint32_t>(n - 1))(random_);
    }
    std::uint16_t mods() const { return shift_held_ ? key_mod::left_shift : 0; }

    // A step of the whole PlayStep vocabulary: mouse, controller, screens' scripts, any key.
    void any_step() {
        Bytes bytes(any_step_bytes);
        for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(below(256));
        std::size_t pos = 0;
        if (const auto step = read_play_step(bytes, pos)) played_.apply(*step);
    }

    PlayedGame& played_;
    std::mt19937 random_;
    std::array<bool, arrows.size()> held_{};
    bool shift_held_ = false;
};

// Messages and screens closed and the menu left, a few times over; false when the game is still
// not in play (a movie, the title menu).
bool back_to_play(PlayedGame& played) {
    Game& game = played.game();
    for (int attempt = 0; attempt < back_to_play_attempts && game.screen_up() && !game.quit_requested(); ++attempt) {
        if (game.message_box())
            game.close_message();
        else if (game.modal())
            game.close_modal();
        else if (game.title_menu())
            play(played, {tap(escape)});
        play(played, {ticks(1)});
    }
    return !game.screen_up() && !game.quit_requested();
}

struct Place {
    std::int32_t x = 0, y = 0, z = 0;
};

Place player_place(Game& game) {
    const Item* player = game.world().find_item(item_id::player);
    return player ? Place{player->x, player->y, player->z} : Place{};
}

bool moved(Place from, Place to) {
    return std::max({std::abs(to.x - from.x), std::abs(to.y - from.y), std::abs(to.z - from.z)}) > moved_distance;
}

// Where the player stands, its action and the actions of its animations, in pid order.
std::string frozen_finding(Game& game, Place at) {
    const World& world = game.world();
    std::string text = "the player did not move in 10 s with the arrows held, on map " + std::to_string(world.map) +
                       " at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " + std::to_string(at.z) +
                       "), action " + std::to_string(world.npc_u16(item_id::player, npc_field::action)) +
                       ", animations:";
    for (const auto& process : game.kernel().processes())
        if (const auto* anim = dynamic_cast<const ActorAnimProcess*>(process.get());
            anim && anim->item == item_id::player && !anim->terminated)
            text += " " + std::to_string(anim->action) + (anim->waits.empty() ? "" : " (waiting)");
    return text;
}

// The arrows of walk_legs held in turn, a frame of play at a time.
class WalkLegs {
public:
    explicit WalkLegs(PlayedGame& played) : played_(played) {}

    // One frame, the next leg's arrow pressed first when the one held is over.
    void tick() {
        if (!leg_ || over()) {
            const KeyStroke held = held_key();
            leg_ = &walk_legs[next_++ % walk_legs.size()];
            facing_ = facing();
            play(played_, {press(held, false, 0), press(leg_->key, true, 0), ticks(1)});
            elapsed_ = 1;
        } else {
            play(played_, {ticks(1)});
            ++elapsed_;
        }
    }
    void let_go() { play(played_, {press(held_key(), false, 0)}); }

private:
    // Up before the first leg as well: every leg begins by letting go of the arrow before it.
    KeyStroke held_key() const { return leg_ ? leg_->key : up; }
    std::uint8_t facing() const { return played_.game().world().npc_direction(item_id::player); }
    bool over() const { return elapsed_ >= leg_->ticks || (leg_->turn && facing() != facing_); }

    PlayedGame& played_;
    const Leg* leg_ = nullptr;   // the leg held
    std::size_t next_ = 0;       // the next leg's index in walk_legs, modulo its size
    std::uint64_t elapsed_ = 0;  // frames since its arrow went down
    std::uint8_t facing_ = 0;    // the player's facing then
};

// Counts sampled through one game; they must not only grow. Each series is cut into quarters: the
// least value of every quarter above the one before, by more than the series' margin in all, is
// growth without an end.
class GrowthWatch {
public:
    void sample(Game& game) {
        series_[0].values.push_back(game.world().items.size());
        series_[1].values.push_back(game.kernel().live_count());
        series_[2].values.push_back(heap_bytes());
    }
    void clear() {
        for (Series& series : series_) series.values.clear();
    }
    std::string finding() const {
        for (const Series& series : series_)
            if (std::string grown = growth(series); !grown.empty()) return grown;
        return {};
    }

private:
    static constexpr std::size_t quarters = 4;
    struct Series {
        const char* name;
        std::uint64_t margin;
        std::vector<std::uint64_t> values;
    };

    static std::string growth(const Series& series) {
        const std::size_t length = series.values.size() / quarters;
        if (length == 0) return {};
        std::array<std::uint64_t, quarters> least{};
        for (std::size_t q = 0; q < quarters; ++q) {
            const auto first = series.values.begin() + static_cast<std::ptrdiff_t>(q * length);
            least[q] = *std::min_element(first, first + static_cast<std::ptrdiff_t>(length));
            if (q > 0 && least[q] <= least[q - 1]) return {};
        }
        if (least.back() - least.front() <= series.margin) return {};
        std::string text = std::string(series.name) + " only grew, the least of each quarter of the game:";
        for (const std::uint64_t value : least) text += " " + std::to_string(value);
        return text;
    }

    std::array<Series, 3> series_{{{"items", 256, {}}, {"processes", 128, {}}, {"heap bytes", 64u << 20, {}}}};
};

// A fresh start of the case's game at its frameskip; false when a procedural run did not start.
bool start(PlayedGame& played, const SoakCase& soak) {
    switch (soak.start) {
    case SoakStart::new_game: played.restart(soak.map); break;
    case SoakStart::procedural:
        if (!played.restart_procedural()) return false;
        break;
    case SoakStart::editor_level: played.restart_editor_level(); break;
    }
    played.game().settings().frameskip = soak.frameskip;
    played.game().settings_changed();
    return true;
}

constexpr std::array<SoakFolder, 10> folders{{
    {.name = main_sample_folder},
    {.name = "complete"},
    {.name = "no-config"},
    {.name = "no-sound"},
    {.name = "no-windows"},
    {.name = "effects"},
    {.name = "vastmark", .start = SoakStart::procedural},
    {.name = "vastmark"},
    {.name = generator_kit_folder},
    {.name = generator_kit_folder, .start = SoakStart::editor_level},
}};

// The random player's steps with what falls due between them: a new game after quitting or
// dying, a sample of the counts, a walk check.
class SoakRun {
public:
    SoakRun(PlayedGame& played, const SoakCase& soak)
        : played_(played), soak_(soak), player_(played, soak.seed), first_(played.ticks()) {}

    std::string run() {
        while (played_.ticks() - first_ < soak_.ticks)
            if (std::string finding = step(); !finding.empty()) return at() + finding;
        if (std::string grown = growth_.finding(); !grown.empty()) return at() + grown;
        // Every run ends with a walk check, however short.
        if (std::string finding = player_alive(played_.game()) ? walk() : std::string(); !finding.empty())
            return at() + finding;
        if (std::string broken = played_.check(); !broken.empty()) return at() + broken;
        return {};
    }

private:
    // The walk check, the random player's keys let go first.
    std::string walk() {
        player_.let_go();
        return walk_check(played_);
    }

    std::string at() const { return describe(soak_) + ", frame " + std::to_string(played_.ticks() - first_) + ": "; }

    std::string step() {
        player_.step();
        Game& game = played_.game();
        if (game.quit_requested() || game.restart_requested()) return restart();
        if (played_.ticks() >= next_second_) {
            if (soak_.each_second) soak_.each_second(game);
            next_second_ = played_.ticks() + ticks_per_second;
        }
        if (played_.ticks() >= next_sample_) {
            if (std::string broken = played_.check(); !broken.empty()) return broken;
            if (played_.ticks() >= watch_from_) growth_.sample(game);
            next_sample_ = played_.ticks() + sample_every;
        }
        return played_.ticks() >= next_check_ ? check() : std::string();
    }

    // A player who died, or a game that stays out of play (a movie, the title menu), goes on in a
    // new game, as a person would.
    std::string check() {
        std::string finding;
        if (player_alive(played_.game())) finding = walk();
        if (finding.empty()) finding = played_.check();
        next_check_ = played_.ticks() + walk_check_every;
        if (!finding.empty() || (player_alive(played_.game()) && !played_.game().screen_up())) return finding;
        return restart();
    }

    // A new game, its player holding no key; the counts of the one before must not have only
    // grown.
    std::string restart() {
        std::string grown = growth_.finding();
        player_.let_go();
        growth_.clear();
        start(played_, soak_);
        watch_from_ = played_.ticks() + warm_up;
        return grown;
    }

    PlayedGame& played_;
    const SoakCase& soak_;
    RandomPlayer player_;
    GrowthWatch growth_;
    const std::uint64_t first_;
    std::uint64_t next_check_ = first_ + walk_check_every;
    std::uint64_t next_sample_ = first_;
    std::uint64_t next_second_ = first_ + ticks_per_second;
    std::uint64_t watch_from_ = first_ + warm_up;
};

}  // namespace

std::span<const SoakFolder> soak_folders() { return folders; }

std::vector<std::int32_t> maps_with_arrivals(Game& game) {
    const FlexArchive maps = open_flex_archive(game.data_folder() / "STATIC" / "FIXED.DAT");
    const auto arrival = [&game](const editor::gen::MapItem& item) {
        return item.is_arrival_egg(static_cast<std::uint8_t>(game.world().shape_family(item.shape)));
    };
    std::vector<std::int32_t> numbers;
    for (std::size_t map = 0; map < maps.count(); ++map)
        if (std::ranges::any_of(editor::gen::parse_map_items(maps.entry(map)), arrival))
            numbers.push_back(static_cast<std::int32_t>(map));
    return numbers;
}

std::string walk_check(PlayedGame& played) {
    Game& game = played.game();
    played.let_go();
    if (!back_to_play(played) || !player_alive(game)) return {};
    // Walking, not running: with the "togglerun" setting a Shift press left running on.
    if (game.run_toggled()) play(played, {tap(shift)});
    const Place from = player_place(game);
    WalkLegs legs(played);
    for (std::uint64_t tick = 0; tick < frozen_ticks; ++tick) {
        legs.tick();
        if (game.screen_up() || game.quit_requested() || !player_alive(game) || moved(from, player_place(game))) {
            legs.let_go();
            return {};
        }
    }
    const std::string finding = frozen_finding(game, from);
    legs.let_go();
    return finding;
}

std::string describe(const SoakCase& soak) {
    const char* start = soak.start == SoakStart::procedural     ? ", procedural"
                        : soak.start == SoakStart::editor_level ? ", the editor's level"
                                                                : "";
    return "folder " + std::string(soak.folder) + start + ", map " + std::to_string(soak.map) + ", frameskip " +
           std::to_string(soak.frameskip) + ", seed " + std::to_string(soak.seed);
}

std::string soak_run(PlayedGame& played, const SoakCase& soak) {
    if (!start(played, soak)) return describe(soak) + ": the procedural run did not start";
    return SoakRun(played, soak).run();
}

}  // namespace halvrost::testing
