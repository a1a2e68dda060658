/*
 * Checks the text of usecode fault and missing-intrinsic report lines, first formatted from given
 * values and then gathered from a script VM running the sample SMOKE class.
 */
#include "usecode/uc_report.h"

#include <gtest/gtest.h>

#include "sample-data/usecode_data.h"
#include "script_vm.h"

namespace halvrost {
namespace {

TEST(UCReport, LinesOfFaultsAndMissingIntrinsics) {
    // Class and ip are printed as four zero-padded hex digits inside the parentheses.
    EXPECT_EQ(fault_line({3, 0x2A, 0x3F, "invalid opcode 0x04"}),
              "usecode fault: invalid opcode 0x04 (class 0x002A ip 0x003F)\n");
    // The intrinsic number keeps its own width (0x1F4 stays three digits) and the count is not
    // made singular, so one call still reads "1 calls".
    EXPECT_EQ(missing_intrinsic_line(0x1F4, 2), "  missing intrinsic 0x1F4: 2 calls\n");
    EXPECT_EQ(missing_intrinsic_line(0xFFFF, 1), "  missing intrinsic 0xFFFF: 1 calls\n");

    testing::ScriptVm vm(std::vector<sample::UsecodeClassEntry>{{"SMOKE", sample::smoke_class(500)}});
    // Both spawns run class 0 with different functions; together they leave exactly one fault and
    // one call to a missing intrinsic.
    vm.machine.spawn(0, 1, 0, {});
    vm.machine.spawn(0, 3, 0, {});
    EXPECT_EQ(fault_report(vm.machine), "usecode fault: invalid opcode 0x04 (class 0x0000 ip 0x003F)\n");
    EXPECT_EQ(missing_intrinsic_report(vm.machine), "  missing intrinsic 0x1F4: 1 calls\n");
}

}  // namespace
}  // namespace halvrost
