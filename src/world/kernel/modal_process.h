#pragma once
// The process that stands for an open modal screen: added to the kernel and then raised onto a new
// modal level, so that the processes below it stop until the screen closes and it is terminated.

#include "world/kernel/process.h"

namespace halvrost {

class ModalProcess : public Process {
public:
    void run() override {}
};

}  // namespace halvrost
