// Hits on items: the routing between a breakable item's own damage and its script's hit event, and
// the breaking of breakable items.
#include <array>

#include "gamedata/random.h"
#include "world/effects/damage_row.h"
#include "world/explosions.h"
#include "world/world.h"

namespace halvrost {

namespace {

// The item event that carries a hit to the item's script.
constexpr std::uint16_t hit_event = 6;
constexpr std::int32_t highest_kept_z = 251;  // items above it are not destroyed when they break
// The frame bytes are row bytes 2 to 4, the same bytes that give the replacement shape and frame.
// The replaced bit decides which reading applies.
constexpr std::size_t first_frame_byte = 2;

// Returns none for a missing item, so a returned row means the item exists.
std::optional<DamageRow> row_of(const World& world, std::uint16_t item) {
    const Item* found = world.find_item(item);
    return found ? damage_row(world.damage_table, found->shape) : std::nullopt;
}

// With a breakable row that is not scripted, or a scripted one whose hit cannot break it yet.
bool breaks_without_script(const Item& item, const DamageRow& row, std::int32_t d) {
    if (!row.has(damage_bit::scripted)) return true;
    // Example for a scripted row: with 10 hit points, a hit of 4 takes this path and leaves 6,
    // while a hit of 12 goes to the script first. Zero hit points go to the script unless the item
    // is already broken.
    return item.has(item_flag::exploding_high) || (item.hit_points != 0 && (d == 0 || item.hit_points > d));
}

void run_hit_script(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item, std::uint16_t hit,
                    std::uint16_t word, std::int32_t d) {
    // An item without a hit event gets nothing, not even its own damage.
    if (!raise(world.hooks.item_has_event, item, hit_event)) return;
    // The arguments are the hit and its word, each low byte first.
    const std::array<std::uint8_t, 4> args{static_cast<std::uint8_t>(hit), static_cast<std::uint8_t>(hit >> 8),
                                           static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8)};
    raise(world.hooks.script_event_args, item, hit_event, ByteSpan(args));
    const Item* after = world.find_item(item);
    // After the script, the item's own damage still applies unless the script removed the item.
    if (after && after->z != removed_z) damage_breakable(kernel, world, anim, item, d);
}

// The broken item becomes the replacement shape and frame, keeping its quality.
void replace_broken(World& world, std::uint16_t item, const DamageRow& row) {
    const Item* found = world.find_item(item);
    // Quality and position are read before the destroy.
    const std::uint16_t quality = found->quality;
    const WorldPosition at{found->x, found->y, found->z};
    // An item above z 251 is kept, so the replacement appears at the same spot alongside it.
    if (found->z <= highest_kept_z) world.destroy_item(item);
    const std::uint16_t made = world.create_item_at(row.replacement_shape(), row.replacement_frame(), at);
    if (Item* replacement = world.find_item(made)) replacement->quality = quality;
}

// The frame of a broken item that is not replaced; it may be destroyed instead.
void change_broken_frame(World& world, std::uint16_t item, const DamageRow& row, bool by_damage) {
    Item& found = *world.find_item(item);
    const auto frame_byte = [&](std::size_t index) { return row.bytes[first_frame_byte + index]; };
    if (row.has(damage_bit::random_frame)) {
        // The count skips zero bytes, the index does not: kept as the data expects it.
        const auto choices = static_cast<std::uint16_t>(1 + (frame_byte(1) != 0) + (frame_byte(2) != 0));
        world.set_frame(found, frame_byte(random_mod(world.random_state, choices)));
        return;
    }
    // Example: bytes 0, 3, 5 give a count of 2, so the index picks 0 or 3, and the frame may stay
    // as it is.
    const auto nonzero = static_cast<std::uint16_t>((frame_byte(0) != 0) + (frame_byte(1) != 0) + (frame_byte(2) != 0));
    if (nonzero == 0) {
        // With no frame bytes, the item is destroyed only when it broke by damage and sits at z
        // 251 or lower; otherwise it stays unchanged.
        if (by_damage && found.z <= highest_kept_z) world.destroy_item(item);
        return;
    }
    world.set_frame(found, static_cast<std::uint16_t>(found.frame + frame_byte(random_mod(world.random_state, nonzero))));
}

}  // namespace

void hit_item(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item, std::uint16_t hit,
              std::uint16_t word) {
    const Item* found = world.find_item(item);
    if (!found) return;
    // Only a damaging hit carries damage, in the low byte of the word. Other hits count as 0.
    const std::int32_t d = hit == damaging_hit ? (word & 0xFF) : 0;
    const std::optional<DamageRow> row = damage_row(world.damage_table, found->shape);
    // Items without a breakable row always take the script path.
    if (row && row->has(damage_bit::breakable) && breaks_without_script(*found, *row, d)) {
        const bool broke = damage_breakable(kernel, world, anim, item, d);
        // The item's processes are killed only when it broke and its row is not scripted.
        if (broke && !row->has(damage_bit::scripted)) raise(world.hooks.kill_item_processes, item);
        return;
    }
    run_hit_script(kernel, world, anim, item, hit, word, d);
}

void damage_item(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item, std::int32_t damage,
                 std::int32_t shot_kind) {
    // The word packs the damage in the low byte and the shot kind above it, which is how hit_item
    // unpacks it.
    hit_item(kernel, world, anim, item, damaging_hit, static_cast<std::uint16_t>((damage & 0xFF) | shot_kind << 8));
}

bool damage_breakable(Kernel& kernel, World& world, const AnimDat& anim, std::uint16_t item, std::int32_t d) {
    const std::optional<DamageRow> row = row_of(world, item);
    Item* found = world.find_item(item);
    // found is non-null whenever row is set. An item that is already broken takes no more damage.
    if (!row || !row->has(damage_bit::breakable) || found->has(item_flag::exploding_high)) return false;
    bool by_damage = false;
    // An item with hit points loses d and breaks once d reaches them: 10 points and a hit of 4
    // leave 6, and a hit of 10 breaks it. With no hit points, any call breaks it, but that does
    // not count as broken by damage.
    if (found->hit_points > 0) {
        if (d <= 0) return false;
        if (d < found->hit_points) {
            found->hit_points = static_cast<std::uint8_t>(found->hit_points - d);
            return false;
        }
        found->hit_points = 0;
        by_damage = true;
    }
    // The item is marked broken before the explosion, so any hit that reaches it meanwhile returns
    // false.
    found->flags |= item_flag::exploding_high;
    world.unmark_active(*found);
    if (row->explosion_kind() >= 0)
        explode_item(kernel, world, anim, item, row->explosion_kind(), row->has(damage_bit::destroyed),
                     row->has(damage_bit::blast));
    if (row->sound() != 0 && world.audio) world.audio->sound_sources().play_once(world, row->sound(), item);
    // The explosion may have destroyed the item; it still counts as broken.
    if (!world.find_item(item)) return true;
    if (row->has(damage_bit::replaced))
        replace_broken(world, item, *row);
    else
        change_broken_frame(world, item, *row, by_damage);
    return true;
}

}  // namespace halvrost
