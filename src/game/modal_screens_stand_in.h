#pragma once
// Stand-ins for the modal screens the Game's intrinsics open (computer terminal, keypad, shop)
// and for the base of every modal screen, until the screens land: a screen that holds what it was
// opened with and finishes when told. The screens' own classes replace this file pair whole.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace halvrost {

class ModalGump {
public:
    ModalGump() = default;
    ModalGump(const ModalGump&) = delete;
    ModalGump& operator=(const ModalGump&) = delete;
    virtual ~ModalGump() = default;

    virtual bool finished() const = 0;
    virtual std::int32_t result() const = 0;
};

enum class PlaceholderKind { computer, keypad, shop };

class PlaceholderScreen final : public ModalGump {
public:
    PlaceholderScreen(PlaceholderKind kind, std::string text, std::int32_t value)
        : kind(kind), text(std::move(text)), value(value) {}

    bool finished() const override { return finished_; }
    std::int32_t result() const override { return result_; }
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
