#pragma once
// A running script: a kernel process with its own 4096-byte stack and frame registers.

#include <cstdint>
#include <memory>
#include <vector>

#include "gamedata/bytes.h"
#include "usecode/uc_pointer.h"
#include "usecode/uc_stack.h"
#include "world/kernel/process.h"

namespace halvrost {

class UCMachine;

// Kinds of heap objects a script owns; they are freed when it ends.
namespace owned_kind {
inline constexpr std::uint8_t string = 1;
inline constexpr std::uint8_t string_list = 2;
inline constexpr std::uint8_t list = 3;
}  // namespace owned_kind

struct OwnedObject {
    std::uint16_t id = 0;
    std::uint8_t kind = 0;
};

class UCProcess : public Process, public UCStack {
public:
    // The frame of a started script, from the top of the stack down: the this copy (when the
    // pointer and size are non-zero, read through the pointer), the argument bytes, the u32 this
    // slot, then the outermost frame (saved class and ip 0xFFFF, saved bp 0). Throws the stack
    // errors when the data does not fit.
    UCProcess(UCMachine& machine, std::uint16_t cls, std::uint16_t code_offset, UCPointer this_pointer,
              std::uint32_t this_size, ByteSpan arguments);

    void run() override;
    // Frees the heap objects the script owns.
    void on_terminate() override;
    // Points the this slot at the this copy, now that the pid is known.
    void on_start() override;

    // Enters a function: saves class, ip and bp (pushed in that order) and starts at `ip`.
    void call(std::uint16_t cls, std::uint16_t ip);
    // Leaves the current function; true when the outermost one has returned.
    bool ret();

    // Null once the machine is gone: a kernel that outlives it must not reach into it.
    UCMachine* machine() const { return *machine_; }

    std::uint16_t class_id = 0xFFFF;
    std::uint16_t ip = 0xFFFF;
    std::uint16_t bp = 0;
    std::uint16_t this_offset = 0;
    std::uint16_t this_slot = 0;
    std::uint32_t call_result = 0;
    std::vector<OwnedObject> owned;

private:
    std::shared_ptr<UCMachine*> machine_;
};

}  // namespace halvrost
