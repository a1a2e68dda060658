#pragma once
// The cheat keys: the typed sequence that switches cheat mode, the debugging keys it unlocks (and
// the two that always work), the revive key and the gift of all weapons and ammunition.

#include <cstdint>

#include "world/player/game_key_event.h"

namespace halvrost {

class Kernel;
class World;
namespace dtable {
class NpcTypes;
}

// Results of give_new.
enum class GiveResult : std::uint8_t { not_created = 0, refused = 1, given = 2 };

// F10 pressed while cheats.active: a dead controlled NPC comes back with full hit points; a living
// one gets all weapons (with Ctrl, immortality is switched first). Every other event gives false.
// `edition_123` is true when the data's version text is "1.23".
bool cheat_revive(Kernel& kernel, World& world, const dtable::NpcTypes& types, const GameKeyEvent& event,
                  bool edition_123);

// Creates an item of the shape and gives it to the player with the pickup notice; a refused item
// is destroyed.
GiveResult give_new(World& world, std::uint16_t shape);

// The quality of an existing item of shape family 1, set without its event.
void set_charge_quality(World& world, std::uint16_t item, std::uint16_t quality);

// Credits, the two keys, full energy, the weapon list chosen by Ctrl or Alt in the modifier word,
// the pickups and the ammunition.
void give_all(World& world, std::uint16_t modifiers);

}  // namespace halvrost
