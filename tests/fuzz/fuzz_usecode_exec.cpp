// The input is the code slice of class 0, behind a valid header whose functions start at code
// offsets 1, 17, 33 and so on. A few functions are started and three kernel frames run: nothing
// may escape the machine, and every script that fails is recorded as a fault.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gamedata/flex_archive.h"
#include "sample-data/usecode_assembler.h"
#include "usecode/uc_machine.h"
#include "world/kernel/kernel.h"

namespace {

constexpr std::uint32_t function_count = 8;

halvrost::Bytes class_with_code(const std::uint8_t* data, std::size_t size) {
    using namespace halvrost;
    Bytes bytes(20, 0);
    put_u32(bytes, 8, 20 + 6 * function_count + 1);
    for (std::uint32_t f = 0; f < function_count; ++f) {
        append_u16(bytes, 0);
        append_u32(bytes, 1 + 16 * f);
    }
    bytes.insert(bytes.end(), data, data + size);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace halvrost;
    const UsecodeClasses classes(FlexArchive(sample::usecode_archive({{"FUZZ", class_with_code(data, size)}}), "F"));
    Kernel kernel;
    UCMachine machine(kernel, classes);
    machine.step_budget = 10'000;
    // Reads through a pointer argument, so that faults can come from inside an intrinsic.
    machine.set_intrinsic(1, [](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        std::uint8_t out[2];
        if (args.size() < 4) return 0;
        const UCPointer pointer = args[0] | args[1] << 8 | args[2] << 16 | std::uint32_t{args[3]} << 24;
        return m.read_pointer(pointer, out) ? out[0] : 0xFFFF;
    });
    // Starts a script from inside a script. A few starts reach every path; tens of thousands of
    // scripts, which a loop around this call makes, would only slow each run down.
    int starts_left = 64;
    machine.set_intrinsic(2, [&starts_left](UCMachine& m, UCProcess&, ByteSpan args) -> std::uint32_t {
        if (starts_left == 0) return 0;
        --starts_left;
        return m.spawn(0, args.empty() ? 1 : args[0] % function_count, 0, {});
    });
    // A stand-in world for the loop instructions: a search finds a few ids derived from its
    // operands, and the filter rejects some of them.
    machine.search_hook = [](std::int32_t kind, std::uint16_t first, std::uint16_t second, ByteSpan criteria) {
        std::vector<std::uint16_t> found;
        for (std::uint32_t i = 0; i < (second & 7u) + criteria.size() % 3; ++i)
            found.push_back(static_cast<std::uint16_t>(first + i * static_cast<std::uint32_t>(kind)));
        return found;
    };
    machine.loop_filter = [](std::uint16_t id) { return id % 3 != 0; };
    try {
        for (std::uint16_t f = 1; f <= 3; ++f) machine.spawn(0, f, static_cast<std::uint16_t>(0x100 + f), {});
        for (int frame = 0; frame < 3; ++frame) kernel.run_frame();
    } catch (...) {
        std::abort();
    }
    if (machine.current() != nullptr) std::abort();
    for (const UCFault& fault : machine.faults)
        if (fault.message.empty()) std::abort();
    return 0;
}
