#pragma once
// The error of a script that cannot go on (a bad opcode, a stack access out of range, a full
// heap, scripts nested too deeply). The machine turns it into the script's fault; an intrinsic
// that treats an unreadable argument as absent catches this type only.

#include <stdexcept>

namespace halvrost {

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace halvrost
