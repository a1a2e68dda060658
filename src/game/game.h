#pragma once
// The Game: the one object of the game shell. It reads the settings and the whole data set at
// construction, owns every archive, table, setting and effect, and builds and wires the kernel,
// the script machine and the World (reset_world). Lower layers reach it only through the hooks and
// intrinsics it installs, which capture `this`: the Game is neither copied nor moved.
//
// Construction failures: each reader's own exception ("cannot open " + path, "read past end of
// data", ...) passes out unchanged, and an unrecognised data set fails with "unrecognised game
// data in '" + data folder + "': supported versions are French 1.08, US 1.23, English 1.01 and
// German 1.07" before any World exists. The members built so far are destroyed in reverse order.

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "audio/game_audio.h"
#include "audio/movie/movie_keys.h"
#include "audio/movie/movie_player.h"
#include "lighting/lighting_gpu.h"
#include "game/launch_options.h"
#include "game/shell_processes.h"
#include "game/sound_step.h"
#include "gamedata/anim_dat.h"
#include "gamedata/bytes.h"
#include "gamedata/config.h"
#include "gamedata/data_paths.h"
#include "gamedata/flex_archive.h"
#include "gamedata/font.h"
#include "gamedata/npc_types.h"
#include "gamedata/palette.h"
#include "gamedata/surface8.h"
#include "gamedata/trig.h"
#include "gamedata/type_flags.h"
#include "gamedata/weapon_overlays.h"
#include "lighting/world_lighting.h"
#include "render/effects/barrel_leaks.h"
#include "render/effects/casings.h"
#include "render/effects/glass_debris.h"
#include "render/effects/impact_marks.h"
#include "render/effects/laser_sight.h"
#include "render/mouse_pointer.h"
#include "render/draw_item.h"
#include "render/pickup_list_view.h"
#include "render/shape_cache.h"
#include "render/status_bar.h"
#include "ui/credits_data.h"
#include "ui/help_pages.h"
#include "ui/main_menu.h"
#include "ui/message_dialog.h"
#include "ui/menu_online.h"
#include "ui/modal_gump.h"
#include "ui/save_slots.h"
#include "update/online_model.h"
#include "usecode/uc_machine.h"
#include "usecode/usecode_classes.h"
#include "world/anim/sequel_moves.h"
#include "world/player/auto_firer.h"
#include "world/player/combat_control.h"
#include "world/player/dumb_timer.h"
#include "world/player/key_input.h"
#include "world/player/mouse_control.h"
#include "world/player/mouse_input.h"
#include "world/player/movement_control.h"

namespace halvrost {

class Kernel;
class UCMachine;
class UCProcess;
class World;
struct WorldHooks;
namespace editor::gen {
struct GameData;
}

// The controller rumble of the program entry: low- and high-frequency strength, milliseconds.
using RumbleFunction = std::function<void(std::uint16_t low, std::uint16_t high, std::uint32_t milliseconds)>;

// The settings file in the data folder: read by the Game, written back by interactive runs.
inline constexpr const char* settings_file_name = "HALVROST.CFG";

// What a modal screen's owner runs when the screen finishes.
using ScreenClosed = std::function<void(ModalGump& screen)>;

class Game {
public:
    // The data folder, a save-folder override (empty: "SAVEGAME" under the mod folder when one is
    // given, else under the data folder) and the mod folder (empty for none). Throws as the header
    // says.
    Game(std::filesystem::path data_folder, std::filesystem::path save_folder, std::filesystem::path mod_folder);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    Game(Game&&) = delete;
    Game& operator=(Game&&) = delete;
    // Screens first, then the World, the script machine and the kernel, then sound and tables.
    ~Game();

    // Throws away the script machine and the kernel with its processes and builds new ones, puts a
    // World as new in place of the running one (which, made blank, becomes the spare), wires them to
    // the Game and starts the seven standing processes. Keeps the World's reticle
    // switch and cheat state (clearing the cheat toggle); open screens are dropped without their
    // on-close functions. New games and loads call it too.
    void reset_world();

    void set_settings_path(std::filesystem::path path) { settings_path_ = std::move(path); }
    // Saves from the save screen start with a description of the local date and time.
    void set_auto_save_names(bool on) { auto_save_names_ = on ? 1 : 0; }
    // The local date lies in late December: the title menu shows its seasonal picture.
    void set_late_december(bool on) { late_december_ = on ? 1 : 0; }
    void set_rumble(RumbleFunction function) { rumble_ = std::move(function); }
    // The graphics-processor lighting the program entry made, for the lighting of the view.
    void set_lighting_gpu(LightingGpu* gpu);

