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

#include <array>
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
#include "editor/localised_text.h"
#include "editor/overlay_canvas.h"
#include "editor/prefab_file.h"
#include "editor/shipped_knowledge.h"
#include "editor/view_tiles.h"
#include "editor/zeroed_buffer_worker.h"
#include "gamedata/flex_archive.h"
#include "gamedata/npc_types.h"
#include "gamedata/palette.h"
#include "gamedata/surface8.h"
#include "gamedata/type_flags.h"
#include "gen/game_data.h"
#include "gen/level_records.h"
#include "gen/mod_data.h"
#include "render/draw_item.h"
#include "render/shape_cache.h"
#include "usecode/usecode_classes.h"
#include "world/forward.h"
#include "world/item_table.h"
#include "world/world_position.h"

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
// The generate dialog's popup: its title, then its identifier.
inline constexpr const char* generate_dialog_id = "Halvrost: Vastmark###generate_level";
// The tools (EditorApp::tool; 0 is none).
inline constexpr std::int32_t shape_brush_tool = 1;
inline constexpr std::int32_t glob_brush_tool = 2;
inline constexpr std::int32_t trigger_tool = 3;
inline constexpr std::int32_t arrival_tool = 4;
inline constexpr std::int32_t departure_tool = 5;
inline constexpr std::int32_t monster_egg_tool = 6;
inline constexpr std::int32_t mission_start_tool = 7;
// The teleporter-pair tool, which opening a map ends.
inline constexpr std::int32_t teleporter_tool = 8;
inline constexpr std::int32_t npc_pair_tool = 9;
// The prefab tool, whose tool_value is an index into EditorApp::prefabs.
inline constexpr std::int32_t prefab_tool = 10;

class EditorApp {
public:
    using Clock = std::function<double()>;  // seconds, for the status line's time
    // Milliseconds since the program started, which seed the generate dialog.
    using Ticks = std::function<std::uint32_t()>;

    // With a window: the renderer makes the view's textures, the clock is Dear ImGui's and the
    // ticks are SDL's.
    EditorApp(SDL_Renderer* renderer, EditorOptions options);
    // The same with another tick source.
    EditorApp(SDL_Renderer* renderer, EditorOptions options, Ticks ticks);
    // Without a window: no renderer, any clock; no tick source counts 0.
    EditorApp(EditorOptions options, Clock clock, Ticks ticks = {});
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
    // The time of the status line's clock, in seconds.
    double now() const { return clock_ ? clock_() : 0.0; }
    // The tick source's milliseconds.
    std::uint32_t ticks() const { return ticks_ ? ticks_() : 0; }
    // The mod's VASTMARK.JSON, read on first use; version-17 records with no level when it cannot
    // be read, or when it is larger than a record file may be (records_refusal then says so).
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

    // Forgets the cached pieces and preview of a glob after it changed; the view is rebuilt.
    void forget_glob(std::uint16_t number);
    // A glob's pieces drawn as the game draws them (a glob egg at 511, 511, 0), cropped to the
    // screen boxes of the entries within 1024 x 900 units; none for an empty glob or one that
    // draws nothing. Pieces past a full item table are left out.
    std::optional<Surface8> glob_preview_picture(std::uint16_t number);
    struct GlobPreview {
        SDL_Texture* texture = nullptr;
        std::int32_t width = 0, height = 0;
    };
    // The preview as a texture through the palette (index 0 opaque), made once until forget_glob.
    GlobPreview glob_preview(std::uint16_t number);

