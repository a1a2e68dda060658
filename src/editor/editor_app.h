#pragma once
// EditorApp: the whole state of one run of the editor. It reads the game data once at start and
// learns from the shipped maps; it holds the mod's map and glob archives (ModData), the open map as
// an item tree with its undo and redo stacks, the view's centre and flags, the status line and the
// caches the panels share. Every operation reports through set_status, in the interface language.
//
// Failures: the constructor ends with the reader's error when SHAPES.FLX, TYPEFLAG.DAT,
// GAMEPAL.PAL, XFORMPAL.DAT, EUSECODE.FLX, DTABLE.FLX, the shipped FIXED.DAT or the mod's archives
// cannot be read ("cannot open " + path, path + ": palette must hold 768 bytes",
// "DTABLE.FLX entry 0 too short", ...). After that nothing throws: a failed save becomes the
// status "Save failed: " + message and leaves the data unsaved.
//
// The window side (the renderer, textures, the Dear ImGui clock) lives in editor_app_sdl.cpp and
// the NPC type combo in npc_type_combo_imgui.cpp; the rest runs without a window, with any clock.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "editor/editor_options.h"
#include "editor/item_tree.h"
#include "editor/level_check.h"
#include "editor/shipped_knowledge.h"
#include "gamedata/flex_archive.h"
#include "gamedata/npc_types.h"
#include "gamedata/palette.h"
#include "gamedata/type_flags.h"
#include "gen/level_records.h"
#include "gen/mod_data.h"
#include "render/shape_cache.h"
#include "usecode/usecode_classes.h"
#include "world/item_table.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace halvrost::editor {

using gen::GlobItem;

// A full copy of the open map's items.
using MapSnapshot = std::vector<MapItem>;

// Snapshots the undo stack keeps at most.
inline constexpr std::size_t undo_limit = 200;
// Map numbers a mod can store.
inline constexpr std::int32_t last_map_number = 255;
inline bool is_storable_map(std::int32_t n) { return n >= 1 && n <= last_map_number; }
// The teleporter-pair tool, which opening a map ends.
inline constexpr std::int32_t teleporter_tool = 8;

class EditorApp {
public:
    using Clock = std::function<double()>;  // seconds, for the status line's time

    // With a window: the renderer makes the view's textures and the clock is Dear ImGui's.
    EditorApp(SDL_Renderer* renderer, EditorOptions options);
    // Without a window: no renderer, any clock.
    EditorApp(EditorOptions options, Clock clock);
    // Destroys every texture of the view, the shapes and the globs; saves nothing.
    ~EditorApp();
    EditorApp(const EditorApp&) = delete;
    EditorApp& operator=(const EditorApp&) = delete;

    // Reads the game data once at start, every file through mod_data.source_file except the
    // shipped FIXED.DAT, and learns from the shipped maps.
    void load_game_data();

    // Reads the prefabs folder, at start after the game data.
    void load_prefabs();

    void set_status(std::string text);
    // The mod's VASTMARK.JSON, read on first use; version-17 records with no level when it cannot
    // be read.
    gen::LevelRecords& mod_level_records();
    void clear_arrival_cache();

    // family and has_script only.
    LevelInfo level_info() const;
    // Runs the level check on the open map into `problems`.
    void run_checks();
    // Arrival eggs of a map: the open map's counted afresh, others through the cache.
    ArrivalCounts arrivals(std::int32_t map);
    // The glob's pieces, read on first use and cached (an empty glob as empty).
    const std::vector<GlobItem>& glob_items(std::uint16_t number);

    // The name of a script class with a body; the empty text otherwise.
    std::string class_name(std::uint16_t cls) const;
    // A Dear ImGui combo of the NPC types that have a shape; true when a row was chosen into
    // `type`. Nothing without an NPC type table.
    bool npc_type_combo(const char* label, std::int32_t& type);

    // The maps the editor can open: the stored numbers 1-255, ascending.
    std::vector<std::int32_t> map_numbers() const;