    // --- Frame composition ---
    // Draws the whole 8-bit frame: the world view filling the frame and the 640 x 480 screen layer
    // centred in it. A frame smaller than 640 x 480 in either direction comes back 640 x 480.
    void render(Surface8& frame, RenderStats* stats);
    // Lights the frame drawn last into `out` (one 0xAARRGGBB pixel per frame pixel); false when
    // lighting is off, the original display is on, nothing was captured or the shading made no
    // lit frame (`out` may then be resized all the same).
    bool light_frame(const Surface8& frame, std::vector<std::uint32_t>& out);
    // Adds the laser beams to `pixels`, first filling them from the frame through the palette when
    // `lit` is false; false when no beam is visible.
    bool render_laser(const Surface8& frame, std::vector<std::uint32_t>& pixels, bool lit);
    // Made by the first lit world view; null until then.
    WorldLighting* world_lighting() { return world_lighting_.get(); }
    const LaserSight& laser_sight() const { return laser_sight_; }
    // Where the last frame put the 640 x 480 layer.
    std::pair<std::int32_t, std::int32_t> layer_position() const { return {layer_x_, layer_y_}; }

    // --- Key and mouse input (the main loop and capture runs) ---
    // A key press or release in PC scan codes (only the low 7 bits count), as the window's keyboard
    // delivers it. It goes through the key state, which drops presses of keys already held and
    // hands everything else to handle_key at once.
    void key_event(std::uint8_t scan, bool extended, bool down, std::uint16_t modifiers, std::uint8_t character);
    // Button 1 is the left, 2 the right button; any other number is ignored. (x, y) is the pointer's
    // position on the 640 x 480 layer. While a screen is open the right button only moves the pointer.
    void mouse_button(int button, bool down, std::int32_t x, std::int32_t y);
    // Pointer motion to (x, y) on the 640 x 480 layer.
    void mouse_move(std::int32_t x, std::int32_t y);
    // Moves the view by (dx, dy) screen pixels.
    void scroll(std::int32_t dx, std::int32_t dy);
    // Whether the open screen waits for a key to bind; the main loop then sends binding codes (1 to
    // 255 keys, 257 to 261 mouse buttons) to key_capture instead of key events.
    bool wants_key_capture() const;
    void key_capture(std::uint16_t code);
    // The same for raw controller inputs (0 to 23).
    bool wants_pad_capture() const;
    void pad_code(int input);
    // Whether the gamepad should aim: no screen or movie up and the controlled NPC in combat.
    bool wants_aim() const;
    // The shell's function keys by game key code ('?'/F1 help, F2 options, F4 quick load, F5
    // quick save, F6 autosave load, F8 load screen, F9 save screen, Alt+X quit question); true when
    // the code was taken. A key whose condition does not hold is not taken and changes nothing.
    bool function_key(std::uint16_t code);
    // Set once the player confirmed the quit question; the main loop ends.
    bool quit_requested() const { return quit_ != 0; }
    // The mouse buttons held: bit 0 left, bit 1 right.
    std::uint16_t mouse_buttons() const { return mouse_buttons_; }
    // The running state of the "togglerun" setting, flipped by either Shift key.
    bool run_toggled() const { return run_toggled_ != 0; }

    // --- Weapon fire feedback ---
    // A weapon's fire frame of NPC `npc` at the animation's fire point (animation units): automatic
    // fire of the player's continuous weapon, the shot, a casing, the rumble and the fire sound.
    void fire_frame(std::uint16_t npc, std::int32_t x, std::int32_t y, std::int32_t z);
    // Passes the pulse, scaled by the intensity setting, to the rumble function when one is
    // installed and the "vibration" setting is on or `forced`.
    void rumble(std::uint16_t low, std::uint16_t high, std::uint32_t milliseconds, bool forced);
    // The options' rumble test: needs only the rumble function, not the "vibration" setting.
    void rumble_test();

