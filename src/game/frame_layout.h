#pragma once
// The geometry of composing a frame: where the 640 x 480 screen layer (screens, pointer,
// notices) sits in a frame of any size, where the status bar goes, how a fixed-size view is
// centred in a frame of another size, and where effect sprites and the target reticle land on
// the screen. Sizes in pixels; world positions in world units.

#include <cstdint>

#include "gamedata/surface8.h"
#include "world/view_math.h"

namespace halvrost {

inline constexpr std::int32_t layer_width = 640;
inline constexpr std::int32_t layer_height = 480;

struct FrameLayout {
    std::int32_t layer_x = 0;
    std::int32_t layer_y = 0;
    bool larger = false;  // the frame is bigger than the layer: layer drawing goes through a scratch surface
};

// Makes the frame fit for drawing and says where the layer goes. A frame of at least 640 x 480
// that is not exactly that size keeps its size and gets the layer centred ((w - 640) / 2,
// (h - 480) / 2); any frame smaller in either direction is replaced by a zero-filled 640 x 480 one.
FrameLayout prepare_frame(Surface8& frame);

// The top-left corner of the status bar's 640 x 480 window: the layer's column, the frame's
// bottom 480 rows (the frame is at least 640 x 480).
ScreenPoint status_bar_origin(const Surface8& frame, const FrameLayout& layout);

// Copies the layer's window of the frame into `scratch` (made 640 x 480 and zero-filled when it
// is not that size), so the layer can be drawn on its own surface.
void copy_layer_out(const Surface8& frame, const FrameLayout& layout, Surface8& scratch);
// Copies `scratch` back into the layer's window of the frame.
void copy_layer_back(const Surface8& scratch, const FrameLayout& layout, Surface8& frame);

// Clears `to` to 0 and copies the centre of `from` into the centre of `to`: rows = the smaller
// height, columns = the smaller width, each side offset by half its size difference.
void copy_centre(const Surface8& from, Surface8& to);

// The screen position of an effect sprite at world (x, y, z) for the view origin: x = ((x - y)
// >> 1) - view x, y = ((x + y) >> 2) - z - view y, with arithmetic shifts.
ScreenPoint sprite_screen_position(std::int32_t x, std::int32_t y, std::int32_t z, ScreenPoint view);

// Where the target reticle is drawn for an item at 16-bit (x, y) and world z whose footprint is
// (fx, fy, fz) (all 0 without shape information): x' = x - 8 fx, y' = y - 8 fy, h = fz; screen
// x = ((x' - y') >> 1) - view x, y = ((x' + y') >> 2) - view y - ((z + 4 h) mod 256).
struct ReticleTarget {
    std::uint16_t x;
    std::uint16_t y;
    std::int32_t z;
    std::int32_t footprint_x = 0;
    std::int32_t footprint_y = 0;
    std::int32_t footprint_z = 0;
};
ScreenPoint reticle_screen_position(const ReticleTarget& target, ScreenPoint view);

// What a frame shows, by the first state that applies.
enum class FrameContent : std::uint8_t {
    movie,         // only the movie's picture
    screen_layer,  // a title menu, or a modal screen that hides the world: no world view at all
    world_view,    // the world, then the autosave icon, a message box, a modal screen that shows the world, the pointer
};

struct FrameState {
    bool movie_playing = false;
    bool title_menu_open = false;
    bool modal_open = false;
    bool modal_shows_world = false;
    bool message_box_open = false;  // drawn over the world; never hides it
};

FrameContent frame_content(const FrameState& state);

// The lighting of a world view is made (and so its WorldLighting created) only when lighting is
// on and the original display is off.
bool world_view_lit(bool lighting, bool original_display);

}  // namespace halvrost
