#pragma once
// Everything the game program's command line can set, with the values that hold when an option
// is not given, and the choice of the first content shown that follows from them.

#include <cstdint>
#include <filesystem>
#include <string>

namespace halvrost {

// The version text the program names itself with; --port-version changes only what the Game
// compares with releases, never what --version prints.
inline constexpr const char* built_in_port_version = "v1.96.0";

inline constexpr std::int32_t default_frame_width = 640;
inline constexpr std::int32_t default_frame_height = 480;
// A frame side beyond this is refused: --size must leave a picture that fits in memory.
inline constexpr std::int32_t max_frame_side = 8192;
inline constexpr std::int32_t default_arrival_egg = 30;
inline constexpr std::int32_t first_save_slot = 1;
inline constexpr std::int32_t last_save_slot = 13;

// Movie kinds of --movie and --movie-overlay.
inline constexpr std::int32_t movie_kind_full_screen = 0;
inline constexpr std::int32_t movie_kind_overlay = 2;

// One run's options, read once from the command line and never changed afterwards. Paths and
// texts are kept exactly as typed.
struct LaunchOptions {
    std::string port_version = built_in_port_version;
    std::filesystem::path data_folder = "data";
    std::filesystem::path disc_image;
    std::filesystem::path mod_folder;
    std::filesystem::path install_folder;  // --install-update
    std::filesystem::path online_folder;   // --online-from
    std::filesystem::path save_to_file;
    std::string png_file;
    std::string wav_file;
    std::string movie_file;
    std::int32_t movie_kind = movie_kind_full_screen;
    std::string load_file;
    std::int32_t save_slot = first_save_slot;
    std::int32_t start_map = 0;  // below 1: the Game's own start map
    std::int32_t arrival_egg = default_arrival_egg;
    std::int32_t frame_width = default_frame_width;
    std::int32_t frame_height = default_frame_height;
    double gamma = 1.0;
    std::int32_t frames = 0;  // ticks of a capture run
    std::int32_t turn = 0;
    std::int32_t use_item = 0;
    std::int32_t hit_item = 0;
    std::int32_t scroll_x = 0;
    std::int32_t scroll_y = 0;

    bool new_game = false;
    bool load_requested = false;
    bool fullscreen = false;
    bool auto_save_names = false;
    bool debug_title = false;
    bool classic = false;
    bool walk = false;
    bool fire = false;
    bool laser = false;
    bool laser_green = false;
    bool lighting = false;
    bool cpu_lighting = false;
    bool perf = false;
    bool original = false;
    bool menu = false;
    bool menu_load = false;
    bool menu_credits = false;
    bool menu_options = false;
    bool menu_gamepad = false;
    bool menu_display = false;
    bool menu_new = false;
    bool menu_vastmark = false;
    bool menu_news = false;
    bool offline = false;
    bool online_ask = false;
    bool cheat = false;

    bool operator==(const LaunchOptions&) const = default;

    bool capture_run() const { return !png_file.empty(); }
    // A --map of at least 1 names the start map; the arrival egg then counts too.
    bool has_start_map() const { return start_map >= 1; }
};

enum class FirstContent : std::uint8_t { title_menu, new_game, load_file, load_slot };

// The first rule that applies: the title menu when nothing asks for a game, a picture or a movie;
// else a new game (--new-game, --map); else the saved-game file of --load; else the save slot
// (1 unless --save named another).
FirstContent first_content(const LaunchOptions& options);

}  // namespace halvrost