    // --- Screens ---
    // The brackets around a whole sequence of screens shown over the game (a question and the
    // notice after it are one sequence). Opening stops the sounds, hides the status bar and shows
    // the pointer; closing brings the status bar back, hides the pointer, releases every key and
    // clears the hack mover and the scripts' flag of intrinsics 113, 114 and 117.
    void screen_opened();
    void screen_closed();
    // A yes/no question drawn from the screen shape, with its sound; `action` runs on yes and must
    // end the sequence itself (screen_closed, a notice, a requested load or quitting). A no ends the
    // sequence. `action` must not be empty.
    void ask(std::uint16_t shape, std::int32_t sound, std::function<void()> action);
    // After the menus, the flashlight key or the online question changed the settings: the world's
    // copy of "frameskip" follows, the online fetch starts when the online mode is now 1, and the
    // settings file is written (a failure is printed to standard error and otherwise ignored).
    void settings_changed();
    // Alt+Enter's new state: the "fullscreen" setting takes it and the settings file is written when
    // it changed (never without a settings path).
    void set_fullscreen(bool on);
    // Makes `screen` the one open modal screen, standing in the kernel on a modal level of its own;
    // a screen already open is destroyed first, without its on-close function.
    void show_modal(std::unique_ptr<ModalGump> screen, ScreenClosed on_close);
    // Ends the open modal screen: its process ends, its on-close function runs, it is destroyed.
    void close_modal();
    // Whether a title menu, message box or modal screen is open.
    bool menu_or_screen_open() const;
    // The same, or a movie playing (scripts then open nothing).
    bool screen_up() const;

    // --- Title menu ---
    // Opens the title menu (at_title: no game runs; otherwise the in-game menu of Esc) with the
    // world frozen under it on a modal level of its own; nothing when it is already open.
    void open_menu(bool at_title);
    // The first content of an interactive run without a start option: the menu at the title with
    // the title movies over it, then the menu music.
    void start_at_title();
    // The open title menu, null when none.
    MainMenu* title_menu() { return title_menu_.get(); }

    // --- Movies ---
    // Starts FLICS/<name>.AVI over `picture` (640 x 480). A name that is not a plain movie name, a
    // missing or unreadable file starts nothing and raises nothing; false then. With subtitles on,
    // <name>.TXT gives the subtitles of every kind but an overlay.
    bool start_movie(const std::string& name, MovieKind kind, Surface8 picture);
    // When no movie plays: the movie over a picture of the current view.
    void play_movie(const std::string& name, MovieKind kind);
    // Queues the names after those waiting and starts the next one when no movie plays.
    void queue_movies(std::vector<std::string> names);
    // The movie playing, null when none.
    const MoviePlayer* movie() const { return movie_.get(); }
    bool movie_playing() const { return movie_ != nullptr; }
    // The computer terminal showing `text`.
    void read_computer(std::string text);
    // The keypad for the script of `pid`, expecting `code` (0 for none).
    void show_keypad(std::uint16_t pid, std::uint16_t code);
    // The shop offering price list `value` of STATIC/STUFF.DAT (list 0 in cheat mode); nothing
    // while a screen or movie is up.
    void show_shop(std::int32_t value);
    // The message box with `text`, standing in the kernel on a modal level of its own; the text is
    // dropped while a message box is open.
    void show_message(const std::string& text);
    // Closes the message box, and opens the title menu when a failed procedural run waits for it.
    void close_message();
    // The world's autosave hook.
    void autosave();
    // Every game key event of the key state: the game key code (game_key_code.h) is offered to the
    // message box, the open modal screen, the music-volume keys, Esc and Z, the cheat hooks, the
    // flashlight key, the run toggle, the combat control, Alt+X, Esc (the in-game menu), the
    // function keys, the cheat keys and last the player's key dispatch, in that order, each able
    // to end the handling. Nothing while a movie plays.
    void handle_key(const GameKeyEvent& event);
    // The item drawn topmost at a point of the 640 x 480 layer, 0 for none (the mouse control's
    // pick); the view's screen origin with the layer's offset (its view origin).
    std::uint16_t pick_item(std::int32_t x, std::int32_t y);
    std::pair<std::int32_t, std::int32_t> view_origin() const;

