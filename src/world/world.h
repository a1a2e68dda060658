#pragma once
// The game world in one object: items and their ids, NPC records, the cell grid and fast area, the
// held-item stack, camera and view, hooks, and the state blocks that player control, aiming and
// cheats keep here. Only the main thread uses it.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "gamedata/bytes.h"
#include "gamedata/type_flags.h"
#include "world/active_list.h"
#include "world/cell_grid.h"
#include "world/cheat_state.h"
#include "world/fast_area.h"
#include "world/id_allocator.h"
#include "world/frame_box.h"
#include "world/item.h"
#include "world/item_table.h"
#include "world/npc_record.h"
#include "world/removed_items.h"
#include "world/slot_namers.h"
#include "world/sound_services.h"
#include "world/view_math.h"
#include "world/world_hooks.h"
#include "world/world_position.h"
#include "world/world_records.h"

namespace halvrost {

class AnimDat;
class Kernel;
struct DamageRequest;
struct GameKeyEvent;
class FlexArchive;
struct SweepResult;
struct TrigTable;

class World {
public:
    explicit World(std::vector<ShapeInfo> shape_infos);

    // --- Shapes ---
    // Inline: collision tests ask it of every item they meet.
    const ShapeInfo* shape_info(std::uint32_t shape) const { return find_shape_info(shape_infos, shape); }
    unsigned shape_family(std::uint32_t shape) const;  // 0 without ShapeInfo
    bool shape_has(std::uint32_t shape, std::uint32_t flag) const;
    // Flag 0x10 or 0x100000: the shape belongs on the list of active items while in view.
    bool shape_targetable(std::uint32_t shape) const;
    // The game's TRIG.DAT table when set, else the built-in one.
    const TrigTable& trig_table() const;

    // --- Item table and ids ---
    // One array read: inline, as every cell walk calls it per id.
    Item* find_item(std::uint16_t id) { return items.lookup(id); }
    const Item* find_item(std::uint16_t id) const { return items.lookup(id); }
    Item& add_item(Item item);
    Item& insert_item(Item item);
    std::uint16_t create_item(std::uint16_t shape, std::uint8_t frame);
    std::uint16_t create_effect_item(std::uint16_t shape, std::uint16_t frame);
    std::uint16_t create_npc(std::uint16_t shape, std::uint16_t frame);
    void destroy_item(std::uint16_t id);
    void set_frame(Item& item, std::uint16_t frame);
    void set_shape(Item& item, std::uint16_t shape);
    void free_id(std::uint16_t id) { ids_.free(id); }
    void claim_id(std::uint16_t id) { ids_.claim(id); }

    // --- List of active items ---
    void reactivate(Item& item);
    void unmark_active(Item& item);
    void remove_active(std::uint16_t id) { active_.remove(id); }
    void clear_active_list() { active_.clear(); }
    void add_active(std::uint16_t id) { active_.add(id); }  // first empty slot; not added when all are full

    // --- NPC records ---
    std::span<std::uint8_t> npc_record(std::uint32_t id);
    std::span<const std::uint8_t> npc_record(std::uint32_t id) const;
    std::uint16_t npc_u16(std::uint32_t id, std::size_t offset) const;
    void set_npc_u16(std::uint32_t id, std::size_t offset, std::uint16_t value);
    std::uint16_t npc_slot_item(std::uint32_t id, std::uint32_t slot) const;
    std::uint16_t npc_active_item(std::uint32_t id) const;
    bool npc_dead(std::uint32_t id) const;
    std::uint8_t npc_direction(std::uint32_t id) const;
    void clear_inventory_slots(std::uint32_t npc, std::uint16_t item);
    unsigned repair_npc_inventories();

