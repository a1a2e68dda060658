// The overlay canvas on Dear ImGui's background draw list, and the view's overlays drawn on it.
#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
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

// The six triangles of a stroked line over its eight vertices, four at each end: the faded outer
// edge on the normal's side, the opaque core's two edges, the faded outer edge on the other side.
constexpr std::array<ImDrawIdx, 18> stroke_indices{5, 1, 2, 2, 6, 5, 5, 1, 0, 0, 4, 5, 6, 2, 3, 3, 7, 6};

// True when AddLine draws the line as `stroke` does: anti-aliased, thicker than the fringe, and of
// a width no baked texture line has.
bool strokes_as_polygon(const ImDrawList& list, float thickness) {
    return (list.Flags & ImDrawListFlags_AntiAliasedLines) != 0 && thickness > list._FringeScale &&
           thickness != std::floor(thickness);
}

// The line as AddLine draws it in that case (an opaque core with a fringe fading out on either
// side), written straight into the draw list: half the cost of AddLine, which the twelve edges of
// each box of a huge selection add up.
void stroke(ImDrawList& list, ImVec2 from, ImVec2 to, ImU32 colour, float thickness) {
    const ImVec2 a{from.x + 0.5f, from.y + 0.5f}, b{to.x + 0.5f, to.y + 0.5f};  // pixel centres, as AddLine
    float dx = b.x - a.x, dy = b.y - a.y;
    if (const float length = std::sqrt(dx * dx + dy * dy); length > 0) {
        dx /= length;
        dy /= length;
    }
    const float inner = (thickness - list._FringeScale) / 2, outer = inner + list._FringeScale;
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
    const ImU32 faded = colour & ~IM_COL32_A_MASK;
    list.PrimReserve(static_cast<int>(stroke_indices.size()), 8);
    const unsigned first = list._VtxCurrentIdx;
    for (const ImVec2 p : {a, b}) {
        list.PrimWriteVtx({p.x + dy * outer, p.y - dx * outer}, uv, faded);
        list.PrimWriteVtx({p.x + dy * inner, p.y - dx * inner}, uv, colour);
        list.PrimWriteVtx({p.x - dy * inner, p.y + dx * inner}, uv, colour);
        list.PrimWriteVtx({p.x - dy * outer, p.y + dx * outer}, uv, faded);
    }
    for (const ImDrawIdx index : stroke_indices) list.PrimWriteIdx(static_cast<ImDrawIdx>(first + index));
}

// The most that AddLine, AddPolyline or `stroke` add for each point of a line or outline, and for
// each of its segments.
constexpr std::size_t point_vertices = 4, segment_indices = 18;
constexpr std::size_t line_vertices = 2 * point_vertices, line_indices = segment_indices;
constexpr std::size_t outline_vertices = 4 * point_vertices, outline_indices = 4 * segment_indices;

// Room in the buffer for `more` elements, made in one step, growing by half at least as ImVector does.
template <typename T>
void make_room(ImVector<T>& buffer, std::size_t more) {
    constexpr auto most = static_cast<std::size_t>(std::numeric_limits<int>::max() / 2);
    const auto needed = static_cast<int>(std::min(static_cast<std::size_t>(buffer.Size) + more, most));
    if (needed > buffer.Capacity) buffer.reserve(buffer._grow_capacity(needed));
}

template <typename T>
bool has_room(const ImVector<T>& buffer, std::size_t more) {
    return buffer.Size + more <= static_cast<std::size_t>(buffer.Capacity);
}

template <typename T>
std::size_t bytes_of(const ImVector<T>& buffer) {
    return static_cast<std::size_t>(buffer.Size) * sizeof(T);
}

// How much of the buffer this frame has written where no frame wrote before: all of it when the
// buffer has moved since the last frame, whose copy was written into memory new to it as well.
template <typename T>
std::size_t fresh_bytes(const ImVector<T>& buffer, const void* last_data, std::size_t last_bytes) {
    const std::size_t written = bytes_of(buffer);
    if (buffer.Data != last_data) return written;
    return written > last_bytes ? written - last_bytes : 0;
}