    // Stores the open map into mod_data when it changed.
    void commit_map();
    // Commits, then opens map n (1-255; other numbers are ignored) with empty undo and redo stacks.
    void open_map(std::int32_t n);
    // Centres on the mission start egg, else on the busiest 512 x 512 cell; (0, 4096) when empty.
    void centre_on_start();
    void centre_on(std::int32_t x, std::int32_t y, std::int32_t z);
    // A new map in the first free slot: a 3 x 3 block of map 1's bright floor glob and a start egg.
    void new_map();
    // The open map copied into the first free slot, which is then opened.
    void copy_map();

    // Called after one item of `items` was changed in place, with its value before the change:
    // the first change of an edit group snapshots the map as it was.
    void record_change(const MapItem& previous);
    // Snapshots `items` before a change of several items; sets no flag.
    void push_undo();
    void undo();
    void redo();
    // Ends the current edit group.
    void close_edit_group() { edit_group_open = false; }
    // At the start of a frame: ends the edit group while no Dear ImGui item is active, so one
    // slider drag or one typed field makes one snapshot.
    void close_idle_edit_group();

    // Writes the changed archives (and the records) into the mod folder named by mod_folder_text.
    void save();
    // Unsaved: the open map, the maps or the globs changed (records alone do not count).
    bool unsaved() const;
    // True when nothing is unsaved; otherwise asks for the quit dialog.
    bool can_quit();

    SDL_Renderer* renderer = nullptr;
    std::filesystem::path data_folder;
    std::filesystem::path mod_folder;
    std::int32_t start_map = 1;
    std::filesystem::path game_program;
    std::int32_t select_shape = -1;
    std::int32_t center_x = -1, center_y = -1, center_z = 0;
    bool make_new_map = false;
    std::filesystem::path prefabs_folder;

    gen::ModData mod_data;
    std::unique_ptr<FlexArchive> shapes;
    std::unique_ptr<ShapeCache> shape_cache;
    std::vector<ShapeInfo> type_flags;
    Palette palette{};
    std::optional<BlendData> xform_palette;
    std::unique_ptr<UsecodeClasses> usecode_classes;
    std::optional<dtable::NpcTypes> npc_types;
    std::uint64_t busiest_map_records = 8000;
    std::uint16_t trigger_class = 0;
    ClassBits class_bits;
    ClassBits aiming_shapes;
    LinkSettings link_settings;

    std::int32_t map_number = 1;
    std::vector<MapItem> items;
    bool map_changed = false;
    std::deque<MapSnapshot> undo_stack;
    std::deque<MapSnapshot> redo_stack;
    bool edit_group_open = false;
    std::set<std::int32_t> selection;
    std::int32_t framed_id = 0;

    bool world_outdated = true;
    bool picture_outdated = true;
    double view_center_x = 0;
    double view_center_y = 0;
    SDL_Texture* view_texture = nullptr;

    std::int32_t tool = 0;
    std::uint16_t brush_shape = 0;
    std::uint8_t brush_frame = 0;
    std::uint16_t tool_value = 0;
    std::int32_t teleporter_first = 0;
    std::int32_t link_target = 0;
    std::int32_t hovered_id = 0;

    std::vector<LevelProblem> problems;
    std::map<std::int32_t, ArrivalCounts> arrivals_cache;

    std::optional<gen::LevelRecords> mod_records;
    bool records_changed = false;
    bool confirm_quit_requested = false;
    std::string mod_folder_text;
    std::unordered_map<std::int32_t, SDL_Texture*> shape_textures;  // key (shape << 16) | frame
    std::unordered_map<std::uint16_t, SDL_Texture*, ItemIdHash> glob_textures;
    std::unordered_map<std::uint16_t, std::vector<GlobItem>, ItemIdHash> glob_cache;
    std::string status;
    double status_time = 0;
    bool quit_confirmed = false;

private:
    // After the game data: opens the start map, then makes a new map, selects a shape and centres
    // as the options ask.
    void start();
    // Carries every map and glob into the mod folder just typed, which mod_data then stands for.
    void move_to_mod_folder(const std::filesystem::path& folder);
    void push_snapshot(MapSnapshot snapshot);
    // Undo or redo: `items` goes onto `to` and the last snapshot of `from` becomes `items`.
    void restore_snapshot(std::deque<MapSnapshot>& from, std::deque<MapSnapshot>& to);
    // Commits the open map and gives the first free map number; 0, with the status saying so, when
    // there is none.
    std::int32_t free_map_slot();

    Clock clock_;
};

}  // namespace halvrost::editor
