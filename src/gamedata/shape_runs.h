#pragma once
// Walking the runs of one frame line, shared by drawing and pixel reading. Every byte is checked
// against the run data; positions are 64-bit so no stored value can wrap past the check.

#include <cstdint>

#include "gamedata/bytes.h"
#include "gamedata/shape.h"

namespace halvrost::shape_runs {

struct Run {
    std::int64_t start = 0;  // frame column of the run's first pixel
    std::int64_t count = 0;
    bool solid = false;      // one colour fills the run
    std::uint8_t colour = 0; // when solid
    std::uint64_t literal_position = 0;  // when not solid: where its pixel bytes start
};

class LineRuns {
public:
    LineRuns(const ShapeFrame& frame, std::int32_t line)
        : data_(frame.run_data),
          position_(frame.line_offsets[static_cast<std::size_t>(line)]),
          width_(frame.width),
          compressed_(frame.compressed) {}

    // Moves past the next transparent stretch; false when that ends the line.
    bool skip() {
        column_ += next_byte();
        return column_ < width_;
    }
    std::int64_t column() const { return column_; }

    // Reads the run that follows a skip and moves past all its bytes. A literal run's pixel bytes
    // are only read through literal_pixels, so pixels past the frame width need not be there.
    Run run() {
        const std::uint8_t count_byte = next_byte();
        Run run;
        run.start = column_;
        run.count = compressed_ ? count_byte >> 1 : count_byte;
        run.solid = compressed_ && (count_byte & 1);
        if (run.solid) {
            run.colour = next_byte();
        } else {
            run.literal_position = position_;
            position_ += static_cast<std::uint64_t>(run.count);
        }
        column_ += run.count;
        return run;
    }

    // The first n pixel bytes of a literal run, failing when they are not all in the run data.
    const std::uint8_t* literal_pixels(const Run& run, std::int64_t n) const {
        if (run.literal_position + static_cast<std::uint64_t>(n) > data_.size()) throw_read_past_end();
        return data_.data() + run.literal_position;
    }
    bool ended() const { return column_ >= width_; }

private:
    std::uint8_t next_byte() {
        if (position_ >= data_.size()) throw_read_past_end();
        return data_[position_++];
    }

    ByteSpan data_;
    std::uint64_t position_;
    std::int64_t width_;
    std::int64_t column_ = 0;
    bool compressed_;
};

}  // namespace halvrost::shape_runs
