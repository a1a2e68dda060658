/*
 * Builds the script fixtures of the sample data set and writes them under USECODE/. Each class is
 * assembled with chained UsecodeAssembler calls and wrapped by usecode_archive. Builders that need
 * a class at a fixed number size the class vector so that the lower entries keep no bytes. The
 * malformed archives start from valid output and patch single u32 fields with put_u32.
 */
#include "sample-data/usecode_data.h"

#include "sample-data/sample_data.h"
#include "sample-data/usecode_assembler.h"
#include "sample-data/world_usecode_data.h"

namespace halvrost::sample {

Bytes smoke_class(std::uint16_t intrinsic) {
    UsecodeAssembler a;
    // Each function() call records the current code offset under that number, so the table that
    // build_class writes points at the first instruction chained after it.
    a.function(1)
        .emit(uc::reserve_locals, {2})
        .emit(uc::push_s8, {7})
        .emit(uc::push_word, {5})
        .emit(uc::add)
        .emit(uc::pop_local, {-2})
        .emit(uc::push_local, {-2})
        .emit(uc::pop_global, {0, 2})
        .emit(uc::push_dword_local, {6})  // the this slot
        .emit(uc::push_indirect, {2})     // the item id
        .emit(uc::pop_global, {2, 2})
        .emit(uc::push_local, {-2})
        .emit(uc::call_intrinsic, {2, intrinsic})
        .emit(uc::adjust_sp, {-2})
        .emit(uc::push_result)
        .emit(uc::pop_global, {4, 2})
        .emit(uc::call, {0, 2})
        .emit(uc::push_return)
        .emit(uc::pop_return)
        .emit(uc::yield)
        .emit(uc::push_word, {1})
        .emit(uc::pop_global, {6, 1})
        .emit(uc::ret);
    a.function(2).emit(uc::push_dword, {0x2A}).emit(uc::pop_return).emit(uc::ret);
    // No ret follows the raw byte, so function 3 must stop there; any byte added earlier in the
    // class moves the fault offset that the header states.
    a.function(3).emit(uc::push_s8, {1}).raw({0x04});
    // The label marks the jump itself, and the s16 is taken from the end of the instruction, so it
    // resolves to minus the instruction's length: a jump onto itself.
    a.function(4).label("forever").emit_jump(uc::jump, "forever");
    return a.build_class();
}

Bytes sample_usecode_archive() { return usecode_archive({{"SMOKE", smoke_class()}}); }

Bytes sample_initial_globals() {
    // Longer than the 256 bytes of globals, so readers must cut it.
    Bytes bytes(300);
    // Byte i is i cut to 8 bits, so bytes 256 to 299 repeat 0 to 43.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
    return bytes;
}

std::vector<std::pair<std::string, Bytes>> malformed_usecode_archives() {
    Bytes no_code = smoke_class();
    // Both copies overwrite the u32 at class offset 8: with 0 here, and with the class size plus
    // 10 below.
    put_u32(no_code, 8, 0);
    Bytes code_past_end = smoke_class();
    put_u32(code_past_end, 8, static_cast<std::uint32_t>(code_past_end.size() + 10));
    // The new size is 20: the 4 unread bytes, all 13 bytes of SMOKE's name and 3 bytes of
    // SECOND's.
    Bytes cut_names = usecode_archive({{"SMOKE", smoke_class()}, {"SECOND", smoke_class()}});
    // The name table is entry 1; cut it 3 bytes into the second name by shrinking its size field.
    put_u32(cut_names, 128 + 8 + 4, 4 + 13 + 3);
    // THIRTEENCHARS has exactly 13 characters, so it fills its name field with no NUL; TWOENTRY
    // holds only the absent entry 0 and the name table.
    return {
        {"SHORTCLS", usecode_archive({{"SHORT", Bytes(11, 0)}})},
        {"NOCODE", usecode_archive({{"NOCODE", no_code}})},
        {"CODEPAST", usecode_archive({{"PAST", code_past_end}})},
        {"LONGNAME", usecode_archive({{"THIRTEENCHARS", smoke_class()}})},
        {"CUTNAMES", cut_names},
        {"TWOENTRY", usecode_archive({})},
    };
}

Bytes script_faults_archive() {
    constexpr std::uint16_t chest_class = 4;
    constexpr std::uint16_t helper_class = 5;
    constexpr std::uint32_t view_event = 4;
    UsecodeAssembler chest;
    chest.function(view_event).emit(uc::call, {helper_class, 1}).raw({0x04});
    UsecodeAssembler helper;
    helper.function(1).emit(uc::call_intrinsic, {0, unbound_intrinsic}).emit(uc::ret);
    // Six entries, so that indices 4 and 5 exist; entries 0 to 3 keep no bytes.
    std::vector<UsecodeClassEntry> classes(helper_class + 1);
    classes[chest_class] = {"CHEST", chest.build_class()};
    classes[helper_class] = {"HELPER", helper.build_class()};
    return usecode_archive(classes);
}

Bytes endless_loops_archive() {
    constexpr std::uint16_t chest_class = 4;
    constexpr std::uint32_t view_event = 4, counter = 5, endless = 6;
    UsecodeAssembler chest;
    // Starts the counting script once, then spawns endless scripts in a loop that never yields.
    chest.function(view_event)
        .emit(uc::push_dword, {0})
        .emit(uc::spawn, {0, 0, chest_class, counter})
        .label("again")
        .emit(uc::push_dword, {0})
        .emit(uc::spawn, {0, 0, chest_class, endless})
        .emit_jump(uc::jump, "again");
    // Reads the same global word, adds 1 to it and writes it back, yielding before each jump back.
    chest.function(counter)
        .label("count")
        .emit(uc::push_global, {loops_counter_global, 2})
        .emit(uc::push_s8, {1})
        .emit(uc::add)
        .emit(uc::pop_global, {loops_counter_global, 2})
        .emit(uc::yield)
        .emit_jump(uc::jump, "count");
    chest.function(endless).label("forever").emit_jump(uc::jump, "forever");
    std::vector<UsecodeClassEntry> classes(chest_class + 1);
    classes[chest_class] = {"CHEST", chest.build_class()};
    return usecode_archive(classes);
}

Bytes repeated_faults_archive() {
    constexpr std::uint16_t chest_class = 4;
    constexpr std::uint32_t view_event = 4, faulty = 5;
    UsecodeAssembler chest;
    // The yield after each spawn starts one new faulting script per pass of the loop.
    chest.function(view_event)
        .label("again")
        .emit(uc::push_dword, {0})
        .emit(uc::spawn, {0, 0, chest_class, faulty})
        .emit(uc::yield)
        .emit_jump(uc::jump, "again");
    chest.function(faulty).raw({0x04});
    std::vector<UsecodeClassEntry> classes(chest_class + 1);
    classes[chest_class] = {"CHEST", chest.build_class()};
    return usecode_archive(classes);
}

void write_usecode_data(const std::filesystem::path& out) {
    // EUSECODE.FLX gets the world archive, which holds SMOKE as class 0 among the world classes,
    // not sample_usecode_archive.
    write_data_file(out, "USECODE/EUSECODE.FLX", sample_world_usecode_archive());
    write_data_file(out, "USECODE/UNKDS.DAT", sample_initial_globals());
    for (const auto& [name, bytes] : malformed_usecode_archives())
        write_data_file(out, "USECODE/fixtures/" + name + ".FLX", bytes);
    write_data_file(out, "USECODE/fixtures/FAULTS.FLX", script_faults_archive());
    write_data_file(out, "USECODE/fixtures/LOOPS.FLX", endless_loops_archive());
    write_data_file(out, "USECODE/fixtures/REFAULTS.FLX", repeated_faults_archive());
}

}  // namespace halvrost::sample