    // --- Cell grid, fast area and globs ---
    void link_cell(Item& item);
    void unlink_cell(const Item& item);
    std::span<const std::uint16_t> cell_items(std::int32_t cx, std::int32_t cy) const;
    // What the cell keeps of each of cell_items(cx, cy), entry for entry (position, height, effect):
    // walks test these before looking an id up.
    std::span<const CellSpot> cell_spots(std::int32_t cx, std::int32_t cy) const;
    std::vector<std::uint16_t> items_in_area(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) const;
    void update_fast_area(std::int32_t x, std::int32_t y);
    std::uint16_t item_entered_view(Item& item);
    void item_left_view(Item& item);
    unsigned expand_glob(const FlexArchive& archive, std::uint16_t id);
    void clear_transients();

    // --- Held items and movement ---
    void take_item(std::uint16_t id);
    std::uint16_t place_held(std::int32_t x, std::int32_t y, std::int32_t z);
    std::uint16_t put_held_into(std::uint16_t container, bool at_back);
    std::uint16_t put_held_front(std::uint16_t container) { return put_held_into(container, false); }
    std::uint16_t put_held_back(std::uint16_t container) { return put_held_into(container, true); }
    std::uint16_t drop_held();
    void move_item(std::uint16_t id, std::int32_t x, std::int32_t y, std::int32_t z);
    WorldPosition world_position(const Item& item) const;
    // Whether putting `item` into `container` would make the item its own ancestor.
    bool would_contain_itself(std::uint16_t item, std::uint16_t container) const;

    // --- Collision, placement and landing ---
    // Whether no item whose collision flags share a bit with `mask` overlaps a box of size X, Y, Z
    // at `at`; `blocker` (optional) gets the first solid item overlapping it. Boxes are not flipped.
    bool fits_at(std::int32_t box_x, std::int32_t box_y, std::int32_t box_z, std::uint16_t mask, WorldPosition at,
                 std::uint16_t* blocker = nullptr, std::uint16_t ignore = 0) const;
    // fits_at with the shape's own box and collision flags word.
    bool can_stand_at(std::uint16_t shape, WorldPosition at, std::uint16_t* blocker = nullptr,
                      std::uint16_t ignore = 0) const;
    // A new item placed at `at` when its box fits there; 0 otherwise.
    std::uint16_t create_item_at(std::uint16_t shape, std::uint8_t frame, WorldPosition at);
    // Which quarters of the shape's footprint at `at` rest on items of its collision classes whose
    // top is at its z (with `near`, up to 9 below; 0 then when none is exactly at it).
    std::uint8_t support_quadrants(std::uint16_t shape, WorldPosition at, bool near, std::uint16_t ignore) const;
    // Applies a sweep's result: moves the item, merges stacks and raises the touch events.
    void settle_item(std::uint16_t id, const SweepResult& result);
    void merge_stacks(std::uint16_t a, std::uint16_t b);
    void notify_touch(std::uint16_t mover, std::uint16_t touched, std::uint16_t speed);

    // --- Actors ---
    // The NPC's current action is none of 0, 1, 11, 16, 58; false without an NPC record.
    bool npc_combat_action(std::uint16_t item) const;
    // Actors off screen skip frames: the frameskip setting is 2 or more, or the item (missing
    // counts too) is not on the view's rectangle.
    bool actor_off_screen(std::uint16_t item) const;
    // Whether the action is a switched-on imported move of the avatar's shape: action 5 needs
    // front_roll_enabled, 27 and 51 to 53 crouched_steps_enabled.
    bool imported_move_enabled(std::uint16_t npc, std::uint16_t action) const;
    // The NPC record's in-combat bit; false without a record.
    bool npc_in_combat(std::uint16_t item) const;
    // The NPC record's weapon-ready bit; false without a record.
    bool npc_weapon_ready(std::uint16_t item) const;
    // The item's drawn box lies wholly inside the view vertically and at least half inside
    // horizontally; false for a missing item.
    bool in_view(std::uint16_t item) const;
    // Whether the NPC faces the controlled actor (mode 1: turned a quarter during its alert actions)
    // and can shoot or sweep its way to it.
    bool npc_sees_controlled(const AnimDat& anim, std::uint16_t item, std::int32_t mode) const;
    // When a sweep of a's box from a toward b (b's top when b is tall) meets b first: the distance in
    // steps of 16 units, rounded up past each multiple of 16; 0 otherwise, for a missing item and
    // from 49 steps.
    std::int32_t sweep_to_item(std::uint16_t a, std::uint16_t b) const;