    // --- New game, saved games and the tick ---
    // Starts a game on the start map at the start egg; difficulty 1 to 4, anything else plays at 3.
    // The player arrives during the first tick. Fails as reset_world and the world's services do.
    void new_game(int difficulty);
    // Advances the game by `dt` microseconds: requests, mouse, kernel sub-steps (one to four kernel
    // frames), effects, autosave, end of the game, the open screen and the pointer area.
    void tick(std::uint32_t dt);
    // Writes "SAVEGAME.<slot>" into the save folder through "<name>.tmp" and a rename. Fails with
    // "no save slot " + slot outside 1..13, the file-system error of "create_directories", or
    // "cannot write " + path (the previous file is then left intact). While a mod is in force its
    // save folder must not really lie in the data folder: check_save_folder's refusal
    // (gen/mod_folder_guard.h) comes before anything is made.
    void save(int slot);
    // The same saved game, described by `description` (its first 31 bytes), written into a folder
    // of the caller's own (the capture run's private work folder for --save-to) rather than the
    // save folder: the save folder, its slot names and the mod's check are left alone, as nothing
    // of the mod is written. Fails as save does, but for the check.
    void save_into(const std::filesystem::path& folder, int slot, const std::string& description) const;
    // save; a failure shows "ERROR:\n\nUnable to save game.\n\n" + its text and gives false.
    bool save_with_report(int slot);
    // The save of the menus: names the slot, then saves unless the save folder's drive has fewer
    // than 500,000 bytes free (a failed query saves).
    void save_from_menu(int slot, std::string description);
    // load_file of "SAVEGAME.<slot>" in the save folder; does not test that it exists.
    void load_slot(int slot);
    // Loads a saved game. The file and its player are checked before the running game is thrown
    // away, so a failure leaves it untouched. Fails with "cannot open " + path, the archive's own
    // errors, or "saved game without the player (item 1)".
    void load_file(const std::filesystem::path& path);
    // The load of a running game: a failure shows "ERROR:\n\nUnable to load game.\n\n" + its text
    // and the game goes on; false then.
    bool load_slot_with_report(int slot);
    // Also re-reads the slot names from the new folder.
    void set_save_folder(std::filesystem::path folder);
    // Slots 1 to 13 only; the name keeps its first 31 bytes.
    void set_slot_name(int slot, std::string name);
    const SlotNames& slot_names() const { return slot_names_; }
    // A notice drawn from the screen shape, shown as the modal screen; closing it closes the screen
    // sequence.
    void notify(int shape_frame);
    // Where new games start.
    void set_start(std::int32_t map, std::uint16_t egg) {
        start_map_ = map;
        start_egg_ = egg;
    }
    std::int32_t start_map() const { return start_map_; }
    std::uint16_t start_egg() const { return start_egg_; }
    // Set once the shop's first greeting has played; kept in saved games.
    bool shop_visited() const { return shop_visited_ != 0; }
    void set_shop_visited(bool visited) { shop_visited_ = visited ? 1 : 0; }

    // Requests carried out at fixed points of the next tick, each once: a load of a slot (0 none)
    // and the notice shown after it (0 none), a new game and a procedural run (difficulties, 0
    // none). They run in that order.
    void request_load(std::int32_t slot, std::int32_t notice) {
        pending_load_slot_ = slot;
        pending_notice_ = notice;
    }
    void request_new_game(std::int32_t difficulty) { pending_new_game_ = difficulty; }
    void request_vastmark(std::int32_t difficulty) { pending_vastmark_ = difficulty; }
    std::int32_t pending_load_slot() const { return pending_load_slot_; }
    std::int32_t pending_notice() const { return pending_notice_; }
    std::int32_t pending_new_game() const { return pending_new_game_; }
    std::int32_t pending_vastmark() const { return pending_vastmark_; }

    // The gamepad's aim: on while the right stick aims, at `degrees` on screen.
    void set_pad_aim(bool active, double degrees) {
        pad_aim_active_ = active ? 1 : 0;
        pad_aim_angle_ = degrees;
    }
    // The sound step of a run without an audio device (see sound_step.h): `open` when the program
    // opened a device, which then pulls the mixer itself; `capture` keeps the samples.
    void set_audio_device_open(bool open) { audio_device_open_ = open; }
    void capture_sound(bool capture) { device_free_sound_.capture = capture; }
    const std::vector<std::int16_t>& captured_samples() const { return device_free_sound_.captured; }
    void audio_step(std::uint32_t dt);

    // Notices: microseconds left to show the autosave icon and the display-mode notice.
    std::uint32_t autosave_icon_left() const { return autosave_icon_left_; }
    std::uint32_t display_notice_left() const { return display_notice_left_; }
    // Flips the original display and shows its notice for two seconds.
    void toggle_original_display();
    bool original_display() const { return original_display_ != 0; }
    // While the icon's time runs: the autosave icon on the 640 x 480 layer, in the colours of the
    // base palette at its first showing.
    void draw_autosave_icon(Surface8& layer);
    // While the notice's time runs: "ORIGINAL DISPLAY" or "ENHANCED DISPLAY" on the frame.
    void draw_display_notice(Surface8& frame);

