// EditorApp::shape_palette: the "Shapes" tab, a grid of the shapes by family and filter drawn a row
// at a time through a list clipper; a click makes the shape the brush.
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <string>

#include "editor/editor_app.h"
#include "editor/editor_widgets.h"
#include "editor/item_names.h"
#include "editor/item_tree.h"
#include "editor/palette_grid.h"

namespace halvrost::editor {

namespace {

namespace palette {
constexpr LocalisedText filter{"filtrer (numéro ou nom)", "filter (number or name)"};
constexpr LocalisedText family{"Famille", "Family"};
constexpr LocalisedText all_families{"toutes les familles", "all families"};
constexpr LocalisedText brush{"Pinceau :", "Brush:"};
constexpr LocalisedText frame{"Image", "Frame"};
constexpr LocalisedText hint{"Cliquez une forme, puis dans la vue pour la poser.",
                             "Click a shape, then in the view to place it."};
constexpr LocalisedText frames{"images", "frames"};
constexpr LocalisedText footpad{"emprise", "footpad"};
}  // namespace palette

// The family combo lists only these family numbers, after the -1 entry for all families.
constexpr std::array<std::int32_t, 11> offered_families{0, 1, 3, 4, 6, 7, 8, 10, 11, 12, 13};
constexpr float combo_width = 200;
constexpr float brush_picture = 96;
// A button of 72 in a cell of 80 leaves 8 pixels, which is the SameLine spacing between the
// squares of a row.
constexpr float cell = 80, button = 72;
// The brush colour takes precedence over the hover colour in the grid.
constexpr ImU32 brush_fill = IM_COL32(0x5A, 0x5A, 0x1E, 0xFF);
constexpr ImU32 hovered_fill = IM_COL32(0x3C, 0x3C, 0x46, 0xFF);
constexpr ImU32 plain_fill = IM_COL32(0x1E, 0x1E, 0x24, 0xFF);

// A negative family gives the "all families" text. Otherwise the entry reads as the number, a
// space and the family name.
std::string family_entry(std::int32_t family) {
    return family < 0 ? std::string(in_language(palette::all_families))
                      : std::to_string(family) + ' ' + std::string(family_name(static_cast<unsigned>(family)));
}

}  // namespace

// Draws the filter, the family choice, the brush details and the grid. The brush is changed only
// after the grid is finished.
void EditorApp::shape_palette() {
    // -FLT_MIN stretches the filter to the full width.
    ImGui::SetNextItemWidth(-FLT_MIN);
    ImGui::InputTextWithHint("##shapes", label(palette::filter), &shape_filter);
    ImGui::SetNextItemWidth(combo_width);
    if (ImGui::BeginCombo(label(palette::family), family_entry(shape_palette_family).c_str())) {
        if (ImGui::Selectable(label(palette::all_families), shape_palette_family == -1)) shape_palette_family = -1;
        for (std::int32_t family : offered_families)
            if (ImGui::Selectable(family_entry(family).c_str(), shape_palette_family == family))
                shape_palette_family = family;
        ImGui::EndCombo();
    }
    if (tool == shape_brush_tool) {
        ImGui::Text("%s %s %s", label(palette::brush), hex_text(brush_shape, 3).c_str(),
                    class_name(brush_shape).c_str());
        // With no shape cache, or a single frame, no frame slider is shown.
        const Shape* shape = shape_cache ? shape_cache->get(brush_shape) : nullptr;
        if (shape != nullptr && shape->frames.size() > 1) {
            int frame = brush_frame;
            ImGui::SetNextItemWidth(combo_width);
            // The slider top is capped at 255 because brush_frame is one byte. A shape with 300
            // frames offers 0 to 255.
            if (ImGui::SliderInt(label(palette::frame), &frame, 0,
                                 static_cast<int>(std::min<std::size_t>(shape->frames.size() - 1, 255))))
                brush_frame = static_cast<std::uint8_t>(frame);
        }
        shape_thumbnail(brush_shape, brush_frame, brush_picture);
    } else {
        dimmed_text(in_language(palette::hint));
    }
    const std::vector<std::uint16_t> listed = palette_shapes();
    // -1 means no click. A uint16 shape stored in int32 can never be negative.
    std::int32_t clicked = -1;
    if (ImGui::BeginChild("shapes", {0, 0})) {
        const PaletteGrid grid(ImGui::GetContentRegionAvail().x, cell, listed.size());
        ImGuiListClipper clipper;
        // Only the rows in view are submitted, each cell pixels high.
        clipper.Begin(static_cast<int>(grid.rows), cell);
        while (clipper.Step()) {
            for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) {
                for (std::size_t n = grid.first(row); n < grid.end(row); ++n) {
                    const std::uint16_t shape = listed[n];
                    if (n != grid.first(row)) ImGui::SameLine(0, cell - button);
                    // Every button shares the label "##shape", so pushing the shape number keeps
                    // the IDs distinct.
                    ImGui::PushID(shape);
                    const ImVec2 at = ImGui::GetCursorScreenPos();
                    if (ImGui::InvisibleButton("##shape", {button, button})) clicked = shape;
                    const bool hovered = ImGui::IsItemHovered();
                    // Each square shows frame 0, whatever the brush frame is.
                    const FrameTexture picture = shape_texture(shape, 0);
                    draw_palette_square(
                        at.x, at.y, button,
                        tool == shape_brush_tool && brush_shape == shape ? brush_fill : (hovered ? hovered_fill : plain_fill),
                        picture.texture, picture.width, picture.height, false);
                    if (hovered) {
                        const ShapeInfo& info = type_flags[shape];
                        const Shape* decoded = shape_cache ? shape_cache->get(shape) : nullptr;
                        ImGui::BeginTooltip();
                        ImGui::Text("%s %s %s", hex_text(shape, 3).c_str(), class_name(shape).c_str(),
                                    std::string(family_name(info.family)).c_str());
                        // A shape that cannot be decoded reports 0 frames.
                        ImGui::Text("%d %s, %s %ux%ux%u", decoded ? static_cast<int>(decoded->frames.size()) : 0,
                                    label(palette::frames), label(palette::footpad), unsigned{info.footprint_x},
                                    unsigned{info.footprint_y}, unsigned{info.footprint_z});
                        ImGui::EndTooltip();
                    }
                    ImGui::PopID();
                }
            }
        }
    }
    // EndChild is called whatever BeginChild returned, as Dear ImGui requires.
    ImGui::EndChild();
    // Applied after the grid closes, so the brush does not change partway through drawing.
    if (clicked >= 0) choose_brush(static_cast<std::uint16_t>(clicked));
}

}  // namespace halvrost::editor
