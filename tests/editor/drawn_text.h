#pragma once
// The text a Dear ImGui window drew in its last frame, read back from its draw list: every glyph
// of the font is known by the corner of its picture in the font atlas, so each quad that starts
// there is that character; glyphs are put in lines by their pen's baseline and in order by x, with
// a space for each space's width the pen moved on between them.

#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace halvrost::editor::test {

inline std::vector<std::string> drawn_lines(const ImGuiWindow& window) {
    const ImFont& font = *ImGui::GetIO().Fonts->Fonts[0];
    std::map<std::pair<float, float>, const ImFontGlyph*> by_corner;
    for (const ImFontGlyph& glyph : font.Glyphs)
        if (glyph.Visible) by_corner.emplace(std::pair(glyph.U0, glyph.V0), &glyph);
    // Baseline -> pen x -> glyph.
    std::map<long, std::map<float, const ImFontGlyph*>> lines;
    for (const ImDrawVert& vertex : window.DrawList->VtxBuffer) {
        const auto found = by_corner.find(std::pair(vertex.uv.x, vertex.uv.y));
        if (found == by_corner.end()) continue;
        const ImFontGlyph& glyph = *found->second;
        lines[std::lround(vertex.pos.y - glyph.Y0)][vertex.pos.x - glyph.X0] = &glyph;
    }
    const float space = font.FindGlyph(' ')->AdvanceX;
    std::vector<std::string> text;
    for (const auto& [baseline, glyphs] : lines) {
        std::string line;
        float pen = glyphs.begin()->first;
        for (const auto& [x, glyph] : glyphs) {
            if (x > pen) line.append(static_cast<std::size_t>(std::lround((x - pen) / space)), ' ');
            line += static_cast<char>(glyph->Codepoint);
            pen = x + glyph->AdvanceX;
        }
        text.push_back(line);
    }
    return text;
}

}  // namespace halvrost::editor::test