    // --- The map view ---
    // Builds view_world anew from the open map; a full item table leaves it partial with the
    // status "Incomplete view: " + the error. Then runs the level check.
    void rebuild_view_world();
    // Once a frame: rebuilds the world when outdated, then redraws the picture and its texture when
    // outdated or resized.
    void update_view_picture();
    // World (x, y) under a window point at height z.
    std::pair<std::int32_t, std::int32_t> window_to_world(double window_x, double window_y, std::int32_t z) const;
    // Window position of a world point.
    std::pair<double, double> world_to_window(std::int32_t x, std::int32_t y, std::int32_t z) const;
    // Map ids under a window point, topmost first.
    std::vector<std::int32_t> pick_items_at(double window_x, double window_y) const;
    // The last unit of the grid cell that holds a (floor division); a itself with a step of 0 or 1.
    std::int32_t snap_to_grid(std::int32_t a) const;
    void select(std::int32_t id);
    // One snapshot, then every selected item removed with its contents.
    void delete_selection();
    // Moves the selected top-level items (glob eggs by whole cells in x and y), one snapshot.
    void nudge_selection(std::int32_t dx, std::int32_t dy, std::int32_t dz);
    // The mouse and keyboard handling of the view, once a frame.
    void view_interaction();
    // The texture of one shape frame (none for a missing, undecodable or over-4095 frame) with its
    // size and hot spot, made once and cached either way.
    struct FrameTexture {
        SDL_Texture* texture = nullptr;
        std::int32_t width = 0, height = 0, x_offset = 0, y_offset = 0;
    };
    FrameTexture shape_texture(std::uint16_t shape, std::uint16_t frame);
    // The frame as a Dear ImGui image fitting a size x size box without being enlarged; an empty
    // item of that size when the frame has no texture.
    void shape_thumbnail(std::uint16_t shape, std::uint16_t frame, float size);
    // The picture and the overlays on Dear ImGui's background draw list, the frame's last drawing.
    void draw_view();
    // Everything drawn over the picture, clipped to the view, in its fixed order.
    void draw_view_overlays(OverlayCanvas& canvas);
    // The outline of an item's box (x and y swapped for a mirrored item); a 6-pixel diamond for a
    // 0 x 0 footprint.
    void draw_item_box(OverlayCanvas& canvas, const MapItem& item, OverlayColour colour, float thickness) const;
    // An egg's trigger zone, filled with alpha 48 and outlined; nothing for an empty zone.
    void draw_egg_zone(OverlayCanvas& canvas, const MapItem& item, OverlayColour colour) const;
    // The window position of a world point.
    OverlayPoint projected(std::int32_t x, std::int32_t y, std::int32_t z) const;

    // The active tool's placing at world (x, y), already snapped.
    void place_with_tool(std::int32_t x, std::int32_t y);
    // Links or unlinks an item to the link target while link mode is on.
    void link_click(std::int32_t id);
    void start_link_mode(std::int32_t id);
    // Ends the active tool: tool, brush, tool value and the teleporter's departure become 0.
    void end_tool();
    // The first top-level arrival egg of the open map whose quality low byte is 30, or none.
    const MapItem* find_mission_start() const;
    // Opens `map` when it is another stored map, then selects, frames and centres on its first
    // top-level arrival egg with quality low byte `id`.
    void go_to_arrival(std::int32_t map, std::int32_t id);
    // True when the family of the item's shape is not an egg family.
    bool is_linkable(const MapItem& item) const;
    void duplicate_selection();
    // Fills the clipboard from the selection; a cut then deletes the selection.
    void copy_selection(bool cut);
    void paste_at_mouse();
    // True when items of the item's shape keep the shape they act on in their packed shape (learnt
    // from the shipped maps) and the item links by quality.
    bool aims_at_shape(const MapItem& item) const;
    // The class name of a shape; empty past shape 2047 and for a class without a body.
    std::string shape_class_name(std::uint16_t shape) const;
    // The "Examples from the original maps" window, drawn while examples_open.
    void examples_window();
    // The "Prefabs" tab of the left panel: the prefab list, Reload and delete.
    void prefabs_panel();
    // What a prefab holds, for its tooltip: "count x summary" per kind of top-level item (summaries
    // cut to 24 bytes), in ascending order of the summaries, at most 12 lines.
    std::vector<std::string> prefab_contents(const Prefab& prefab) const;
    // Makes a glob of the selected top-level items and puts a glob egg in their place.
    void make_glob();
    // Replaces a glob egg by the glob's pieces as map items.
    void explode_glob(std::int32_t id);
    // The "Glob editor" window, drawn while glob_editor_open.
    void glob_editor();
    // The Glob editor on glob `number` clamped to 1-65535, its pieces read afresh from mod_data.
    void load_glob_editor(std::int32_t number);
    // Top-level glob eggs of the open map naming the glob.
    std::size_t glob_egg_count(std::int32_t number) const;
    // With the shape brush as the tool: a piece of the brush at x 128, y 128, z 0.
    void add_brush_to_glob_editor();
    // Stores the edited pieces as glob_editor_number; a refused store (store_glob) leaves the
    // pieces unapplied.
    void apply_glob_editor();
    // Stores the edited pieces as a new glob, which a framed glob egg then names (one undo step).
    void save_glob_editor_as_new();

