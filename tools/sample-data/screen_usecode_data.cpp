#include "sample-data/screen_usecode_data.h"

#include "sample-data/usecode_assembler.h"
#include "sample-data/world_usecode_data.h"

namespace halvrost::sample {

namespace {

constexpr std::int64_t string_marker = 0xFFFD;  // follows a string id for the terminal

}  // namespace

Bytes screen_script_class(std::span<const std::uint16_t> remap) {
    using namespace screen_script;
    UsecodeAssembler a;
    // The arguments are pushed last first: the first one ends on top of the stack.
    a.function(read_terminal)
        .emit(uc::push_word, {string_marker})
        .push_string(terminal_text)
        .emit(uc::call_intrinsic, {4, data_intrinsic_number(remap, 254)})
        .emit(uc::adjust_sp, {-4})
        .emit(uc::ret);
    a.function(ask_code)
        .emit(uc::push_word, {keypad_code})
        .emit(uc::call_intrinsic, {2, data_intrinsic_number(remap, 197)})
        .emit(uc::adjust_sp, {-2})
        .emit(uc::ret);
    a.function(open_shop)
        .emit(uc::push_word, {shop_list})
        .emit(uc::call_intrinsic, {2, data_intrinsic_number(remap, 301)})
        .emit(uc::adjust_sp, {-2})
        .emit(uc::ret);
    return a.build_class();
}

}  // namespace halvrost::sample
