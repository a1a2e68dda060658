/*
 * Builds a script's first stack frame and performs the frame changes that calls and returns need.
 * The constructor lays down the this copy, the argument bytes, the this slot and an outermost
 * frame whose saved class and ip are both 0xFFFF; ret reports that frame's return as the end of
 * the script. on_start can fill the this slot only after the kernel has given the pid. Every use
 * of the machine goes through the shared link, so run kills a script whose machine is gone.
 */
#include "usecode/uc_process.h"

#include "usecode/uc_machine.h"

namespace halvrost {

namespace {
constexpr std::uint16_t outermost = 0xFFFF;
}

UCProcess::UCProcess(UCMachine& machine, std::uint16_t cls, std::uint16_t code_offset, UCPointer this_pointer,
                     std::uint32_t this_size, ByteSpan arguments)
    : machine_(machine.link()) {
    if (this_pointer != 0 && this_size != 0) {
        push_zeros(this_size);
        this_offset = sp;
        machine.read_pointer(this_pointer, std::span(stack).subspan(sp, this_size));
    }
    push_bytes(arguments);
    if (this_offset != 0) {
        push32(0);
        this_slot = sp;
    }
    push16(outermost);  // class
    push16(outermost);  // ip
    push16(0);          // bp
    class_id = cls;
    ip = code_offset;
    bp = sp;
}

void UCProcess::run() {
    if (UCMachine* m = machine())
        m->run_in_frame(*this);
    else
        kill(0);
}

void UCProcess::on_start() {
    if (this_offset != 0) write_stack(this_slot, uc_pointer::stack(pid, this_offset), 4);
}

void UCProcess::on_terminate() {
    UCMachine* m = machine();
    if (!m) return;
    for (const OwnedObject& object : owned) {
        switch (object.kind) {
        case owned_kind::string: m->heap.free_string(object.id); break;
        case owned_kind::string_list: m->heap.free_string_list(object.id); break;
        case owned_kind::list: m->heap.free_list(object.id); break;
        default: break;
        }
    }
    owned.clear();
}

void UCProcess::call(std::uint16_t cls, std::uint16_t new_ip) {
    push16(class_id);
    push16(ip);
    push16(bp);
    bp = sp;
    class_id = cls;
    ip = new_ip;
}

bool UCProcess::ret() {
    // A bp past the stack's end is rejected before sp, ip or class changes.
    if (bp > size) throw_stack_sp();
    sp = bp;
    // Pop into locals first so that a fault leaves ip and class as they were.
    const std::uint16_t saved_bp = pop16();
    const std::uint16_t saved_ip = pop16();
    const std::uint16_t saved_class = pop16();
    bp = saved_bp;
    ip = saved_ip;
    class_id = saved_class;
    // Only the frame pushed by the constructor holds 0xFFFF as both saved class and saved ip.
    return class_id == outermost && ip == outermost;
}

}  // namespace halvrost
