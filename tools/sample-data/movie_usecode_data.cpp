#include "sample-data/movie_usecode_data.h"

#include "sample-data/usecode_assembler.h"
#include "sample-data/world_usecode_data.h"

namespace halvrost::sample {

namespace {

constexpr std::int64_t string_pointer_high = 0xFFFD;  // the high word of a heap string's pointer
constexpr std::int64_t movie_argument_bytes = 8;

}  // namespace

Bytes movie_script_class(std::span<const std::uint16_t> remap) {
    using namespace movie_script;
    UsecodeAssembler a;
    for (std::size_t f = 0; f < intrinsics.size(); ++f) {
        // Argument bytes 4 to 7 point at the name; bytes 0 to 3 are not read.
        a.function(static_cast<std::uint32_t>(f + 1))
            .emit(uc::push_word, {string_pointer_high})
            .push_string(movie)
            .emit(uc::push_dword, {0})
            .emit(uc::call_intrinsic, {movie_argument_bytes, data_intrinsic_number(remap, intrinsics[f])})
            .emit(uc::adjust_sp, {-movie_argument_bytes})
            .emit(uc::push_word, {static_cast<std::int64_t>(f + 1)})
            .emit(uc::pop_global, {resumed_global, 1})
            .emit(uc::ret);
    }
    return a.build_class();
}

}  // namespace halvrost::sample
