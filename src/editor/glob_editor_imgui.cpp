// EditorApp::glob_editor: the "Glob editor" window over the pieces of one glob, a private copy
// that reaches the mod only through Apply or Save as a new glob.
#include <imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "editor/editor_app.h"
#include "editor/editor_widgets.h"
#include "world/world.h"

namespace halvrost::editor {

namespace {

namespace window {
constexpr LocalisedText title{"Éditeur de globs", "Glob editor"};
constexpr LocalisedText number{"Glob n°", "Glob #"};
constexpr LocalisedText eggs{"œuf(s) sur cette carte", "egg(s) on this map"};
constexpr LocalisedText help{
    "x, y : demi-unités dans la case (0..255 = 0..511 unités) ; z : au-dessus de l'œuf. Un glob est partagé par "
    "tous ses œufs, sur toutes les cartes.",
    "x, y: half units in the cell (0..255 = 0..511 units); z: above the egg. A glob is shared by all its eggs, on "
    "every map."};
constexpr LocalisedText shape{"forme", "shape"};
constexpr LocalisedText frame{"image", "frame"};
constexpr LocalisedText add_brush{"Ajouter la forme du pinceau", "Add the brush's shape"};
constexpr LocalisedText apply{"Appliquer à ce glob", "Apply to this glob"};
constexpr LocalisedText save_new{"Enregistrer comme nouveau glob", "Save as a new glob"};
constexpr LocalisedText changed{"Modifié, non appliqué", "Changed, not applied"};
}  // namespace window

const ImVec2 first_size{520, 560};
constexpr float number_width = 120;
constexpr float preview_size = 240;
constexpr float table_height = 220;
constexpr OverlayColour changed_colour{255, 204, 77, 255};
constexpr float table_border = 1;  // Dear ImGui's table borders, outer and between columns

// The characters a piece field writes its values with, and the most of them a value takes: the
// position and frame bytes up to "255", the 16-bit shape as four hexadecimal digits.
struct FieldText {
    std::string_view characters;
    int length;
};
constexpr FieldText byte_text{"0123456789", 3};
constexpr FieldText shape_text{"0123456789ABCDEF", 4};
constexpr int piece_columns = 6;
constexpr const char* delete_label = "x";  // the small button that deletes a piece

// The width of the widest value a field shows in the font in use: that many of its widest
// character (proportional fonts draw digits and letters at different widths).
float widest_value(const FieldText& text) {
    float widest = 0;
    for (const char& c : text.characters) widest = std::max(widest, ImGui::CalcTextSize(&c, &c + 1).x);
    return widest * static_cast<float>(text.length);
}

// The column widths of the pieces table, in the font and language in use: each field column holds
// its widest value whole beside the field's step buttons, and its header; the last column the
// delete button.
std::array<float, piece_columns> column_widths(const std::array<const char*, piece_columns>& headers) {
    const ImGuiStyle& style = ImGui::GetStyle();
    const float step_buttons = 2 * (ImGui::GetFrameHeight() + style.ItemInnerSpacing.x);
    const std::array<const FieldText*, piece_columns - 1> fields{&byte_text, &byte_text, &byte_text, &shape_text,
                                                                 &byte_text};
    std::array<float, piece_columns> widths{};
    for (std::size_t n = 0; n < fields.size(); ++n)
        widths[n] = widest_value(*fields[n]) + 2 * style.FramePadding.x + step_buttons;
    widths.back() = ImGui::CalcTextSize(delete_label).x + 2 * style.FramePadding.x;
    for (std::size_t n = 0; n < widths.size(); ++n)
        widths[n] = std::ceil(std::max(widths[n], ImGui::CalcTextSize(headers[n]).x));
    return widths;
}

// The narrowest window that shows the whole table: the columns with their cell padding and
// borders, the table's scroll bar and the window's own, and the window's padding.
float window_width_for(const std::array<float, piece_columns>& widths) {
    const ImGuiStyle& style = ImGui::GetStyle();
    float width = (piece_columns + 1) * table_border + 2 * (style.ScrollbarSize + style.WindowPadding.x);
    for (const float column : widths) width += column + 2 * style.CellPadding.x;
    return width;
}

// A field over one byte or 16-bit value, filling its column; true when edited.
template <typename T>
bool piece_field(const char* id, T& value, const char* format) {
    constexpr ImGuiDataType type = sizeof(T) == 1 ? ImGuiDataType_U8 : ImGuiDataType_U16;
    const T step = 1;
    ImGui::SetNextItemWidth(-FLT_MIN);
    return ImGui::InputScalar(id, type, &value, &step, nullptr, format,
                              sizeof(T) == 1 ? ImGuiInputTextFlags_None : ImGuiInputTextFlags_CharsHexadecimal);
}

enum class RowAction { none, edited, deleted };

// The table's row of one piece, its fields keyed by the row.
RowAction piece_row(GlobItem& piece, int row) {
    ImGui::PushID(row);
    ImGui::TableNextRow();
    bool edited = false;
    ImGui::TableNextColumn();
    edited |= piece_field("##x", piece.x, "%u");
    ImGui::TableNextColumn();
    edited |= piece_field("##y", piece.y, "%u");
    ImGui::TableNextColumn();
    edited |= piece_field("##z", piece.z, "%u");
    ImGui::TableNextColumn();
    edited |= piece_field("##shape", piece.shape, "%04X");
    ImGui::TableNextColumn();
    edited |= piece_field("##frame", piece.frame, "%u");
    ImGui::TableNextColumn();
    const bool deleted = ImGui::SmallButton(delete_label);
    ImGui::PopID();
    return deleted ? RowAction::deleted : edited ? RowAction::edited : RowAction::none;
}

}  // namespace

void EditorApp::glob_editor() {
    const std::array<const char*, piece_columns> headers{"x", "y", "z", label(window::shape), label(window::frame), ""};
    const std::array<float, piece_columns> widths = column_widths(headers);
    ImGui::SetNextWindowSize(first_size, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSizeConstraints({window_width_for(widths), 0}, {FLT_MAX, FLT_MAX});
    if (ImGui::Begin(label(window::title), &glob_editor_open)) {
        ImGui::SetNextItemWidth(number_width);
        int number = glob_editor_number;
        if (ImGui::InputInt(label(window::number), &number, 1, 100)) load_glob_editor(number);
        ImGui::SameLine();
        dimmed_text(std::to_string(glob_egg_count(glob_editor_number)) + ' ' + std::string(in_language(window::eggs)));
        if (glob_editor_number >= 1) {
            const GlobPreview preview = glob_preview(static_cast<std::uint16_t>(glob_editor_number));
            if (preview.texture != nullptr) {
                const float scale =
                    std::min(1.f, preview_size / static_cast<float>(std::max(preview.width, preview.height)));
                ImGui::Image(preview.texture, {preview.width * scale, preview.height * scale});
            }
        }
        ImGui::TextWrapped("%s", label(window::help));
        constexpr ImGuiTableFlags flags = ImGuiTableFlags_Borders | ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY;
        std::optional<std::size_t> deleted;
        if (ImGui::BeginTable("pieces", piece_columns, flags, {0, table_height})) {
            for (std::size_t n = 0; n < headers.size(); ++n)
                ImGui::TableSetupColumn(headers[n], ImGuiTableColumnFlags_WidthFixed, widths[n]);
            ImGui::TableHeadersRow();
            // Only the rows in sight are built: a glob holds up to 65,535 pieces.
            ImGuiListClipper clipper;
            clipper.Begin(static_cast<int>(glob_editor_items.size()));
            while (clipper.Step()) {
                for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row) {
                    const RowAction action = piece_row(glob_editor_items[static_cast<std::size_t>(row)], row);
                    if (action == RowAction::edited) glob_editor_changed = true;
                    if (action == RowAction::deleted) deleted = static_cast<std::size_t>(row);
                }
            }
            ImGui::EndTable();
        }
        if (deleted) {
            glob_editor_items.erase(glob_editor_items.begin() + static_cast<std::ptrdiff_t>(*deleted));
            glob_editor_changed = true;
        }
        if (tool == shape_brush_tool && ImGui::Button(label(window::add_brush))) add_brush_to_glob_editor();
        ImGui::BeginDisabled(!glob_editor_changed);
        if (ImGui::Button(label(window::apply))) apply_glob_editor();
        ImGui::EndDisabled();
        ImGui::SameLine();
        if (ImGui::Button(label(window::save_new))) save_glob_editor_as_new();
        if (glob_editor_changed) coloured_text(changed_colour, in_language(window::changed));
    }
    ImGui::End();
}

}  // namespace halvrost::editor
