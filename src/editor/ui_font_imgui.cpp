// find_ui_font. Dear ImGui aborts on a file that is not a font, so each candidate is checked with
// stb_truetype before the atlas sees it.
#include <imgui.h>
#include <stb_truetype.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "editor/ui_font.h"
#include "gamedata/file_io.h"

namespace halvrost::editor {

namespace {

constexpr std::array<const char*, 6> font_files{
    "C:/Windows/Fonts/segoeui.ttf",
    "C:/Windows/Fonts/arial.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/System/Library/Fonts/Supplemental/Arial.ttf",
};
constexpr float font_pixels = 17;
// Latin with œ and Œ, dashes and quotation marks, arrows.
constexpr ImWchar glyph_ranges[] = {0x0020, 0x017F, 0x2010, 0x206F, 0x2190, 0x21FF, 0};

bool font_file_exists(const std::filesystem::path& file) {
    std::error_code error;
    const bool found = std::filesystem::is_regular_file(file, error);
    if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory)
        throw std::filesystem::filesystem_error("cannot test the font file", file, error);
    return found;
}

bool is_truetype(const Bytes& bytes) {
    if (bytes.empty()) return false;
    const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    stbtt_fontinfo info{};
    return offset >= 0 && stbtt_InitFont(&info, bytes.data(), offset) != 0;
}

// The atlas takes the bytes and frees them itself.
bool add_font(const Bytes& bytes) {
    void* owned = IM_ALLOC(bytes.size());
    std::memcpy(owned, bytes.data(), bytes.size());
    ImFont* font = ImGui::GetIO().Fonts->AddFontFromMemoryTTF(owned, static_cast<int>(bytes.size()), font_pixels,
                                                               nullptr, glyph_ranges);
    if (font == nullptr) IM_FREE(owned);
    return font != nullptr;
}

}  // namespace

void find_ui_font() {
    for (const char* name : font_files) {
        const std::filesystem::path file(name);
        if (!font_file_exists(file)) continue;
        Bytes bytes;
        try {
            bytes = read_whole_file(file);
        } catch (const FileError&) {  // unreadable counts as absent
            continue;
        }
        if (is_truetype(bytes) && add_font(bytes)) return;
    }
    ImGui::GetIO().Fonts->AddFontDefault();
}

}  // namespace halvrost::editor
