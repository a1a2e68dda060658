// The six intrinsics of the Game itself (keys, terminal, keypad, shop, held keys, the end of the
// game) and the keypad's answer to the script that waits for it. Their argument bytes come from
// scripts: short or malformed ones make them do nothing and return 0.
#include "game/game.h"
#include "usecode/intrinsic_args.h"
#include "usecode/uc_machine.h"
#include "world/kernel/kernel.h"

namespace halvrost {

namespace {

namespace game_intrinsic {
inline constexpr std::uint16_t clear_keys = 211;
inline constexpr std::uint16_t computer_text = 254;
inline constexpr std::uint16_t keypad = 197;
inline constexpr std::uint16_t shop = 301;
inline constexpr std::uint16_t held_keys = 150;
inline constexpr std::uint16_t game_finished = 149;
}  // namespace game_intrinsic

// The word a script pushes after a string id for the terminal.
constexpr std::uint16_t string_marker = 0xFFFD;
// Kernel frames an autosave waits at most for the script that opened a keypad.
constexpr std::uint32_t autosave_wait_frames = 600;

}  // namespace

void Game::bind_game_intrinsics() {
    UCMachine& machine = *usecode_;
    machine.set_intrinsic(game_intrinsic::clear_keys, [this](UCMachine&, UCProcess&, ByteSpan) -> std::uint32_t {
        key_input_.clear();
        return 0;
    });
    machine.set_intrinsic(game_intrinsic::computer_text,
                          [this](UCMachine& uc, UCProcess&, ByteSpan args) -> std::uint32_t {
                              if (args.size() < 4 || arg_u16(args, 2) != string_marker || screen_up()) return 0;
                              if (const std::string* text = uc.heap.find_string(arg_u16(args, 0)))
                                  read_computer(*text);
                              return 0;
                          });
    machine.set_intrinsic(game_intrinsic::keypad, [this](UCMachine&, UCProcess& caller, ByteSpan args) -> std::uint32_t {
        if (args.size() >= 2 && !screen_up()) show_keypad(caller.pid, arg_u16(args, 0));
        return 0;
    });
    machine.set_intrinsic(game_intrinsic::shop, [this](UCMachine&, UCProcess&, ByteSpan args) -> std::uint32_t {
        if (args.size() >= 2) show_shop(static_cast<std::int16_t>(arg_u16(args, 0)));
        return 0;
    });
    machine.set_intrinsic(game_intrinsic::held_keys,
                          [this](UCMachine&, UCProcess&, ByteSpan) -> std::uint32_t { return key_input_.held(); });
    machine.set_intrinsic(game_intrinsic::game_finished, [this](UCMachine&, UCProcess&, ByteSpan) -> std::uint32_t {
        game_finished_ = 1;
        return 0;
    });
}

void Game::keypad_closed(std::uint16_t pid, std::uint16_t expected, ModalGump& keypad) {
    key_input_.clear();
    screen_closed();
    // Pids are reused: only a script still standing in the pid gets the answer.
    auto* waiting = dynamic_cast<UCProcess*>(kernel_->get_process(pid));
    if (waiting && waiting->terminated) waiting = nullptr;
    const std::int32_t entered = keypad.result();
    if (waiting) waiting->call_result = static_cast<std::uint16_t>(entered);
    if (expected == 0 || entered != expected) return;
    arm_autosave();
    if (!waiting) return;
    // The autosave holds back until the script that the right code let through has moved on.
    const std::uint32_t token = ++usecode_->group_counter;
    waiting->group = token;
    autosave_wait_token_ = static_cast<std::int32_t>(token);
    autosave_wait_deadline_ = kernel_->tick() + autosave_wait_frames;
}

}  // namespace halvrost
