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

    // The World for one input, as the blank one was made, and put back when the lease ends: what
    // the input allocated is freed within the input. libFuzzer runs an input that ends with more
    // allocations than it started with a second time, and may then scan the whole heap for leaks,
    // so leaving the input's items to the next input's copy would make every bigger input cost
    // twice.
    class Lease {
    public:
        explicit Lease(ReusedWorld& owner) : owner_(owner) {}
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease() { owner_.put_back(); }
        World& operator*() { return owner_.world_; }
        World* operator->() { return &owner_.world_; }

    private:
        ReusedWorld& owner_;
    };
    Lease lease() { return Lease(*this); }

private:
    // The item table's pool goes too, so that the nodes it took for this input are freed in it.
    void put_back() {
        world_.items.reset();
        world_ = blank_;
    }

    World blank_;
    World world_;
};

}  // namespace halvrost::fuzz