    // --- What the Game holds ---
    Kernel& kernel() { return *kernel_; }
    World& world() { return *world_; }
    UCMachine& usecode() { return *usecode_; }
    Config& settings() { return settings_; }
    KeyInput& key_input() { return key_input_; }
    MouseInput& mouse_input() { return mouse_input_; }
    GameAudio* audio() { return audio_.get(); }
    const AnimDat& anim_dat() const { return anim_dat_; }
    ShapeCache& shape_cache() { return shape_cache_; }
    const FontSet& fonts() const { return fonts_; }
    MovementControl& control_context() { return *control_context_; }
    // The player's weapon hand while it lives; null after scripts ended it, until a key makes it anew.
    CombatControl* combat_control() const;
    MouseControl& mouse_control() { return *mouse_control_; }
    Casings& casings() { return casings_; }
    GlassDebris& glass_debris() { return glass_debris_; }
    ImpactMarks& impact_marks() { return impact_marks_; }
    BarrelLeaks& barrel_leaks() { return barrel_leaks_; }
    ModalGump* modal() { return modal_.get(); }
    std::uint16_t modal_pid() const { return modal_pid_; }
    bool screen_open() const { return screen_open_ != 0; }
    const std::filesystem::path& data_folder() const { return data_folder_; }
    const std::filesystem::path& save_folder() const { return save_folder_; }
    const std::filesystem::path& mods_folder() const { return mods_folder_; }
    const std::filesystem::path& mod_folder() const { return mod_folder_; }
    // The seed of the procedural run in force; 0 while the shipped data files are in use.
    std::uint32_t vastmark_seed() const { return vastmark_seed_; }
    // Makes the next procedural run start from this seed instead of a random one (0: random again).
    void set_next_vastmark_seed(std::uint32_t seed) { next_vastmark_seed_ = seed; }
    // Puts a mod folder's map archives and a save folder in force; the World is not touched, the
    // next reset_world reads its maps from the new archives.
    void switch_data_files(const std::filesystem::path& mod_folder, const std::filesystem::path& save_folder);
    const std::string& data_version() const { return data_version_; }
    const std::string& data_language() const { return data_language_; }
    std::span<const std::uint16_t> intrinsic_remap() const { return intrinsic_remap_; }
    std::uint32_t clock_ticks() const { return clock_ticks_; }
    bool game_finished() const { return game_finished_ != 0; }
    bool autosave_armed() const { return autosave_armed_ != 0; }
    std::uint32_t autosave_due() const { return autosave_due_; }
    std::int32_t autosave_wait_token() const { return autosave_wait_token_; }
    MessageDialog* message_box() { return message_box_.get(); }
    const MousePointer& mouse_pointer() const { return mouse_pointer_; }

    // --- Online side (game_online.cpp): the release check, the news and the update ---
    // The title menu's MenuOnline, forwarding to the online model.
    class OnlineMenu final : public MenuOnline {
    public:
        explicit OnlineMenu(Game& game) : game_(game) {}
        bool ask_first() override;
        void set_online_mode(std::uint8_t mode) override;
        std::string newer_release() override;
        void open_release_page() override;
        bool can_install() override;
        void start_install() override;
        void cancel_install() override;
        InstallStatus install_progress() override;
        void restart() override;
        const std::vector<NewsItem>& news() override;
        NewsReadState read_news() override;
        void mark_news_read() override;

