#pragma once
// Music modules for the audio tests, described in a few notes and parsed from their file bytes.

#include <memory>
#include <vector>

#include "audio/amf_module.h"
#include "sample-data/amf_data.h"

namespace halvrost::testing {

// Instrument 1: a looping square wave at volume 40 and middle-C speed 8363; instrument 2 the
// same at finetune 7 (8757); instrument 3 at finetune 8 (7895).
inline sample::ModuleDescription module_with(std::vector<sample::ModuleNote> notes, std::uint8_t pattern_count = 1,
                                             std::vector<std::uint8_t> orders = {0}) {
    sample::ModuleDescription m;
    m.pattern_count = pattern_count;
    m.orders = std::move(orders);
    const sample::ModuleInstrument square{
        .name = "square", .volume = 40, .loop_start = 0, .loop_length = 32, .samples = sample::square_wave(32, 1)};
    m.instruments = {square, square, square};
    m.instruments[1].finetune = 7;
    m.instruments[2].finetune = 8;
    m.notes = std::move(notes);
    return m;
}

inline std::shared_ptr<const AmfModule> parsed(const sample::ModuleDescription& description) {
    auto module = AmfModule::parse(sample::amf_file(description));
    return module ? std::make_shared<const AmfModule>(std::move(*module)) : nullptr;
}

}  // namespace halvrost::testing
