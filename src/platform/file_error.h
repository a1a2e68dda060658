#pragma once
// The error of a file that cannot be opened, read or written: "cannot open " / "cannot read " /
// "cannot write " + the path. Callers that treat such a file as absent catch this type only.

#include <stdexcept>
#include <string>

namespace halvrost {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace halvrost