    private:
        Game& game_;
    };
    // The port's release name (--port-version): compared with releases and news limits, and shown
    // on the title menu's first banner line; set before start_online.
    void set_port_version(std::string version) { port_version_ = std::move(version); }
    // The run's online mode in memory, never saved (--online-from, --online-ask).
    void force_online_mode(std::int32_t mode) { online().force_online_mode(mode); }
    // See OnlineModel: the fetch hook (empty: offline), the browser hook, the fetch on this thread.
    void start_online(FetchHook fetch, OpenUrlHook open_url, bool synchronous);
    void set_update_offer(UpdateHooks hooks, std::filesystem::path install_folder, std::string executable_name,
                          std::string asset_suffix, bool synchronous);
    void fetch_online() { online().fetch_online(); }
    // Takes the fetch's results without waiting; the tick calls it while the title menu is open.
    void poll_online() { online().poll_online(); }
    // What the title menu is handed: the online menu, or null while the program is offline.
    MenuOnline* online_menu();
    OnlineModel& online();
    // Set by the online menu's restart after an installed update, with quit_requested: the main loop
    // ends after the current pass and the program then starts its new files.
    bool restart_requested() const { return restart_requested_; }

private:
    void read_data_after_settings();
    // The saved game's bytes, described by `description`.
    Bytes saved_game_image(const std::string& description) const;
    void apply_settings();
    // A World as new, wired to the Game's tables and services, with the running World's reticle
    // switch and cheat state: the spare World when there is one, else a new one.
    std::unique_ptr<World> make_world();
    // Makes the World blank and keeps it as the spare, for the next make_world.
    void keep_spare(std::unique_ptr<World> world);
    // reset_world with a World from make_world, which a load has read its saved game into.
    void reset_world(std::unique_ptr<World> world);
    // The last step of a new game and of a load alike, so that a game and its save look the same:
    // the status bar shows, the pointer keeps above it, and palette cycling runs. A start that
    // fades in or plays a movie pauses the cycling itself.
    void begin_play();
    // The machine's bindings as the spare left them when they are the World's, else bound anew.
    struct KeptBindings {
        const World* world = nullptr;  // the World they are bound for
        MachineBindings bindings;
    };
    void bind_intrinsics(KeptBindings kept);
    void register_intrinsics();
    void bind_game_intrinsics();
    void add_standing_processes();
    // Scripts may end the weapon hand (a map switch ends every process, the kill intrinsic every
    // process of a level): a key event makes a new one, with the fire state as stopping fire leaves
    // it. Not under an open screen, whose modal level a new process would take; nothing then.
    void add_weapon_hand();
    void to_weapon_hand(const GameKeyEvent& event);
    void install_hooks(WorldHooks& hooks);
    void install_effect_hooks(WorldHooks& hooks);
    void clear_effects();
    void drop_screens();
    void on_game_clock();
    void keypad_closed(std::uint16_t pid, std::uint16_t expected, ModalGump& keypad);
    void arm_autosave();
    // The movie intrinsics' hook: play_movie, then the caller's wait token while a movie plays,
    // else 0. The kernel stops with the movie, so the script goes on only after it.
    std::uint32_t start_movie_from_script(const std::string& name, MovieKind kind, UCProcess& caller);
    void play_sound(std::int32_t sound, std::uint16_t item);
    // The world view, the status bar and the pickup notices. While the view keeps its size (fixed,
    // or a screen up) and the frame is of another, the view is drawn apart and centred in the
    // frame; the bar and the notices go on the frame either way, so each is drawn once.
    void render_view(Surface8& frame, RenderStats* stats, bool fixed);
    // The world and its effects, as large as the surface.
    void draw_world_view(Surface8& view, RenderStats* stats, bool fixed);
    // Runs `draw` on the 640 x 480 window of the frame at (x, y), through layer_scratch when the
    // frame is larger.
    void draw_on_layer(Surface8& frame, std::int32_t x, std::int32_t y, const std::function<void(Surface8&)>& draw);
    void draw_status_bar(Surface8& frame);
    void draw_screen_layer(Surface8& frame, bool world_shown);
    void capture_lighting(const std::vector<DrawItem>& list, const Surface8& frame);
    void draw_effect_sprites(Surface8& frame, bool laser_visible);
    void draw_target_reticle(Surface8& frame);
    void draw_weapon_overlay(Surface8& frame, const DrawItem& entry);
    bool laser_visible() const;
    // The burning oil's pixels and smoke, for the lighting of this frame.
    void pass_leaks_to_lighting();
    // Runs the save or load; any std::exception becomes the message box `heading` + its text.
    bool with_report(const char* heading, const std::function<void()>& action);
    // Steps of the tick.
    void run_requests();
    void feed_mouse(std::uint32_t dt);
    void step_effects();
    void wait_for_autosave();
    void run_autosave_when_due();
    void finish_game_when_asked();
    void update_modal();
    void update_title_menu(std::uint32_t frame_before);
    // After the open modal screen took an event or a step: closes it when finished, else takes its
    // palette into the world.
    void after_modal_event();
    // Steps of handle_key; each answers true when the event's handling ends there.
    bool offer_to_screens(std::uint16_t code);
    void music_volume_key(const GameKeyEvent& event);
    bool player_control_key(const GameKeyEvent& event);
    bool flashlight_key(const GameKeyEvent& event);
    bool run_toggle_key(const GameKeyEvent& event, GameKeyEvent& passed_on);
    bool cheat_key(std::uint16_t code);
    bool edition_123() const;
    // The function keys' screens and their looks.
    void show_help();
    void show_options();
    void show_save_load(std::int32_t mode);
    void menu_look();
    void back_to_play();
    void update_pointer_area();
    void apply_world_options();
    void step_pad_aim();
    void step_laser_sight(std::uint32_t dt);
    void animate_scenery();
    // Movies (game_movie.cpp).
    void update_movie(std::uint32_t dt);
    void end_movie();
    void play_queued_movies();
    // The procedural mode (game_vastmark.cpp): true when a new game on a found or generated level
    // started; false after 20 failed seeds or an exception, with the data files, save folder and
    // start position unchanged when it failed before switching them. Either failure is shown in the
    // message box (the last seed's reason, or the exception's text) and as one line on standard
    // error.
    bool run_vastmark(std::int32_t difficulty);
    // After a failed procedural run: the title menu, once the message box saying why is closed.
    void menu_after_vastmark_failure();
    // One attempt of a procedural run: the map to start of the level in folder, found or
    // generated; 0 when the folder holds another run's level or the generator failed, with the
    // reason in `failure`.
    std::int32_t vastmark_attempt(const std::filesystem::path& folder, std::uint32_t seed, std::string& failure);
    // "Unable to start Vastmark." and the reason, wrapped to the screen, in the message box.
    void show_vastmark_failure(const std::string& reason);
    // Before an ordinary new game: puts back what was in force before the first procedural run.
    void leave_procedural_data();
    // The title menu's side of the Game (game_menu.cpp).
    MenuSetup menu_setup();
    void menu_closed();
    void menu_palette();
    // After the menu took an event: its palette, then its result when it finished.
    void after_menu_event();
    void update_credits(std::uint32_t frame_before);
    void write_settings();
    // The screens' sounds: sound effect n at volume 64, and the terminal's, which restarts it.
    void screen_sound(int sound);
    void computer_sound(int sound);
    // The World's random number below n (0 for n 0 or less).
    std::int32_t random_below(std::int32_t n);
    // The shop's movie clip of that name over a still of the view.
    void play_shop_clip(const std::string& name);

