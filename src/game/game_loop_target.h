#pragma once
// The Game as the interactive main loop sees it: its input entries for the event step, and the
// per-pass queries the loop asks of it.

#include <cstdint>

#include "game/loop_events.h"

namespace halvrost {

class Game;

class GameLoopTarget final : public LoopEventTarget {
public:
    explicit GameLoopTarget(Game& game) : game_(game) {}

    bool in_play() override;
    bool wants_key_capture() override;
    void key_capture(std::uint16_t code) override;
    void key_event(const KeyStroke& stroke) override;
    void mouse_move(std::int32_t x, std::int32_t y) override;
    void mouse_button(std::int32_t button, bool down, std::int32_t x, std::int32_t y) override;
    LayerPoint pointer() override;
    LayerPoint layer_origin() override;
    void toggle_original_display() override;
    void set_fullscreen(bool on) override;

    // The gamepad's side: a controller input screen waits for an input, which then goes to
    // pad_code; whether the gamepad aims.
    bool wants_pad_capture();
    void pad_code(int input);
    bool wants_aim();
    // The game asked to end the run.
    bool wants_quit();

private:
    Game& game_;
};

}  // namespace halvrost
