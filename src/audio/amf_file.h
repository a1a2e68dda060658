#pragma once
// Reading a music module file (see amf_module.h for the format).

#include <filesystem>
#include <optional>

#include "audio/amf_module.h"

namespace halvrost {

// The module in the file; none when the file does not exist or is no valid module. Raises the
// file system's error when the existence test itself fails, and "cannot open " + path when an
// existing file cannot be read.
std::optional<AmfModule> read_amf_file(const std::filesystem::path& path);

}  // namespace halvrost
