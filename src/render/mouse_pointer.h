#pragma once
// The game's own mouse pointer, drawn from the frames of STATIC/MOUSE.SHP onto the 640 x 480
// screen layer. The pointer in use is the top of a small stack, so that a screen can put up its
// own pointer and give the previous one back. Pointers 0 and 25 are directional: their frame
// follows the direction from the centre of the play area (320, 200) to the pointer.

#include <array>
#include <cstdint>
#include <filesystem>

#include "gamedata/bytes.h"
#include "gamedata/shape.h"
#include "gamedata/surface8.h"

namespace halvrost {

class MousePointer {
public:
    static constexpr std::int32_t layer_width = 640;
    static constexpr std::int32_t layer_height = 480;
    static constexpr std::size_t stack_size = 8;

    // Reads the pointer file whole. Fails with "cannot open " + path, "read past end of data" (also
    // for run data that ends before its lines do) or "shape frame has invalid dimensions".
    explicit MousePointer(const std::filesystem::path& path);
    // From the file's bytes, with the same failures as the file's reader.
    explicit MousePointer(Bytes bytes);

    // Clamps x to 0..639 and y to 0..bottom.
    void move_to(std::int32_t x, std::int32_t y);
    // Sets the lowest row the pointer may reach and clamps the current position to it.
    void set_bottom(std::int32_t row);

    // Empties the stack and makes n the only, current pointer.
    void set_shape(std::uint16_t n);
    // Puts n on top; a full stack has its top entry replaced instead.
    void push_shape(std::uint16_t n);
    // Returns the current pointer and makes the one below current; the last entry stays current.
    std::uint16_t pop_shape();

    std::uint16_t current_shape() const { return stack_[top_]; }
    std::int32_t x() const { return x_; }
    std::int32_t y() const { return y_; }
    std::int32_t bottom() const { return bottom_; }

    // Draws the current pointer's frame with its hot spot on the position; a pointer past the
    // frame count draws the last frame. Nothing when hidden or when the shape has no frames.
    void draw(Surface8& surface) const;

    // Plain state the game shell sets and clears; nothing is drawn while it is false.
    bool visible = false;

private:
    // The frame number for the current pointer at the current position, before it is limited to
    // the shape's frames.
    std::int32_t frame_number() const;

    Bytes bytes_;  // owned: the decoded frames point into them
    Shape shape_;
    std::array<std::uint16_t, stack_size> stack_{};
    std::int32_t top_ = 0;
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
    std::int32_t bottom_ = layer_height - 1;
};

}  // namespace halvrost