    // --- Combat ---
    // The item is on screen in the current view rectangle.
    bool item_in_view(std::uint16_t item) const;
    // The auto-aim choice of a target for the shooter facing `direction` (8 directions unless
    // `sixteen`); with `anim`, the controlled NPC as shooter and precise aim on, only targets in its
    // line of fire. 0 for none within 1024 units.
    std::uint16_t choose_target(std::uint16_t shooter, std::uint32_t direction, bool sixteen,
                                const AnimDat* anim) const;
    // The one place where a hit on an item or NPC takes effect (see combat/apply_damage.h).
    void apply_damage(Kernel& kernel, const AnimDat& anim, const DamageRequest& hit);
    // False while the controlled actor's evasion window is open at `tick`.
    bool evasion_over(std::uint32_t tick) const;
    // The point the laser sight marks, at height z; none without a marked point.
    std::optional<WorldPosition> laser_target(std::int32_t z) const;

    // --- Aiming (world/player/) ---
    // The item exists and its shape has flag 0x10: the reticle and precise aim may pick it.
    bool is_targetable(std::uint16_t item) const;
    // The NPC record's crouched bit; false without a record.
    bool npc_crouched(std::uint16_t npc) const;
    // Puts the controlled NPC's aim point 200 units out along aim_angle (an angle above 360 is
    // first replaced from its facing), at its muzzle height; takes the first free aim slot when it
    // has none (none when all 64 are used). Clears aim_pending.
    void update_aim_slot(const AnimDat& anim);
    // Frees the aim slot unless aiming; forgets the precise-aim item of an NPC that cannot walk.
    void clear_aim();
    // The item of the active list that a pointer at `screen_angle` degrees (0 right, 90 up) points
    // at most closely, within 20 degrees, on screen, within 1024 units and in the controlled NPC's
    // line of fire; the current choice is favoured by 5 degrees. 0 for none.
    std::uint16_t precise_aim_choice(const AnimDat& anim, double screen_angle) const;

    // --- Item properties ---
    // Sets the quality and raises script event 12.
    void set_quality(std::uint16_t id, std::uint16_t quality);
    // Clears the item's flag bits that are set in `bits`. A clear of the equipped bit (0x0200) lets
    // go of every slot that names the item, as a take does.
    void clear_item_flags(Item& item, std::uint16_t bits);

    // --- Inventory (the player's is NPC 1's; see world/inventory/pickup_shapes.h) ---
    // The pickup: files the item into the player's inventory, merges it into a stack or consumes it
    // (credits, keycards, energy and shield upgrades); `notice` posts the pickup notice. False, with
    // the item left where it was, when it is not taken.
    bool give_item(std::uint16_t item, bool notice);
    // Whether a pickup of the shape would be taken (unlike give_item, a held weapon is not tested).
    bool can_take(std::uint16_t shape) const;
    // The first item of the shape in the player's 30 slots (slot 0 first), or 0.
    std::uint16_t find_in_inventory(std::uint16_t shape) const;
    // The first empty player slot in first .. first + count - 1, or 0; `first` without a record.
    std::uint16_t free_inventory_slot(std::uint16_t first, std::uint16_t count) const;
    // Below the cap, the stack's quality rises by 1 and the item is destroyed (after its notice
    // when asked); otherwise false and nothing changes.
    bool add_to_stack(std::uint16_t item, std::uint16_t stack, std::uint16_t cap, bool notice);
    // Takes the item into the player's contents and puts it into the slot.
    bool stow_item(std::uint16_t item, std::uint16_t slot);
    // Puts the item into an empty slot 1 to 29 of the NPC, at the front of its contents, equipped
    // with z = slot; a weapon becomes active when the active slot is invalid or empty. Refused
    // (nothing changes) for a missing item or NPC, the NPC itself, a bad or filled slot, or an
    // item held below the top of the held stack.
    bool set_inventory_slot(std::uint16_t npc, std::uint16_t slot, std::uint16_t item);
    // The item exists and, as an NPC, is alive and (unless it is the player) not in combat.
    bool is_available(std::uint16_t id) const;
    // Raises script event 1 (use) for an available item; the script's pid, else 0.
    std::uint16_t use_item(std::uint16_t id);

