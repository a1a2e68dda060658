// The controller's own SDL side, with an SDL virtual joystick standing in for a real controller.
#include <gtest/gtest.h>

#include <vector>

#include "key_strokes.h"
#include "sdl_events.h"
#include "ui/gamepad_input.h"

namespace halvrost::testing {
namespace {

using Strokes = std::vector<KeyStroke>;

// Adds SDL's game controller subsystem to the video test. The pad's trace printing is off, so
// stdout stays quiet unless a test turns it on.
class GamepadDevice : public SdlVideoTest {
protected:
    void SetUp() override {
        SdlVideoTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        pad.set_trace(false);
    }
    void TearDown() override {
        // Closes the joystick that press_virtual opened before SDL shuts down.
        if (joystick_ != nullptr) SDL_JoystickClose(joystick_);
        SdlVideoTest::TearDown();
    }

    // Attaches a virtual controller; false (with SDL's reason in `why`) when the build has none.
    bool attach(std::string& why) {
        // Describes a virtual controller with every standard controller axis and button.
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "virtual pad";
        // SDL returns the new device index, or a negative value with the reason in SDL_GetError.
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        if (index_ < 0) why = SDL_GetError();
        return index_ >= 0;
    }
    // Controller events carry the instance id rather than the device index, so tests build their
    // events with this id.
    SDL_JoystickID instance() const { return SDL_JoystickGetDeviceInstanceID(index_); }
    // Presses a button of the virtual controller and hands every resulting event to the pad.
    void press_virtual(SDL_GameControllerButton button, bool down) {
        // The joystick is opened on first use, because SDL sets virtual button state through an
        // open joystick.
        if (joystick_ == nullptr) joystick_ = SDL_JoystickOpen(index_);
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
        pump();
    }
    void pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event) == 1) pad.handle_event(event);
    }

    GamepadInput pad;
    int index_ = -1;

private:
    SDL_Joystick* joystick_ = nullptr;
};

// Skips the test when SDL was built without virtual joystick support.
#define ATTACH_OR_SKIP()                                                                         \
    do {                                                                                         \
        std::string why;                                                                         \
        if (!attach(why)) GTEST_SKIP() << "no SDL virtual joysticks in this build: " << why;     \
    } while (false)

TEST_F(GamepadDevice, OpenTakesTheFirstControllerAndIgnoresOthers) {
    ATTACH_OR_SKIP();
    pad.open();
    pump();
    press_virtual(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(pad.take_keys(), Strokes{action_press(key_action::select_object)});
    // Events of another controller are answered but not used.
    EXPECT_TRUE(pad.handle_event(pad_button_event(SDL_CONTROLLER_BUTTON_B, true, instance() + 100)));
    EXPECT_EQ(pad.take_keys(), Strokes{});
    press_virtual(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_EQ(pad.take_keys(), Strokes{action_release(key_action::select_object)});
}

TEST_F(GamepadDevice, AddedThenRemovedReleasesEverything) {
    // The pad opens with no controller; the pump after attach delivers the device-added event that
    // opens the virtual one.
    pad.open();  // no controller yet
    ATTACH_OR_SKIP();
    pump();  // the device-added event opens it
    const SDL_JoystickID id = instance();
    EXPECT_TRUE(pad.handle_event(pad_button_event(SDL_CONTROLLER_BUTTON_B, true, id + 100)));
    EXPECT_EQ(pad.take_keys(), Strokes{});
    // Holds the trigger, the stick up, Y, BACK and START, so removal has several held keys to
    // release and BACK plus START has set the quit combo.
    pad.handle_event(pad_axis_event(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000, id));
    pad.handle_event(pad_axis_event(SDL_CONTROLLER_AXIS_LEFTY, -30000, id));
    pad.handle_event(pad_button_event(SDL_CONTROLLER_BUTTON_Y, true, id));
    pad.handle_event(pad_button_event(SDL_CONTROLLER_BUTTON_BACK, true, id));
    pad.handle_event(pad_button_event(SDL_CONTROLLER_BUTTON_START, true, id));
    EXPECT_TRUE(pad.quit_combo());
    pad.take_keys();

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = id;
    EXPECT_TRUE(pad.handle_event(removed));
    // Removal releases every held key in this order and clears the quit combo.
    EXPECT_EQ(pad.take_keys(),
              (Strokes{release_ext(pc_scan::up), release(pc_scan::space), action_release(key_action::next_weapon),
                       release(pc_scan::escape), action_release(key_action::flashlight)}));
    EXPECT_FALSE(pad.quit_combo());
    // Closed: events of any controller are taken again.
    EXPECT_TRUE(pad.handle_event(pad_button_event(SDL_CONTROLLER_BUTTON_B, true, id + 100)));
    // Outside menu mode, B on a pad with no controller open gives Tab with character 9.
    EXPECT_EQ(pad.take_keys(), Strokes{press(pc_scan::tab, 9)});
}

TEST_F(GamepadDevice, OpenTracesTheController) {
    ATTACH_OR_SKIP();
    pad.set_trace(true);
    ::testing::internal::CaptureStdout();
    pad.open();
    const std::string out = ::testing::internal::GetCapturedStdout();
    // rfind from position 0 is a prefix test: the trace must begin with the device index, the name
    // and the guid.
    EXPECT_EQ(out.rfind("[pad] opened #" + std::to_string(index_) + " \"virtual pad\" guid=", 0), 0u) << out;
    EXPECT_NE(out.find("\n[pad] mapping: "), std::string::npos) << out;
}

TEST(GamepadBuiltinMapping, IsAValidSdlMapping) {
    // The dummy video driver lets SDL start without a display. SDL_GameControllerAddMapping
    // returns -1 on error, which is why the check is >= 0.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    EXPECT_GE(SDL_GameControllerAddMapping(GamepadInput::builtin_mapping), 0) << SDL_GetError();
    SDL_Quit();
}

}  // namespace
}  // namespace halvrost::testing
