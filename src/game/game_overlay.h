#pragma once
// The performance overlay drawn over the Game's frame: its lines and the header lines of the
// view and the lighting, in the Game's fonts and the World's palette.

namespace halvrost {

class Game;
class GlLighting;
class PerfOverlay;
struct Surface8;

// `gpu` is the graphics-processor lighting object, or null.
void draw_game_overlay(Game& game, Surface8& frame, const PerfOverlay& overlay, const GlLighting* gpu);

// The overlay of a capture run: one sample of 500 ms whose lighting time is a lighting pass timed
// on its own, so the lines exist at once, drawn into the frame.
void draw_capture_overlay(Game& game, Surface8& frame, const GlLighting* gpu);

}  // namespace halvrost