class ImGuiCanvas final : public OverlayCanvas {
public:
    ImGuiCanvas(ImDrawList& list, OverlayStorageWritten& written) : list_(list), written_(written) {}
    ImGuiCanvas(const ImGuiCanvas&) = delete;
    ImGuiCanvas& operator=(const ImGuiCanvas&) = delete;
    // What this frame wrote becomes what the buffers hold for the next one.
    ~ImGuiCanvas() override {
        written_ = {.vertices = list_.VtxBuffer.Data,
                    .vertex_bytes = std::max(bytes_of(list_.VtxBuffer),
                                             list_.VtxBuffer.Data == written_.vertices ? written_.vertex_bytes : 0),
                    .indices = list_.IdxBuffer.Data,
                    .index_bytes = std::max(bytes_of(list_.IdxBuffer),
                                            list_.IdxBuffer.Data == written_.indices ? written_.index_bytes : 0)};
    }
    void push_clip(OverlayPoint min, OverlayPoint max) override { list_.PushClipRect(imvec(min), imvec(max), true); }
    void pop_clip() override { list_.PopClipRect(); }
    void reserve(std::size_t lines, std::size_t outlines) override {
        room_vertices_ += lines * line_vertices + outlines * outline_vertices;
        room_indices_ += lines * line_indices + outlines * outline_indices;
    }
    bool room_this_frame() const override {
        return fresh_bytes(list_.VtxBuffer, written_.vertices, written_.vertex_bytes) +
                   fresh_bytes(list_.IdxBuffer, written_.indices, written_.index_bytes) <
               overlay_fresh_bytes_per_frame;
    }
    void line(OverlayPoint from, OverlayPoint to, OverlayColour colour, float thickness) override {
        if (clipped_away(std::array{from, to}, thickness)) return;
        fit(line_vertices, line_indices);
        if (strokes_as_polygon(list_, thickness))
            stroke(list_, imvec(from), imvec(to), imcolour(colour), thickness);
        else
            list_.AddLine(imvec(from), imvec(to), imcolour(colour), thickness);
    }
    void outline(std::span<const OverlayPoint> points, OverlayColour colour, float thickness) override {
        if (clipped_away(points, thickness)) return;
        fit(points.size() * point_vertices, points.size() * segment_indices);
        const std::vector<ImVec2> p = imvecs(points);
        list_.AddPolyline(p.data(), static_cast<int>(p.size()), imcolour(colour), ImDrawFlags_Closed, thickness);
    }
    void fill(std::span<const OverlayPoint> points, OverlayColour colour) override {
        if (clipped_away(points, 0)) return;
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
    // True when the shape through the points, drawn `thickness` wide, lies wholly outside the clip
    // rectangle: the draw list would keep its vertices and the renderer clip every one of them, which
    // for the boxes of thousands of selected items costs more than the rest of the frame.
    bool clipped_away(std::span<const OverlayPoint> points, float thickness) const {
        const ImVec2 clip_min = list_.GetClipRectMin(), clip_max = list_.GetClipRectMax();
        ImVec2 min = imvec(points.front()), max = min;
        for (const OverlayPoint p : points.subspan(1)) {
            min = {std::min(min.x, p.x), std::min(min.y, p.y)};
            max = {std::max(max.x, p.x), std::max(max.y, p.y)};
        }
        return max.x + thickness < clip_min.x || min.x - thickness > clip_max.x || max.y + thickness < clip_min.y ||
               min.y - thickness > clip_max.y;
    }

    // Makes room for all that is announced, once, when the next shape might not fit. Grown as the
    // shapes come, each buffer would reallocate by halves, copying what it holds every time: for a
    // whole selected map, some thirty reallocations and three times the memory finally needed,
    // each byte freshly handed out by the system. Growing only when full, a list that has held as
    // much before keeps its buffers; the room left unused is never written, and costs no memory.
    void fit(std::size_t vertices, std::size_t indices) {
        if ((room_vertices_ == 0 && room_indices_ == 0) ||
            (has_room(list_.VtxBuffer, vertices) && has_room(list_.IdxBuffer, indices)))
            return;
        make_room(list_.VtxBuffer, std::max(room_vertices_, vertices));
        make_room(list_.IdxBuffer, std::max(room_indices_, indices));
        // The list writes through these pointers, into buffers that may have moved.
        list_._VtxWritePtr = list_.VtxBuffer.Data + list_.VtxBuffer.Size;
        list_._IdxWritePtr = list_.IdxBuffer.Data + list_.IdxBuffer.Size;
        room_vertices_ = room_indices_ = 0;
    }

    ImDrawList& list_;
    OverlayStorageWritten& written_;
    // Vertices and indices announced by `reserve` and not yet made room for.
    std::size_t room_vertices_ = 0, room_indices_ = 0;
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
    ImGuiCanvas canvas(list, overlay_written);
    draw_view_overlays(canvas);
}

}  // namespace halvrost::editor
