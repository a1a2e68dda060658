/*
 * Turns the launch options into a fixed list of menu input steps. A private Script builder appends
 * key, pointer and tick steps in call order and hands the list over with take(). menu_script calls
 * it for each enabled option in one unchanging sequence, so each option's input follows that of
 * the options before it.
 */
#include "game/menu_script.h"

namespace halvrost {

namespace {

// Where the menu scripts put the pointer: the centre, and the options menu's lower-right entry.
constexpr std::int32_t centre_x = 320, centre_y = 240;
constexpr std::int32_t options_entry_x = 440, options_entry_y = 330;

class Script {
public:
    // press sends only the key-down event; tap sends down then up, as two steps.
    void press(ScriptedKey key) { add_key(key, true); }
    void tap(ScriptedKey key) {
        add_key(key, true);
        add_key(key, false);
    }
    void move(std::int32_t x, std::int32_t y) {
        steps_.push_back({.kind = MenuScriptStep::Kind::pointer_move, .key = {}, .x = x, .y = y, .ticks = 0});
    }
    void click(std::int32_t x, std::int32_t y) {
        steps_.push_back({.kind = MenuScriptStep::Kind::left_click, .key = {}, .x = x, .y = y, .ticks = 0});
    }
    void ticks(std::int32_t count) {
        steps_.push_back({.kind = MenuScriptStep::Kind::extra_ticks, .key = {}, .x = 0, .y = 0, .ticks = count});
    }
    std::vector<MenuScriptStep> take() { return std::move(steps_); }

private:
    void add_key(ScriptedKey key, bool down) {
        steps_.push_back({.kind = MenuScriptStep::Kind::key, .key = {.key = key, .down = down}, .x = 0, .y = 0, .ticks = 0});
    }
    std::vector<MenuScriptStep> steps_;
};

}  // namespace

std::vector<MenuScriptStep> menu_script(const LaunchOptions& options) {
    namespace k = scripted_key;
    Script script;
    // Without the base menu option no step is produced, whatever variants are set.
    if (!options.menu) return {};
    script.press(k::esc);
    script.move(centre_x, centre_y);
    // With only the news option the list has 8 steps: esc down, the centre move, then down and up
    // for each of right, up and enter.
    if (options.menu_news) {
        script.tap(k::right);
        script.tap(k::up);
        script.tap(k::enter);
    }
    if (options.menu_load) {
        script.press(k::down);
        script.press(k::enter);
    }
    if (options.menu_credits || options.menu_vastmark) {
        script.tap(k::right);
        script.tap(k::down);
        if (options.menu_credits) {
            script.tap(k::down);
            script.tap(k::enter);
            // The credits wait is the run's own frame count, added as extra ticks after enter.
            script.ticks(options.frames);
        }
    }
    if (options.menu_options) {
        script.tap(k::right);
        script.tap(k::enter);
    }
    // Both options click the same entry; display adds a down tap before enter, and gamepad adds a
    // second enter after it.
    if (options.menu_gamepad || options.menu_display) {
        script.move(options_entry_x, options_entry_y);
        script.click(options_entry_x, options_entry_y);
        if (options.menu_display) script.tap(k::down);
        script.tap(k::enter);
        if (options.menu_gamepad) script.tap(k::enter);
    }
    if (options.menu_new) script.tap(k::enter);
    return script.take();
}

}  // namespace halvrost
