#include "sample-data/screen_usecode_data.h"

#include "sample-data/usecode_assembler.h"
#include "sample-data/world_usecode_data.h"

namespace halvrost::sample {

namespace {

constexpr std::int64_t string_marker = 0xFFFD;  // follows a string id for the terminal
constexpr std::uint16_t terminal_intrinsic = 254, keypad_intrinsic = 197, shop_intrinsic = 301;

// A class whose use event pushes the argument words, calls the intrinsic and drops them again.
// The arguments are pushed last first: the first one ends on top of the stack.
Bytes use_calls_intrinsic(std::span<const std::uint16_t> remap, std::uint16_t intrinsic,
                          std::initializer_list<std::int64_t> words, std::string_view text = {}) {
    UsecodeAssembler a;
    a.function(screen_script::use_event);
    for (const std::int64_t word : words) a.emit(uc::push_word, {word});
    std::int64_t bytes = 2 * static_cast<std::int64_t>(words.size());
    if (!text.empty()) {
        a.push_string(text);
        bytes += 2;
    }
    a.emit(uc::call_intrinsic, {bytes, data_intrinsic_number(remap, intrinsic)})
        .emit(uc::adjust_sp, {-bytes})
        .emit(uc::ret);
    return a.build_class();
}

// The keypad's class: its use event asks for the code, and when the number entered is the code the
// terminal shows the accepted text.
Bytes keypad_class(std::span<const std::uint16_t> remap) {
    using namespace screen_script;
    UsecodeAssembler a;
    a.function(use_event)
        .emit(uc::push_word, {keypad_code})
        .emit(uc::call_intrinsic, {2, data_intrinsic_number(remap, keypad_intrinsic)})
        .emit(uc::adjust_sp, {-2})
        // The keypad answers once it closes: the number entered, or -1.
        .emit(uc::push_result)
        .emit(uc::push_word, {keypad_code})
        .emit(uc::eq)
        .emit_jump(uc::jump_if_zero, "refused")
        .emit(uc::push_word, {string_marker})
        .push_string(code_accepted_text)
        .emit(uc::call_intrinsic, {4, data_intrinsic_number(remap, terminal_intrinsic)})
        .emit(uc::adjust_sp, {-4})
        .label("refused")
        .emit(uc::ret);
    return a.build_class();
}

}  // namespace

std::array<ScreenItemClass, 3> screen_item_classes(std::span<const std::uint16_t> remap) {
    using namespace screen_script;
    return {{{terminal_shape, "TERMINAL", use_calls_intrinsic(remap, terminal_intrinsic, {string_marker}, terminal_text)},
             {keypad_shape, "KEYPAD", keypad_class(remap)},
             {shop_shape, "SHOP", use_calls_intrinsic(remap, shop_intrinsic, {shop_list})}}};
}

}  // namespace halvrost::sample