    // Declaration order is construction order; destruction runs in reverse.
    Surface8 layer_scratch_;
    std::int32_t layer_x_ = 0, layer_y_ = 0;
    DataPaths paths_;
    FlexArchive shapes_archive_, glob_archive_, fixed_archive_;
    // A World as new on the game's shapes, built once: make_world copies it over the spare World.
    std::unique_ptr<const World> blank_world_;
    TrigTable trig_table_;
    Bytes damage_bytes_;
    AnimDat anim_dat_;
    WeaponOverlays weapon_overlays_;
    ImpactMarks impact_marks_;
    Casings casings_;
    BarrelLeaks barrel_leaks_;
    GlassDebris glass_debris_;
    LaserSight laser_sight_;
    std::unique_ptr<WorldLighting> world_lighting_;
    LightingGpu* lighting_gpu_ = nullptr;
    Palette game_palette_;
    UsecodeClasses usecode_classes_;
    ShapeCache shape_cache_;
    ImportedMoves imported_moves_;
    FlexArchive gumps_archive_;
    ShapeCache gump_cache_;
    FontSet fonts_;
    BlendData blend_tables_;
    dtable::NpcTypes npc_types_;
    StatusBar status_bar_;
    PickupListView pickup_view_;
    Palette misc_palette_, diff_palette_;
    MousePointer mouse_pointer_;
    std::filesystem::path data_folder_, mod_folder_;
    std::string data_version_, data_language_;
    std::span<const std::uint16_t> intrinsic_remap_;
    std::filesystem::path save_folder_;
    Config settings_;
    std::filesystem::path settings_path_;
    std::unique_ptr<GameAudio> audio_;
    RumbleFunction rumble_;
    std::unique_ptr<Kernel> kernel_;
    std::unique_ptr<UCMachine> usecode_;
    std::unique_ptr<World> world_;
    // The World a reset or a failed load left, blank but keeping its tables' room: a World's tables
    // are megabytes that a new World would take from the system afresh, page by page.
    std::unique_ptr<World> spare_world_;
    // The last machine's bindings over the spare World, for the next machine over it: binding the
    // several hundred intrinsics anew is most of a reset.
    KeptBindings spare_bindings_;
    Bytes save_bytes_;  // the block the last loaded saved game was read into, for the next load
    KeyInput key_input_;
    std::unique_ptr<MovementControl> control_context_;
    KeyDaemon* key_daemon_ = nullptr;
    std::uint16_t combat_pid_ = 0;  // the weapon hand's pid, looked up at each use
    MouseInput mouse_input_;
    std::unique_ptr<MouseControl> mouse_control_;
    std::uint8_t just_arrived_ = 0;
    std::uint32_t clock_ticks_ = 0;
    std::uint8_t scenery_due_ = 0;
    SlotNames slot_names_;
    CreditsData credits_;
    HelpPages help_pages_;
    std::uint8_t autosave_armed_ = 0;
    std::uint32_t autosave_due_ = 0;
    std::int32_t autosave_wait_token_ = 0, movie_wait_token_ = 0;
    std::uint32_t autosave_wait_deadline_ = 0;
    std::filesystem::path mods_folder_;
    // The procedural mode: generator data loaded at the first run, the run in force, and what was in
    // force before the first of a series of runs.
    std::shared_ptr<const editor::gen::GameData> vastmark_data_;
    std::uint32_t vastmark_seed_ = 0, next_vastmark_seed_ = 0;
    std::filesystem::path saved_mod_folder_, saved_save_folder_;
    std::int32_t saved_start_map_ = 1;
    std::uint16_t saved_start_egg_ = 30;
    std::uint8_t game_finished_ = 0;
    std::unique_ptr<MessageDialog> message_box_;
    std::uint16_t message_pid_ = 0;
    std::unique_ptr<ModalGump> modal_;
    ScreenClosed on_close_;
    std::uint16_t modal_pid_ = 0;
    std::uint8_t screen_open_ = 0;
    std::int32_t start_map_ = 1;
    std::uint16_t start_egg_ = 30;
    std::uint8_t shop_visited_ = 0;
    std::int32_t pending_load_slot_ = 0, pending_notice_ = 0, pending_new_game_ = 0, pending_vastmark_ = 0;
    std::uint8_t menu_after_failure_ = 0;
    std::uint8_t menu_after_message_ = 0;  // the menu comes back when the message box closes
    std::unique_ptr<MainMenu> title_menu_;
    std::uint16_t menu_pid_ = 0;
    std::uint8_t menu_palette_set_ = 0, menu_music_flag_ = 0, title_sequence_ = 0;
    std::unique_ptr<MoviePlayer> movie_;
    std::unique_ptr<MovieKeys> movie_keys_;
    std::uint8_t movie_resume_cycling_ = 0, shop_movie_ = 0;
    // The sound bytes handed to the mixer: the two newest stay alive while it may read them.
    std::deque<Bytes> movie_sound_queue_;
    std::vector<std::string> movie_queue_;
    std::uint8_t pad_aim_active_ = 0;
    double pad_aim_angle_ = 0;
    std::uint32_t autosave_icon_left_ = 0, display_notice_left_ = 0;
    std::uint8_t original_display_ = 0;
    std::uint32_t scenery_ticks_ = 0;
    std::uint8_t status_bar_seen_ = 0;
    // What the menus remember between openings: selected entry, save/load slot, options page,
    // new-game chooser row.
    std::array<std::int32_t, 4> menu_state_{0, 0, 0, 3};
    std::uint16_t mouse_buttons_ = 0;
    std::uint8_t run_toggled_ = 0;
    std::uint8_t quit_ = 0;
    std::uint8_t auto_save_names_ = 0, late_december_ = 0;
    bool audio_device_open_ = false;
    DeviceFreeSound device_free_sound_;
    std::vector<std::uint8_t> autosave_icon_;  // built at the icon's first showing
    Surface8 laser_base_;
    std::uint32_t last_view_tick_ = 0;
    // Destroyed first: a running update is cancelled (or, while it installs, waited for).
    std::string port_version_ = built_in_port_version;
    std::unique_ptr<OnlineModel> online_;
    OnlineMenu online_menu_{*this};
    bool restart_requested_ = false;
};

}  // namespace halvrost
