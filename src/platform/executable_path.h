#pragma once
// Where the running program's own file lies.

#include <filesystem>

namespace halvrost {

// The absolute path of the running executable (/proc/self/exe); empty when the system cannot
// tell.
std::filesystem::path executable_path();

}  // namespace halvrost
