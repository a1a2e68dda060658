#pragma once
// BindingScreen: what the CONTROLLER and KEYBOARD AND MOUSE pages share: a page of boxed rows,
// the selection kept in an int of the opener's, and the capture that waits for an input to assign
// to the selected row. A capture starts when an action row is activated and ends by itself 600
// kernel frames later, on Esc, on a click, or when the host hands over the captured input.
// Hosts ask `capturing` to decide whether the next key, button or controller input goes to the
// page's capture call instead of `key`; Esc always goes to `key`.

#include <cstdint>
#include <string>

#include "gamedata/config.h"
#include "gamedata/font.h"
#include "gamedata/surface8.h"
#include "ui/layer_geometry.h"

namespace halvrost {

class BindingScreen {
public:
    // How long a capture waits, in kernel frames (ten seconds).
    static constexpr std::uint32_t capture_frames = 600;

    // Where a page draws; texts are English and translated when drawn.
    struct PageLayout {
        LayerRect outer, inner;       // the double frame
        std::int32_t row_x0, row_x1;  // the rows' boxes; a click counts from x0 to x1
        std::int32_t label_x, value_x;
        const char* title;
        const char* capture_footer;  // while capturing
        const char* footer;
    };

    virtual ~BindingScreen() = default;
    BindingScreen(const BindingScreen&) = delete;
    BindingScreen& operator=(const BindingScreen&) = delete;

    // Ignored once finished. While capturing only Esc counts (it ends the capture). Otherwise Enter
    // activates the selected row, Esc finishes the page, Up and Down move the selection within the
    // rows, Delete clears the selected action row, and the page's own keys follow.
    void key(std::uint16_t code);
    // The kernel's frame count; ends a capture that has waited `capture_frames`.
    void update(std::uint32_t frame);
    void draw(Surface8& layer) const;

    bool finished() const { return finished_; }
    bool capturing() const { return capturing_; }
    std::int32_t selection() const { return *selection_; }
    // The texts row r shows, translated: its label, and its value at the right (empty for none).
    virtual std::string label(std::int32_t row) const = 0;
    virtual std::string value(std::int32_t row) const = 0;

protected:
    static constexpr std::int32_t first_row_y = 44;
    static constexpr std::int32_t row_pitch = 14;

    // Clamps the selection into the rows. Fonts, settings and the selection must outlive the page.
    BindingScreen(const FontSet& fonts, Config& settings, std::int32_t& selection, std::int32_t row_count,
                  const PageLayout& layout);

    // Rows 0 to action_rows() - 1 are actions: activating one starts a capture.
    virtual std::int32_t action_rows() const = 0;
    virtual void activate_other(std::int32_t row) = 0;
    virtual void clear_action(std::int32_t row) = 0;
    virtual void side_key(std::int32_t /*delta*/) {}

    void activate(std::int32_t row);
    // Ends a capture; true when one was running (the capture call then assigns).
    bool take_capture();
    void finish() { finished_ = true; }
    // The start of a click: -1 once finished; else the capture ends and the row under the point
    // (row_x0 <= x <= row_x1) becomes the selection and is returned, -1 when there is none.
    std::int32_t select_clicked_row(std::int32_t x, std::int32_t y);

    const FontSet* fonts_;
    Config* settings_;

private:
    std::int32_t* selection_;
    std::int32_t row_count_;
    PageLayout layout_;
    bool finished_ = false;
    bool capturing_ = false;
    std::uint32_t now_ = 0;
    std::uint32_t capture_start_ = 0;
};

}  // namespace halvrost