    // --- The palettes of the left panel and the level-check window ---
    void object_list();
    void shape_palette();
    void glob_palette();
    void guided_tools();
    void class_palette();
    // The "Level check" window, drawn while check_level.
    void level_check_panel();
    // Top-level items of the object list, in map order, by only_eggs_and_scripted and item_filter.
    std::vector<const MapItem*> listed_items() const;
    // Shapes of the shape palette: 1 up to the type-flag table's and the archive's end, non-empty,
    // by shape_palette_family and shape_filter.
    std::vector<std::uint16_t> palette_shapes() const;
    // Globs of the glob palette: this map's egg globs or every stored one, ascending.
    std::vector<std::uint16_t> palette_globs() const;
    // Trigger types 0-255 whose class 0x900 + type has a body.
    std::vector<std::uint8_t> trigger_types() const;
    // NPC types 0-63 that have a shape.
    std::vector<std::uint8_t> listed_npc_types() const;
    // Classes with a body, ascending, by class_filter.
    std::vector<std::uint16_t> listed_classes() const;
    // Event slots below both the class's event count and 32 with a function; a class body too
    // short for its table gives the slots read before its end.
    std::vector<std::uint8_t> handled_events(std::uint16_t cls) const;
    // Top-level items of the open map driven by the class.
    std::vector<std::int32_t> items_of_class(std::uint16_t cls) const;
    // A palette's choice: the tool and its value, no brush (the teleporter pair starts afresh).
    void choose_tool(std::int32_t chosen, std::uint16_t value);
    // The shape palette's choice: the shape brush on frame 0.
    void choose_brush(std::uint16_t shape);
    // The tool an NPC type of the guided tools chooses: a monster egg with palette_monster_egg,
    // else an NPC pair.
    std::int32_t npc_type_tool() const { return palette_monster_egg ? monster_egg_tool : npc_pair_tool; }
    // The guided tools' arrival id becomes the open map's first free one, unless none is free.
    void take_free_arrival_id();
    // The selection becomes items_of_class(palette_class), the last one framed.
    void select_class_items();
    // The item (at any depth) alone in the selection, framed and centred; nothing when missing.
    void show_item(std::int32_t id);
    // The family byte of a shape, 0 past the type-flag table.
    std::uint8_t family_of(std::uint16_t shape) const;

    // The name of a script class with a body; the empty text otherwise.
    std::string class_name(std::uint16_t cls) const;
    // One line about the item (item_summary) named by the class of its script: a trigger egg's is
    // that of its trigger type, any other item's that of its shape.
    std::string summary(const MapItem& item) const;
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
    // the first change of an edit group keeps the map as it was.
    void record_change(const MapItem& previous);
    // Called before a change that belongs to the current gesture: the first one opens an edit
    // group, which keeps the map as it is now.
    void open_edit_group();
    // Snapshots `items` before a change of several items; sets no flag. An open edit group is
    // ended first, so that its step comes before this one.
    void push_undo();
    // Each ends an open edit group first.
    void undo();
    void redo();
    // Ends the current edit group: the map it kept becomes an undo step when the map now differs
    // from it; a gesture that ended where it began (a field left with Escape) leaves no step.
    void close_edit_group();
    bool edit_group_open() const { return edit_group_start.has_value(); }
    // At the start of a frame: ends the edit group while no Dear ImGui item is active, so one
    // slider drag or one typed field makes one snapshot.
    void close_idle_edit_group();

