// Frame composition: the world view filling the frame, the 640 x 480 screen layer centred in it
// and the status bar at its bottom edge.
#include <algorithm>

#include "game/frame_layout.h"
#include "game/game.h"
#include "game/lighting_settings.h"
#include "lighting/liquids.h"
#include "render/build_draw_list.h"
#include "render/draw_items.h"
#include "world/kernel/kernel.h"
#include "world/npc_record.h"
#include "world/world.h"

namespace halvrost {

namespace {

// Drawn at frame 0 over the item the World's search currently targets.
inline constexpr std::uint16_t reticle_shape = 1443;
// The weapon overlay is drawn only on the entry whose item has both this id and player_shape.
inline constexpr std::uint16_t player_item = 1;
inline constexpr std::uint16_t player_shape = 1;
// The player's action that still gets a weapon overlay when the player is not in combat.
inline constexpr std::uint16_t firing_action = 11;
// The smoke kind and burst size of burning oil.
inline constexpr std::uint8_t burning_oil_smoke = 4;
inline constexpr float burning_oil_smoke_scale = 0.8f;

// Returns null when the cache has no such shape or the frame index is past its last frame, so
// callers skip drawing instead of indexing out of range.
const ShapeFrame* shape_frame(ShapeCache& cache, std::uint16_t shape, std::uint16_t frame) {
    const Shape* found = cache.get(shape);
    if (!found || frame >= found->frames.size()) return nullptr;
    return &found->frames[frame];
}

// An aim-marker slot the World names, when it is a real slot holding a shape.
bool marker_slot_in_use(const World& world, std::int32_t slot) {
    // Negative slots and slots at or past aim_slot_count are rejected before aim_slots is indexed;
    // for example, a slot of -1 names no marker.
    return slot >= 0 && static_cast<std::size_t>(slot) < aim_slot_count &&
           world.aim_slots[static_cast<std::size_t>(slot)].shape != 0;
}

}  // namespace

// The pointer is stored so that a lighting object made later in capture_lighting also gets it. A
// lighting object that already exists is updated at once.
void Game::set_lighting_gpu(LightingGpu* gpu) {
    lighting_gpu_ = gpu;
    if (world_lighting_) world_lighting_->set_gpu(gpu);
}

void Game::render(Surface8& frame, RenderStats* stats) {
    // Per-frame state is cleared first: the lighting's captured size and the saved laser
    // background, which draw_world_view refills only when the beam is visible.
    if (world_lighting_) world_lighting_->reset_captured_size();
    laser_base_ = Surface8();
    const FrameLayout layout = prepare_frame(frame);
    // The layer offset is kept for draw_screen_layer and for the pickup notices in render_view.
    layer_x_ = layout.layer_x;
    layer_y_ = layout.layer_y;
    const FrameContent content = frame_content({
        .movie_playing = movie_ != nullptr,
        .title_menu_open = title_menu_ != nullptr,
        .modal_open = modal_ != nullptr,
        .modal_shows_world = modal_ && modal_->shows_world(),
        .message_box_open = message_box_ != nullptr,
    });
    const bool world_shown = content == FrameContent::world_view;
    // When the world is hidden, a frame larger than the layer is blanked to palette index 0 before
    // the layer goes on top. Otherwise the frame is left as it is.
    if (world_shown) render_view(frame, stats, false);
    else if (layout.larger) std::fill(frame.pixels.begin(), frame.pixels.end(), std::uint8_t{0});
    draw_screen_layer(frame, world_shown);
    // A playing movie is all the frame shows.
    if (content != FrameContent::movie) draw_display_notice(frame);
}

// Draws in order: the autosave icon and message box (only over a shown world), then either the
// movie picture alone or the title menu or the modal, and the mouse pointer last. A movie returns
// early, so no pointer is drawn over it.
void Game::draw_screen_layer(Surface8& frame, bool world_shown) {
    draw_on_layer(frame, layer_x_, layer_y_, [this, world_shown](Surface8& layer) {
        if (world_shown) {
            draw_autosave_icon(layer);
            if (message_box_) message_box_->draw(layer);
        }
        if (movie_) {
            copy_centre(movie_->picture(), layer);
            return;
        }
        if (title_menu_)
            title_menu_->draw(layer);
        else if (modal_)
            modal_->draw(layer);
        mouse_pointer_.draw(layer);
    });
}

void Game::draw_on_layer(Surface8& frame, std::int32_t x, std::int32_t y,
                         const std::function<void(Surface8&)>& draw) {
    // A frame that is exactly the layer's size is handed to the drawer directly. Otherwise the
    // window at (x, y) is copied into layer_scratch_, drawn on, and copied back, so every drawer
    // sees a layer-sized surface.
    if (frame.width == layer_width && frame.height == layer_height) {
        draw(frame);
        return;
    }
    const FrameLayout window{.layer_x = x, .layer_y = y, .larger = true};
    copy_layer_out(frame, window, layer_scratch_);
    draw(layer_scratch_);
    copy_layer_back(layer_scratch_, window, frame);
}

void Game::draw_status_bar(Surface8& frame) {
    // Frames smaller than the layer get no status bar. The x offset centres the layer: with a
    // 640-wide layer, a 1024-wide frame gives (1024 - 640) / 2 = 192.
    if (frame.width < layer_width || frame.height < layer_height) return;
    const FrameLayout layout{.layer_x = (frame.width - layer_width) / 2};
    const ScreenPoint origin = status_bar_origin(frame, layout);
    draw_on_layer(frame, origin.x, origin.y, [this](Surface8& layer) { status_bar_.draw(layer, *world_); });
}

void Game::render_view(Surface8& frame, RenderStats* stats, bool fixed) {
    World& world = *world_;
    // When the view is fixed or a screen is up, the World's view size is kept. If that size
    // differs from the frame, the view is drawn into its own surface and centred in the frame.
    // Otherwise the World's view is resized to the frame and drawn straight into it.
    const bool view_kept = fixed || screen_up();
    if (view_kept && (frame.width != world.view_max_x + 1 || frame.height != world.view_max_y + 1)) {
        Surface8 view(world.view_max_x + 1, world.view_max_y + 1, 0);
        draw_world_view(view, stats, true);
        copy_centre(view, frame);
    } else {
        if (!view_kept) world.set_view_size(frame.width, frame.height);
        draw_world_view(frame, stats, fixed);
    }
    draw_status_bar(frame);
    // Pickup notices are drawn on the layer only while no screen is open.
    if (!screen_open_) {
        draw_on_layer(frame, layer_x_, layer_y_,
                      [this](Surface8& layer) { pickup_view_.draw(layer, world_->pickup_notices); });
    }
}

void Game::draw_world_view(Surface8& frame, RenderStats* stats, bool fixed) {
    World& world = *world_;
    std::fill(frame.pixels.begin(), frame.pixels.end(), std::uint8_t{0});
    const Config& s = settings_;
    // The original display mode hides glass debris, casings, marks and the laser sight. Barrel
    // leaks are not hidden; they follow only their own setting.
    const bool effects_shown = !original_display_;
    ViewExtras extras;
    if (s.glassdebris && effects_shown) glass_debris_.add_shards(extras);
    const ViewOrigin origin{world.view_x, world.view_y};
    const std::vector<DrawItem> list =
        build_draw_list(world, shape_cache_, origin, frame.width, frame.height, stats, &extras);

    const std::uint32_t tick = kernel_->tick();
    // Casings keep stepping whenever their setting is on, even in the original display; only their
    // drawing depends on effects_shown.
    if (s.casings) casings_.step(world, tick, impact_marks_);
    else casings_.clear();
    const bool casings_drawn = effects_shown && s.casings && !casings_.in_flight().empty();
    const bool marks_drawn = effects_shown && (s.impactmarks || s.bloodmarks || s.casings);
    if (marks_drawn) impact_marks_.prepare_frame(world, world.base_palette, {s.impactmarks, s.bloodmarks, s.casings});
    else if (!s.impactmarks && !s.bloodmarks && !s.casings) impact_marks_.clear();
    if (s.barrelleaks) {
        barrel_leaks_.advance(world, tick);
        // Leaks are advanced and prepared against this frame's draw list and view. Loose flames
        // are drawn before the items, and drops are drawn after them (below).
        barrel_leaks_.prepare_frame(world, world.base_palette, list, world.view_x, world.view_y, frame.width,
                                    frame.height);
        barrel_leaks_.draw_loose_flames(frame);
    } else {
        barrel_leaks_.clear();
    }
    // The hook runs as each item is drawn, so marks, leaks, the weapon overlay and casings share
    // that item's place in the draw order.
    draw_items(frame, list, &blend_tables_, [&](Surface8& surface, const DrawItem& entry) {
        if (marks_drawn) impact_marks_.draw_item(surface, entry);
        // The hook is handed the list's own entries, so the index is the entry's place in it.
        if (s.barrelleaks) barrel_leaks_.draw_item(surface, entry, static_cast<std::size_t>(&entry - list.data()));
        draw_weapon_overlay(surface, entry);
        if (casings_drawn) casings_.draw_item(surface, entry, impact_marks_);
    });
    if (s.barrelleaks) barrel_leaks_.draw_drops(frame);
    // Leaks are handed to lighting only after capture_lighting, which is what creates
    // world_lighting_ on first use.
    if (world_view_lit(s.lighting, original_display_ != 0)) {
        capture_lighting(list, frame);
        if (s.barrelleaks) pass_leaks_to_lighting();
    }
    last_view_tick_ = tick;

    const bool beam_visible = laser_visible();
    draw_effect_sprites(frame, beam_visible);
    draw_target_reticle(frame);
    // With the beam visible and the view not fixed, a copy of the finished view, including sprites
    // and reticle, is kept in laser_base_. render empties it again at the start of each frame.
    if (beam_visible && !fixed) laser_base_ = frame;
}

// Makes the lighting object on first need and hands it the graphics-processor object stored
// earlier. It then captures the frame and draw list with the view origin, palette, lighting
// settings and tick.
void Game::capture_lighting(const std::vector<DrawItem>& list, const Surface8& frame) {
    if (!world_lighting_) {
        world_lighting_ = std::make_unique<WorldLighting>(shape_cache_);
        world_lighting_->set_gpu(lighting_gpu_);
    }
    const World& world = *world_;
    world_lighting_->capture(world, list, frame, world.view_x, world.view_y, world.palette, lighting_options(settings_),
                             kernel_->tick());
}

// Glowing pixels of leaking oil are marked as liquid for lighting. With volumetric smoke on, each
// smoke point also adds a puff of burning-oil smoke.
void Game::pass_leaks_to_lighting() {
    std::vector<LiquidPixel> liquids;
    liquids.reserve(barrel_leaks_.glow_pixels().size());
    for (const leak::GlowPixel& glow : barrel_leaks_.glow_pixels()) liquids.push_back({glow.pixel, glow.colour});
    world_lighting_->mark_liquids(liquids);
    if (!settings_.volumetricsmoke) return;
    for (const leak::SmokePoint& point : barrel_leaks_.smoke_points(last_view_tick_))
        world_lighting_->add_puffs({point.x, point.y, point.z}, burning_oil_smoke, burning_oil_smoke_scale, {});
}

bool Game::laser_visible() const {
    // The beam is visible only when its setting is on, the enhanced display is in use, and the
    // sight's visibility is above zero.
    return settings_.lasersight && !original_display_ && laser_sight_.visibility() > 0;
}

// Skipped while a screen is open. Each aim slot holding a shape is drawn at its screen position,
// but the aim and reticle marker slots are left out while the beam is visible.
void Game::draw_effect_sprites(Surface8& frame, bool beam_visible) {
    if (screen_open_) return;
    const World& world = *world_;
    const ScreenPoint view{world.view_x, world.view_y};
    for (std::size_t slot = 0; slot < aim_slot_count; ++slot) {
        const AimSlot& sprite = world.aim_slots[slot];
        if (sprite.shape == 0) continue;
        const auto index = static_cast<std::int32_t>(slot);
        // A slot counts as a marker only when it is the World's aim_slot or reticle_slot and that
        // slot is a real, filled one.
        const bool aim_marker = (index == world.aim_slot && marker_slot_in_use(world, world.aim_slot)) ||
                                (index == world.reticle_slot && marker_slot_in_use(world, world.reticle_slot));
        if (beam_visible && aim_marker) continue;
        const ShapeFrame* image = shape_frame(shape_cache_, sprite.shape, sprite.frame);
        if (!image) continue;
        const ScreenPoint at = sprite_screen_position(sprite.x, sprite.y, sprite.height, view);
        image->draw(frame, at.x, at.y, false, nullptr);
    }
}

// The footprint comes from the target's shape info when there is one; otherwise ReticleTarget
// keeps its defaults. Nothing is drawn without a target item or a reticle frame.
void Game::draw_target_reticle(Surface8& frame) {
    if (screen_open_) return;
    const World& world = *world_;
    const std::uint16_t target = world.search_current();
    const Item* item = target ? world.find_item(target) : nullptr;
    if (!item) return;
    ReticleTarget where{.x = static_cast<std::uint16_t>(item->x), .y = static_cast<std::uint16_t>(item->y), .z = item->z};
    if (const ShapeInfo* info = world.shape_info(item->shape)) {
        where.footprint_x = info->footprint_x;
        where.footprint_y = info->footprint_y;
        where.footprint_z = info->footprint_z;
    }
    const ShapeFrame* image = shape_frame(shape_cache_, reticle_shape, 0);
    if (!image) return;
    const ScreenPoint at = reticle_screen_position(where, {world.view_x, world.view_y});
    image->draw(frame, at.x, at.y, false, nullptr);
}

void Game::draw_weapon_overlay(Surface8& frame, const DrawItem& entry) {
    if (!entry.item || entry.item->id != player_item || entry.item->shape != player_shape) return;
    const World& world = *world_;
    // Drawn only while the player is in combat or firing. The animation frame is byte16 of the
    // player's NPC record, and it is looked up together with the weapon shape, action and
    // direction.
    const std::uint16_t action = world.npc_u16(player_item, npc_field::action);
    if (!world.npc_in_combat(player_item) && action != firing_action) return;
    const Item* weapon = world.find_item(world.npc_active_item(player_item));
    const AnimAction* anim = anim_dat_.action(player_shape, action);
    if (!weapon || !anim) return;
    const std::uint8_t anim_frame = world.npcs[player_item][npc_field::byte16];
    const WeaponOverlay overlay =
        weapon_overlays_.frame(weapon->shape, action, anim, world.npc_direction(player_item), anim_frame);
    // An overlay of shape 0 and frame 0 counts as nothing to draw.
    if (!overlay.valid || (overlay.shape == 0 && overlay.frame == 0)) return;
    if (const ShapeFrame* image = shape_frame(shape_cache_, overlay.shape, overlay.frame))
        image->draw(frame, entry.screen_x + overlay.x, entry.screen_y + overlay.y, false, nullptr);
}

}  // namespace halvrost