    // --- Player control (world/player/) ---
    // Not held busy, NPC 1 alive and under the player's control.
    bool player_can_act() const;
    // The controlled NPC has no record or its action is one of the plain ones (stand, walk, ...).
    bool controlled_in_plain_action() const;

    // --- The player's item search (world/player/pickup_search.cpp) ---
    // Lists the takeable or usable items near the avatar, nearest first (ties by id); with none,
    // the search does not start and sound 176 plays. Take-all hands over one per tick.
    void start_item_search(bool take_all);
    // A game key code while the search runs: take, step, use or leave.
    void search_key(std::uint32_t code);
    // The entry at the index when the search runs and its item exists, else 0.
    std::uint16_t search_current() const;
    // Takes the current entry (a shape with the near-search flag is used instead).
    void take_search_item();
    // The next entry; past the last, take-all ends and browse starts over.
    void search_advance();
    // After a take: browse ends, the taken item is given, take-all moves on.
    void finish_search_take();
    // Once per tick: in take-all mode the current entry is given and the index moves on.
    void take_all_step();
    // Ends the search at once.
    void stop_item_search();

    // --- Searches ---
    // The items touching the item's top face (sides bit 0) or its bottom face (bit 1) that satisfy
    // the condition script; with side_out, a byte per result: 1 on top, 2 below.
    std::vector<std::uint16_t> find_touching(std::uint16_t item, unsigned sides, ByteSpan script,
                                             std::vector<std::uint8_t>* side_out = nullptr) const;

    // --- Cheats (world/player/cheat_keys.cpp) ---
    // Matches key presses (not their auto-repeats) against the cheat sequence; the full sequence
    // switches cheat mode, plays sound 259 and shows the new state.
    void cheat_code_key(const GameKeyEvent& event);
    // The cheat keys H, T, f, ~, Ctrl+Q, Ctrl+L and Ctrl+M by game key code: each is handled
    // (true) whether or not its condition held; any other code gives false. `edition_123` picks
    // the order of the music tracks.
    bool cheat_key(std::uint32_t code, bool edition_123);

    // --- Chargers ---
    // The energy the item can be charged to: the avatar's by charge level 1/2/3, else 0.
    std::int32_t charge_capacity(std::uint16_t item) const;

    // --- Camera and view ---
    void set_camera(std::int32_t x, std::int32_t y, std::int32_t z);
    void place_camera(std::int32_t x, std::int32_t y, std::int32_t z);
    void set_view_center(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t view_x, std::int32_t view_y);
    void set_view_size(std::int32_t width, std::int32_t height);
    // Sizes the view and the fast area's margins without moving the camera: for a World not placed
    // yet, whose first placement then frames the view at this size.
    void size_view(std::int32_t width, std::int32_t height);
    void scroll_view(std::int32_t dx, std::int32_t dy);
    // The controlled NPC that the camera follows is being placed at x, y, z.
    void follow_moved(std::int32_t x, std::int32_t y, std::int32_t z);
    void camera_follow(std::uint64_t elapsed_us);
    ViewRect view_rect() const;
    void clamp_reference_window();
    // Through the frame-box hook; without the hook or a box the item is not on screen.
    bool item_on_screen(const Item& item, const ViewRect& rect) const;
    bool item_fully_on_screen(const Item& item, const ViewRect& rect) const;

