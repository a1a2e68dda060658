#pragma once
// One World per fuzz target, made new for each input by copying a blank World over it. Unlike a
// World built afresh, the copy keeps its item index and its cell lists with their room, whose
// allocation (hundreds of kilobytes, fresh pages under AddressSanitizer) would cost more than most
// inputs.

#include <utility>

#include "world/world.h"

namespace halvrost::fuzz {

class ReusedWorld {
public:
    explicit ReusedWorld(World blank) : blank_(std::move(blank)), world_(blank_) {}

    // The World, as the blank one was made: items, hooks and every setting included.
    World& fresh() {
        world_ = blank_;
        return world_;
    }

private:
    World blank_;
    World world_;
};

}  // namespace halvrost::fuzz
