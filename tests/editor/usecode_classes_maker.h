#pragma once
// The usecode classes the editor reads from an archive holding just the given classes.

#include <vector>

#include "gamedata/flex_archive.h"
#include "sample-data/usecode_assembler.h"
#include "usecode/usecode_classes.h"

namespace halvrost::editor::test {

inline UsecodeClasses classes_of(const std::vector<sample::UsecodeClassEntry>& entries) {
    return UsecodeClasses(FlexArchive(sample::usecode_archive(entries), "EUSECODE.FLX"));
}

}  // namespace halvrost::editor::test
