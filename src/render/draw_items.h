#pragma once
// The two users of a display list in painter's order: drawing it into the view's surface, with a
// hook after each entry for the layers that must sit on that entry, and picking the entries whose
// opaque pixels lie under a screen point.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "gamedata/palette.h"
#include "render/draw_item.h"

namespace halvrost {

struct Surface8;

// Runs after an entry's frame is drawn and before the next entry's.
using DrawItemHook = std::function<void(Surface8& surface, const DrawItem& entry)>;

// Draws every entry in list order, clipped to the surface: mirrored when flipped, through the blend
// data when its shape is translucent (flag 0x800; extra sprites never are) and blend is not null.
// The hook, when not empty, runs once after each entry. Frames that the shape cache handed out
// never fail to draw.
void draw_items(Surface8& surface, std::span<const DrawItem> list, const BlendData* blend, const DrawItemHook& hook);

// Indices (ascending) of the entries whose screen box holds (x, y) and whose frame has an opaque
// pixel there; the last one is the front-most. A frame whose run data ends early fails with "read
// past end of data", which is passed on: frames of the shape cache have been checked already.
std::vector<std::uint64_t> pick_draw_items(std::span<const DrawItem> list, std::int32_t x, std::int32_t y);

}  // namespace halvrost
