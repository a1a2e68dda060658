#pragma once
// The input fields of the properties panel (property_fields_imgui.cpp): hexadecimal bytes and
// words, clamped integers, sliders and the NPC activity chooser, each drawn `width` pixels wide
// and true in the frame it changed the value.

#include <cstdint>

namespace halvrost::editor {

// "%02X" with step buttons of 1.
bool hex_byte_field(const char* label, std::uint8_t& value, float width);
// "%04X" with step buttons of 1.
bool hex_word_field(const char* label, std::uint16_t& value, float width);
// A decimal field with steps, the typed value clamped to lowest..highest at once.
bool clamped_int_field(const char* label, std::int32_t& value, std::int32_t step, std::int32_t fast_step,
                       std::int32_t lowest, std::int32_t highest, float width);
bool int_slider(const char* label, std::int32_t& value, std::int32_t lowest, std::int32_t highest, float width);
// "number name" of each offered activity (never 4, 6 or 13); the current one shown selected.
bool npc_activity_combo(const char* label, std::int32_t& activity);
// A separator with its title below it.
void titled_separator(const char* title);

}  // namespace halvrost::editor
