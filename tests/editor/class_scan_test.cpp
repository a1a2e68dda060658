#include "editor/class_scan.h"

#include <gtest/gtest.h>

namespace halvrost::editor {
namespace {

TEST(EditorClassScan, FindsCallsAndSpawnsByBytes) {
    struct Case {
        Bytes code;
        bool mentions;
    };
    const Case cases[] = {
        {{0x11, 0x34, 0x0A}, true},
        {{0x0A, 0x11, 0x34, 0x0A, 0x00}, true},  // inside another instruction's operand: still found
        {{0x57, 0x00, 0x00, 0x34, 0x0A}, true},
        {{0x57, 0x34, 0x0A}, false},        // the number must come two bytes after 0x57
        {{0x57, 0x00, 0x00, 0x34}, false},  // cut short
        {{0x11, 0x34}, false},
        {{0x11, 0x35, 0x0A}, false},
        {{}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(code_mentions_class(c.code, 0x0A34), c.mentions);
}

}  // namespace
}  // namespace halvrost::editor