    // --- Maps ---
    void populate_map(std::int32_t n);
    void unload_map();
    void change_map(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t n);
    void teleport_item(std::uint16_t id, std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t n);
    // The first destination egg (family 8, frame 1, quality's low byte = egg) in the search order of
    // the whole map; 0 for none.
    std::uint16_t find_egg(std::uint16_t egg) const;
    // After a load: destroys the glob items whose egg no longer lies in the world; returns how many.
    unsigned drop_orphan_glob_items();

    // --- Saved games ---
    // Entry 0; fails with "item N past the item table" for a saved item with an id above 10239.
    Bytes save_items() const;
    void save_items(Bytes& out) const;          // the same into `out`, reusing its storage
    Bytes save_globals() const;                 // entry 1
    Bytes save_active_list(unsigned n) const;   // entries 50, 51, 52 for n = 0, 1, 2
    Bytes save_npc_records() const;             // entry 10
    Bytes save_state_block() const;             // entry 20
    // Reads entries 0, 1, 10 and 20 in place of the items, their ids, cells and held stack, the
    // list of active items and what the entries hold, keeping the shapes, tables, archives, hooks,
    // settings and everything else; returns the number of items inserted. What it reads comes out
    // as in a new World, down to the order of walks over the item table; the tables keep their
    // memory for the next load. A damaged saved game fails with "read past end of data" before
    // anything changes.
    unsigned load(const FlexArchive& archive);

    // --- Hooks ---
    // Copies the hooks, lets `install` set its own members in the copy and moves the copy back.
    void install_hooks(const std::function<void(WorldHooks&)>& install);

    // --- Internals: read here, changed only through the operations above ---
    const IdAllocator& ids() const { return ids_; }
    const CellGrid& cell_grid() const { return cells_; }
    const ActiveList& active_list() const { return active_; }

    // Checks the invariants that every operation keeps (each item held once by its parent
    // and each content naming its container; only loose items linked, each into exactly one
    // cell; the held flag on every item of the held stack and none of them in a cell; the free-id
    // bits matching the queues and no free id in use; every used inventory slot of an NPC naming an
    // item of its own; no containment cycle); the first one broken, described, or empty when all hold.
    std::string check_invariants() const;

    // --- Items and ids ---
    ItemTable items;
    RemovedItems removed_items;
    std::uint16_t saved_word = 0;
    std::vector<std::uint16_t> held;  // the held-item stack; the back is the top

    // --- Shapes, tables and archives of the game data ---
    std::vector<ShapeInfo> shape_infos;
    Bytes damage_table;  // entry 0 of STATIC/DAMAGE.FLX: 6 bytes per shape
    // STATIC/TRIG.DAT of the game, when it has one; read through trig_table().
    const TrigTable* loaded_trig = nullptr;
    const FlexArchive* glob_archive = nullptr;
    const FlexArchive* map_archive = nullptr;

    // --- Hooks and services of the layers above ---
    WorldHooks hooks;
    Audio* audio = nullptr;
    std::function<std::optional<FrameBox>(std::uint16_t shape, std::uint16_t frame)> frame_box;

    // --- NPC records ---
    std::array<NpcRecord, npc_record_count> npcs{};
    std::map<std::uint16_t, std::uint16_t> pending_deaths;  // NPC id -> its living shape

    // --- Map, fast area and glob expansion ---
    std::int32_t map = -1;
    FastArea fast_area;
    std::uint8_t in_expansion = 0;

    // --- Camera and view ---
    std::uint32_t camera_x = 0, camera_y = 0, camera_z = 0;
    std::int16_t view_x = 0, view_y = 0;
    std::int16_t view_max_x = 639, view_max_y = 479;
    std::uint16_t followed_item = 1;
    std::uint8_t status_bar_shown = 0;
    std::int32_t margin_sum = 5, margin_diff = 3;
    std::uint8_t reference_window = 1;
    std::int32_t ref_x = 0, ref_y = 0;
    std::uint8_t anchor_valid = 0;
    std::int32_t anchor_x = 0, anchor_y = 0;
    FollowTarget follow_target;
    std::deque<TrailSample> trail;
    std::uint64_t trail_time = 0;
    double smooth_x = 0, smooth_y = 0;
    std::int32_t snap_x = 0, snap_y = 0;
    std::uint8_t first_placement = 1;