    // Writes the changed archives (and the records) into the mod folder named by mod_folder_text.
    // False, with the status saying why, when it refused or failed.
    bool save();
    // Unsaved: the open map, the maps or the globs changed (records alone do not count).
    bool unsaved() const;
    // True when nothing is unsaved; otherwise asks for the quit dialog.
    bool can_quit();

    // Saves, then starts the game program detached on the open map, arriving at the framed arrival
    // egg (else the mission start, 0x1E). Stops, with the status saying why, when the map has no
    // such top-level egg, when the save refused or left anything unsaved, or when the program is
    // missing. Throws only when a path cannot be made absolute or tested.
    void test_in_game();
    // An egg (family 8) of frame 1.
    bool is_arrival_egg(const MapItem& item) const;
    // The framed arrival egg's id (quality low byte), else 0x1E.
    std::uint8_t arrival_egg_to_test() const;

    // One frame of the window, between ImGui::NewFrame and ImGui::Render: shortcuts, menu bar,
    // layout, panels, dialogs, the view's interaction and picture, the hover tooltip.
    void frame();
    // Ctrl+S and F5 always; undo and redo only while no text field wants the keyboard.
    void shortcuts();
    void menu_bar();
    void left_panel();
    void status_bar();
    void hover_tooltip();
    // The right "Properties" window: help, one item's block or the group actions; then adds
    // pending_items to the map as one undo step and selects them.
    void properties_panel();
    // The block of one item (looked up in the whole tree): summary, record fields, role in the
    // level, script and contents. Edits are recorded with the tree as it was before this frame.
    void item_properties(std::int32_t id);
    // The item's script class with the events it handles, and how many scripted items share its
    // link. A class body too short to read shows no events.
    void script_section(const MapItem& item, std::uint8_t family);
    // "Role in the level": the egg's packed settings by family, else the NPC pair, marker or
    // linked-device section. An exploded glob egg ends it at once: `item` is then gone.
    void egg_properties(MapItem& item, std::uint8_t family);
    // The settings of the MONSTER pair the item belongs to, or a way to make its missing half.
    void npc_pair_properties(MapItem& item);
    // One row per contained item (shape, quality, npc, delete), and adding the brush's shape.
    void contents_editor(MapItem& item);
    // The modal dialogs raised by the menus: "open_map", "quit" and "save_prefab", each titled in
    // the interface language.
    void dialogs();
    // Every top-level item of the shape in the shipped maps, most linked first, into `examples`.
    void find_examples(std::uint16_t shape);
    // Stores the selected items as a prefab file named after `name` in the prefabs folder.
    void save_prefab(const std::string& name);
    // The Map menu's generate entry: asks for the generate dialog with a fresh seed from 1 to
    // 100000: (ticks mod 100000) + 1.
    void request_generate_dialog();
    // The generate dialog's popup, drawn by `dialogs`.
    void generate_dialog();
    // One biome level on the first free map from the gen_* values, recorded, opened and reported in
    // the status; nothing is stored when it fails ("Generation failed: " + why) or no map is free.
    void generate_level_dialog();
    // Reads gen_data when absent; false, with "Generation failed: " + the reader's text in the
    // status, when the game data cannot be read.
    bool load_gen_data();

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
    // The map as the open edit group found it; none while no group is open.
    std::optional<MapSnapshot> edit_group_start;
    std::set<std::int32_t> selection;
    std::int32_t framed_id = 0;

    bool world_outdated = true;
    bool picture_outdated = true;
    double view_center_x = 0;
    double view_center_y = 0;
    ViewTiles view_tiles;
    // The view's overlay storage as the last frame left it, for the next frame's canvas.
    OverlayStorageWritten overlay_written;

    std::int32_t tool = 0;
    std::uint16_t brush_shape = 0;
    std::uint8_t brush_frame = 0;
    std::uint16_t tool_value = 0;
    std::int32_t teleporter_first = 0;
    std::int32_t link_target = 0;
    std::int32_t hovered_id = 0;

