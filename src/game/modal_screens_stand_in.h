#pragma once
// Stand-ins for the modal screens the Game's intrinsics open (computer terminal, keypad, shop)
// until those screens land: a screen that holds what it was opened with, draws nothing and
// finishes when told. The screens' own classes replace this file pair whole.

#include <cstdint>
#include <string>
#include <utility>

#include "ui/modal_gump.h"

namespace halvrost {

enum class PlaceholderKind { computer, keypad, shop };

class PlaceholderScreen final : public ModalGump {
public:
    PlaceholderScreen(PlaceholderKind kind, std::string text, std::int32_t value)
        : kind(kind), text(std::move(text)), value(value) {}

    void draw(Surface8&) override {}
    void key(std::uint16_t) override {}
    bool finished() const override { return finished_; }
    std::int32_t result() const override { return result_; }
    bool shows_world() const override { return true; }
    // Ends the screen with its result (for the keypad: the code entered, -1 when cancelled).
    void finish(std::int32_t result) {
        finished_ = true;
        result_ = result;
    }

    const PlaceholderKind kind;
    const std::string text;    // the terminal's text
    const std::int32_t value;  // the keypad's expected code or the shop's value

private:
    bool finished_ = false;
    std::int32_t result_ = 0;
};

}  // namespace halvrost