    // --- Palette ---
    std::array<std::uint8_t, 768> palette{};
    std::array<std::uint8_t, 768> base_palette{};
    std::uint8_t palette_override = 0;
    std::uint8_t keep_palette_override = 0;

    // --- Saved game state ---
    std::uint8_t toggle = 0;
    std::uint16_t difficulty = 1;
    std::array<std::uint8_t, 21> save_header{};
    std::uint32_t random_state = 0x0BAD0BAD;  // x3 generator, saved
    std::uint32_t lcg_state = 1;              // linear congruential generator, not saved

    // --- Player control ---
    std::uint16_t controlled_npc = 1;
    std::uint16_t shield_charge = 5000;
    std::uint16_t charge_level = 0;
    std::uint32_t keycards = 0;
    std::uint16_t shield_sprite_pid = 0;
    std::uint16_t shield_sprite_item = 0;
    std::uint8_t player_busy = 0;
    std::uint8_t input_locked = 0;
    std::uint8_t script_flag = 0;
    std::int32_t busy_holds = 0;
    std::uint8_t input_mode = 0;
    std::int32_t mouse_turn_amount = 0;
    std::int32_t mouse_speed = 2;
    std::uint32_t mouse_turn_time = 0;
    std::uint32_t evade_start = 0, evade_ticks = 0;
    std::uint16_t evade_level = 1;
    std::array<PickupNotice, pickup_notice_count> pickup_notices{};

    // --- Aiming and firing ---
    std::uint16_t auto_firer = 0;
    std::uint8_t fire_wanted = 0;
    std::uint8_t auto_firing = 0;
    std::uint8_t reticle_on = 1;
    std::uint8_t aiming = 0;
    std::uint8_t controlled_lacks_walk = 0;
    std::uint8_t aim_pending = 0;
    std::int32_t aim_angle = 1000;  // 1000 = none
    std::int32_t aim_slot = -1;
    std::uint16_t reticle_target = 0;
    std::int32_t reticle_slot = -1;
    std::uint16_t reticle_sprite_pid = 0;
    std::int32_t reticle_direction = 16;  // 16 = none
    std::uint32_t reticle_pick_time = 0;
    std::uint32_t reticle_timer_time = 0;
    std::uint16_t auto_aim_item = 0;
    std::array<AimSlot, aim_slot_count> aim_slots{};

    // --- Cheats ---
    CheatState cheats;

    // --- Search of a container or the ground ---
    std::uint8_t search_active = 0;
    std::vector<std::uint16_t> search_items;
    std::int32_t search_index = -1;
    std::uint8_t search_take_all = 0;
    std::uint16_t search_taken = 0;

    // --- Settings copied from the configuration ---
    std::int32_t frameskip = 0;
    std::uint8_t smooth_follow = 0;
    std::uint8_t precise_aim = 0;
    std::uint8_t remainsloot = 0;
    std::uint8_t fixoriginalbugs = 0;
    std::uint8_t front_roll_enabled = 0, crouched_steps_enabled = 0;

private:
    // The body of load, once the saved game is known to be readable.
    unsigned read_saved_game(const FlexArchive& archive);

    IdAllocator ids_;
    CellGrid cells_;
    ActiveList active_;
    SlotNamers slot_namers_;

    std::vector<std::uint16_t> fast_area_movers(const FastArea& from, const FastArea& to) const;
    void destroy_begin(std::uint16_t id);
    void destroy_finish(std::uint16_t id);
    // An equipped item leaves its place (taken or destroyed) or loses its equipped bit: every slot
    // that names it, of its parent and of each NPC it was put into, is cleared, and it is equipped
    // no more. The one place where the bit is cleared.
    void release_from_slots(Item& item);
    // The NPC goes: the items equipped loose at its feet, which no parent ties to it, are released.
    void release_loose_equipment(std::uint16_t npc);
};

}  // namespace halvrost
