// The overlay canvas on Dear ImGui's background draw list, and the view's overlays drawn on it.
#include <imgui.h>

#include <vector>

#include "editor/editor_app.h"
#include "editor/overlay_canvas.h"

namespace halvrost::editor {

namespace {

ImVec2 imvec(OverlayPoint p) { return {p.x, p.y}; }
ImU32 imcolour(OverlayColour c) { return IM_COL32(c.r, c.g, c.b, c.a); }

std::vector<ImVec2> imvecs(std::span<const OverlayPoint> points) {
    std::vector<ImVec2> out;
    out.reserve(points.size());
    for (OverlayPoint p : points) out.push_back(imvec(p));
    return out;
}

class ImGuiCanvas final : public OverlayCanvas {
public:
    explicit ImGuiCanvas(ImDrawList& list) : list_(list) {}
    void push_clip(OverlayPoint min, OverlayPoint max) override { list_.PushClipRect(imvec(min), imvec(max), true); }
    void pop_clip() override { list_.PopClipRect(); }
    void line(OverlayPoint from, OverlayPoint to, OverlayColour colour, float thickness) override {
        list_.AddLine(imvec(from), imvec(to), imcolour(colour), thickness);
    }
    void outline(std::span<const OverlayPoint> points, OverlayColour colour, float thickness) override {
        const std::vector<ImVec2> p = imvecs(points);
        list_.AddPolyline(p.data(), static_cast<int>(p.size()), imcolour(colour), ImDrawFlags_Closed, thickness);
    }
    void fill(std::span<const OverlayPoint> points, OverlayColour colour) override {
        const std::vector<ImVec2> p = imvecs(points);
        list_.AddConvexPolyFilled(p.data(), static_cast<int>(p.size()), imcolour(colour));
    }
    void filled_circle(OverlayPoint centre, float radius, OverlayColour colour) override {
        list_.AddCircleFilled(imvec(centre), radius, imcolour(colour));
    }
    void rectangle(OverlayPoint min, OverlayPoint max, OverlayColour colour, float thickness) override {
        list_.AddRect(imvec(min), imvec(max), imcolour(colour), 0, 0, thickness);
    }
    void filled_rectangle(OverlayPoint min, OverlayPoint max, OverlayColour colour, float rounding) override {
        list_.AddRectFilled(imvec(min), imvec(max), imcolour(colour), rounding);
    }
    OverlayPoint text_size(std::string_view text, float wrap_width) override {
        const ImVec2 size = ImGui::CalcTextSize(text.data(), text.data() + text.size(), false, wrap_width);
        return {size.x, size.y};
    }
    void text(OverlayPoint at, OverlayColour colour, std::string_view text, float wrap_width) override {
        list_.AddText(nullptr, 0, imvec(at), imcolour(colour), text.data(), text.data() + text.size(), wrap_width);
    }
    void image(SDL_Texture* texture, OverlayPoint min, OverlayPoint max, OverlayColour tint) override {
        list_.AddImage(texture, imvec(min), imvec(max), {0, 0}, {1, 1}, imcolour(tint));
    }

private:
    ImDrawList& list_;
};

}  // namespace

void EditorApp::draw_view() {
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    constexpr float side = ViewTiles::tile_side;
    for (const ViewTiles::Piece& piece : view_tiles.pieces(picture_w, picture_h)) {
        const ImVec2 min{view_x + piece.x * zoom, view_y + piece.y * zoom};
        list.AddImage(piece.texture, min, {min.x + piece.width * zoom, min.y + piece.height * zoom}, {0, 0},
                      {piece.width / side, piece.height / side});
    }
    ImGuiCanvas canvas(list);
    draw_view_overlays(canvas);
}

}  // namespace halvrost::editor
