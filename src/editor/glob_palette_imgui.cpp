// EditorApp::glob_palette: the "Globs" tab, a grid of glob previews drawn a row at a time through a
// list clipper; a click makes the glob the brush, a double click also opens the Glob editor on it.
#include <imgui.h>

#include <string>

#include "editor/editor_app.h"
#include "editor/editor_widgets.h"
#include "editor/palette_grid.h"

namespace halvrost::editor {

namespace {

namespace palette {
constexpr LocalisedText only_this_map{"Seulement ceux de cette carte", "Only those of this map"};
constexpr LocalisedText hint{"Clic : pinceau ; double clic : éditer.", "Click: brush; double click: edit."};
}  // namespace palette

// cell is the horizontal stride of a grid column and button the clickable square inside it, so
// each glob after the first in a row is placed cell - button (8) pixels after the previous one;
// row_height is the height the clipper assumes for one row, which is the square plus its number
// line.
constexpr float cell = 104, row_height = 120, button = 96;
// brush_fill backs the glob that is the current glob brush, and plain_fill backs every other glob.
constexpr ImU32 brush_fill = IM_COL32(0x5A, 0x5A, 0x1E, 0xFF);
constexpr ImU32 plain_fill = IM_COL32(0x1E, 0x1E, 0x24, 0xFF);

}  // namespace

void EditorApp::glob_palette() {
    ImGui::Checkbox(label(palette::only_this_map), &palette_globs_of_map);
    // The list is read after the checkbox, so ticking or unticking it changes the grid in the same
    // frame.
    const std::vector<std::uint16_t> listed = palette_globs();
    dimmed_text(std::to_string(listed.size()) + " globs. " + std::string(in_language(palette::hint)));
    // 0 means "no click this frame" and is checked only after the grid is drawn, so a glob
    // numbered 0 is never acted on.
    std::int32_t clicked = 0;
    bool edit = false;
    if (ImGui::BeginChild("globs", {0, 0})) {
        // The grid splits the listed globs into rows that fit the child's current width, and gives
        // the index range for each row.
        const PaletteGrid grid(ImGui::GetContentRegionAvail().x, cell, listed.size());
        ImGuiListClipper clipper;
        // Only the rows the clipper reports as visible are built, so previews are asked for only
        // for globs on screen.
        clipper.Begin(static_cast<int>(grid.rows), row_height);
        while (clipper.Step()) {
            for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) {
                for (std::size_t n = grid.first(row); n < grid.end(row); ++n) {
                    const std::uint16_t number = listed[n];
                    if (n != grid.first(row)) ImGui::SameLine(0, cell - button);
                    // The glob number keys the "##glob" button, so each glob's button has its own
                    // id.
                    ImGui::PushID(number);
                    ImGui::BeginGroup();
                    const ImVec2 at = ImGui::GetCursorScreenPos();
                    if (ImGui::InvisibleButton("##glob", {button, button})) clicked = number;
                    // The first click of a double click has already set clicked; the second one
                    // also sets edit.
                    if (ImGui::IsItemHovered() && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
                        clicked = number;
                        edit = true;
                    }
                    const GlobPreview preview = glob_preview(number);
                    draw_palette_square(at.x, at.y, button,
                                        tool == glob_brush_tool && tool_value == number ? brush_fill : plain_fill,
                                        preview.texture, preview.width, preview.height, true);
                    ImGui::Text("%u", unsigned{number});
                    ImGui::EndGroup();
                    ImGui::PopID();
                }
            }
        }
    }
    ImGui::EndChild();
    // The choice is applied after the child has ended, once per frame. For example, a double click
    // on glob 7 makes glob 7 the brush, opens the Glob editor and loads 7 into it.
    if (clicked == 0) return;
    choose_tool(glob_brush_tool, static_cast<std::uint16_t>(clicked));
    if (edit) {
        glob_editor_open = true;
        load_glob_editor(clicked);
    }
}

}  // namespace halvrost::editor
