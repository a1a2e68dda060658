#include "render/mouse_pointer.h"

#include <algorithm>
#include <utility>

#include "gamedata/file_io.h"

namespace halvrost {
namespace {

constexpr std::int32_t centre_x = 320;
constexpr std::int32_t centre_y = 200;

// The direction 0..7 (clockwise from up) of (x, y) seen from the centre. Steep slopes count as
// straight up or down, shallow ones as straight across; the sign of the slope tells the quadrant.
std::int32_t direction_from_centre(std::int32_t x, std::int32_t y) {
    if (x == centre_x) return y < centre_y ? 0 : 4;
    const std::int32_t s = (8 * y - 8 * centre_y) / (x - centre_x);
    const bool right = x > centre_x;
    const bool upper = y <= centre_y;
    if (s <= -12 || s >= 12) return upper ? 0 : 4;
    if (s <= -3) return right ? 1 : 5;
    if (s <= 2) return right ? 2 : 6;
    return upper ? 7 : 3;
}

bool near_centre(std::int32_t x, std::int32_t y) { return x >= 290 && x <= 350 && y >= 175 && y <= 225; }

}  // namespace

MousePointer::MousePointer(const std::filesystem::path& path) : MousePointer(read_whole_file(path)) {}

MousePointer::MousePointer(Bytes bytes)
    : bytes_(std::move(bytes)), shape_(read_shape(bytes_, /*no_prefix=*/true, /*tolerant=*/false)) {
    // Run data that ends early fails here, with the file, rather than in the middle of a frame.
    for (const ShapeFrame& frame : shape_.frames) frame.check_runs();
}

void MousePointer::move_to(std::int32_t x, std::int32_t y) {
    x_ = std::clamp(x, 0, layer_width - 1);
    y_ = std::max(0, std::min(y, bottom_));
}

void MousePointer::set_bottom(std::int32_t row) {
    bottom_ = row;
    move_to(x_, y_);
}

void MousePointer::set_shape(std::uint16_t n) {
    top_ = 0;
    stack_[0] = n;
}

void MousePointer::push_shape(std::uint16_t n) {
    if (top_ < static_cast<std::int32_t>(stack_size) - 1) ++top_;
    stack_[top_] = n;
}

std::uint16_t MousePointer::pop_shape() {
    const std::uint16_t popped = stack_[top_];
    if (top_ > 0) --top_;
    return popped;
}

std::int32_t MousePointer::frame_number() const {
    const std::int32_t p = current_shape();
    if (p != 0 && p != 25) return p;
    std::int32_t frame = p + direction_from_centre(x_, y_);
    if (p == 0 && !near_centre(x_, y_)) frame += 8;
    return frame;
}

void MousePointer::draw(Surface8& surface) const {
    if (!visible || shape_.frames.empty()) return;
    const auto last = static_cast<std::int32_t>(shape_.frames.size()) - 1;
    const std::int32_t frame = std::min(frame_number(), last);
    shape_.frames[static_cast<std::size_t>(frame)].draw(surface, x_, y_, false, nullptr);
}

}  // namespace halvrost
