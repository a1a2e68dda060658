#include "usecode/intrinsic_args.h"

#include <array>

#include "usecode/uc_error.h"
#include "usecode/uc_machine.h"

namespace halvrost {

bool read_id_arg(const UCMachine& machine, ByteSpan args, std::size_t offset, std::uint16_t& id) {
    std::array<std::uint8_t, 2> bytes{};
    bool readable = false;
    try {
        readable = machine.read_pointer(arg_pointer(args, offset), bytes);
    } catch (const ScriptError&) {
        readable = false;
    }
    id = readable ? static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8) : 0;
    return readable;
}

}  // namespace halvrost