    float zoom = 1;
    float view_x = 0, view_y = 0, view_w = 1, view_h = 1;
    std::int32_t picture_w = 0, picture_h = 0;
    std::int32_t picture_x = 0, picture_y = 0;
    Surface8 view_picture;
    std::int32_t max_z = 255;
    std::int32_t work_z = 0;
    bool show_markers = true;
    bool show_invisible = true;
    bool show_glob_contents = true;
    bool show_egg_zones = true;
    bool show_links = true;
    bool click_through_globs = false;
    std::unique_ptr<World> view_world;
    std::unordered_map<std::uint16_t, std::int32_t, ItemIdHash> map_id_of;
    std::unordered_map<std::int32_t, std::uint16_t> world_id_of;
    std::vector<DrawItem> draw_list;
    std::uint64_t world_item_count = 0;

    std::int32_t grid_step = 32;
    bool dragging = false;
    bool drag_moved = false;
    bool panning = false;
    float press_x = 0, press_y = 0;
    std::int32_t drag_origin_x = 0, drag_origin_y = 0;
    std::map<std::int32_t, std::array<std::int32_t, 3>> drag_start;
    std::vector<std::int32_t> last_pick;
    std::size_t pick_cycle = 0;
    bool box_selecting = false;
    double hover_time = 0;
    float mouse_x = -1, mouse_y = -1;  // the mouse in the last interaction
    bool mouse_in_view = false;

    std::vector<LevelProblem> problems;
    std::map<std::int32_t, ArrivalCounts> arrivals_cache;

    std::optional<gen::LevelRecords> mod_records;
    std::string records_refusal;  // why the mod's VASTMARK.JSON was not read; empty when it was
    bool records_changed = false;
    bool confirm_quit_requested = false;
    std::string mod_folder_text;
    std::unordered_map<std::int32_t, FrameTexture> shape_textures;  // key (shape << 16) | frame
    std::unordered_map<std::uint16_t, GlobPreview, ItemIdHash> glob_textures;
    std::unordered_map<std::uint16_t, std::vector<GlobItem>, ItemIdHash> glob_cache;
    bool glob_editor_open = false;
    std::int32_t glob_editor_number = 0;
    std::vector<GlobItem> glob_editor_items;
    bool glob_editor_changed = false;
    // The palettes' filters and switches.
    std::string class_filter, item_filter, shape_filter;
    bool only_eggs_and_scripted = true;
    std::int32_t shape_palette_family = -1;  // -1: every family
    std::int32_t palette_class = -1;         // the class browser's choice; -1 none
    std::uint8_t palette_arrival_id = 0x1E;
    std::uint8_t palette_departure_id = 0x01;
    bool palette_monster_egg = false;
    bool palette_globs_of_map = true;
    // The byte of the multi-selection "quality low" field, kept between frames.
    std::uint8_t group_quality_low = 0;
    // Items the panels create during a frame, added to the open map at the end of the properties
    // panel as one undo step.
    std::vector<MapItem> pending_items;
    std::string status;
    double status_time = 0;
    bool quit_confirmed = false;

    // One item of a shape found in a shipped map.
    struct Example {
        std::int32_t map = 0;
        std::int32_t x = 0, y = 0, z = 0;
        std::int32_t links = 0;  // linked partners
        std::string summary;
    };
    std::vector<Example> examples;
    std::uint16_t example_shape = 0;
    bool examples_open = false;
    // Opens the example's map when it is another stored one, then selects the last top-level item
    // of the example's shape at its place with its linked items, frames and centres on it; the
    // status says so when the mod moved it.
    void show_example(const Example& example);
    bool check_level = false;
    bool open_map_requested = false;
    std::int32_t open_map_choice = 1;
    bool save_prefab_requested = false;
    std::string prefab_name;
    bool generate_requested = false;
    std::int32_t gen_seed = 1;
    std::int32_t gen_biome = -1;   // -1: random
    std::int32_t gen_rooms = 0;    // 0: random
    std::int32_t gen_locks = -1;   // -1: random
    std::int32_t gen_storeys = -1;  // -1: random
    bool gen_guards = true;
    std::shared_ptr<const gen::GameData> gen_data;  // the generator's view of the data, read on first use
    std::vector<NamedPrefab> prefabs;  // sorted by name, byte order

    // The copied top-level items with their contents, the anchor's place and the source map.
    std::vector<MapItem> clipboard;
    std::int32_t clipboard_anchor_x = 0, clipboard_anchor_y = 0, clipboard_anchor_z = 0;
    std::int32_t clipboard_map = 0;
    bool paste_renumbers_links = true;

private:
    void draw_world_box(OverlayCanvas& canvas, std::int32_t x, std::int32_t y, std::int32_t z, std::uint16_t shape,
                        bool mirrored, OverlayColour colour, float thickness) const;
    // The shape's type flags; all 0 past the end of the table.
    ShapeInfo shape_info(std::uint16_t shape) const;
    // The outline of the 512 x 512 glob cell that holds (x, y), at z.
    void draw_cell(OverlayCanvas& canvas, std::int32_t x, std::int32_t y, std::int32_t z, OverlayColour colour,
                   float thickness) const;
    void draw_zones_and_teleports(OverlayCanvas& canvas) const;
    void draw_links(OverlayCanvas& canvas) const;
    // Hover, selection and the box selection.
    void draw_selection(OverlayCanvas& canvas) const;
    void draw_ghost(OverlayCanvas& canvas);
    void draw_hint(OverlayCanvas& canvas) const;
    void draw_prefab_ghost(OverlayCanvas& canvas, std::int32_t x, std::int32_t y);
    // Aims a link target at the clicked item when its shape keeps what it acts on; the note for
    // the status line, empty when there is none.
    std::string aim_at(MapItem& target, const MapItem& clicked);
    // The selected top-level items in map order, with their contents; anchored on the framed item
    // when it is a top-level item, else on the first copy; from the open map. No items when none
    // is selected.
    Prefab copy_selected() const;
    // Writes view_picture through the palette into view_tiles, making the first of its missing
    // tiles; complete_view_picture makes a few more each frame, true when none was missing, so
    // that the frame may make others.
    void upload_view_picture();
    bool complete_view_picture();
    // Once the shown picture has all its tiles, a few more that the most zoomed-out picture of the
    // view needs, and that picture's buffer from picture_memory_: touching fresh memory costs page
    // faults, too many of them for one frame.
    void prepare_zoomed_out_picture();
    // After the game data: opens the start map, then makes a new map, selects a shape and centres
    // as the options ask.
    void start();
    // Stores pieces into mod_data as glob `number`, or under the first free number without one,
    // and gives the number. A refusal stores nothing and gives none, with ModData's text in the
    // status line, or `too_many` for a glob of more pieces than its count numbers.
    std::optional<std::int32_t> store_glob(std::optional<std::int32_t> number, const std::vector<GlobItem>& pieces,
                                           const LocalisedText& too_many);
    // Carries every map and glob into the mod folder just typed, which mod_data then stands for.
    void move_to_mod_folder(const std::filesystem::path& folder);
    // Puts a snapshot on the undo stack (at most undo_limit kept) and empties the redo stack.
    void keep_snapshot(MapSnapshot snapshot);
    // Undo or redo: `items` goes onto `to` and the last snapshot of `from` becomes `items`.
    void restore_snapshot(std::deque<MapSnapshot>& from, std::deque<MapSnapshot>& to);
    // Commits the open map and gives the first free map number; 0, with the status saying so, when
    // there is none.
    std::int32_t free_map_slot();
    // The empty World each view rebuild starts from, made again only when the shape flags or the
    // marker setting it was made for change: a new World's tables are hundreds of kilobytes.
    const World& blank_view_world();

    Clock clock_;
    Ticks ticks_;
    // view_picture's next, larger buffer, made on a worker.
    ZeroedBufferWorker picture_memory_;
    std::unique_ptr<World> blank_view_world_;
    std::vector<ShapeInfo> blank_view_flags_;  // type_flags as the blank World was made from them
    bool blank_view_markers_ = false;
};

}  // namespace halvrost::editor
