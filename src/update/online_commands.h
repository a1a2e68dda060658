#pragma once
// The two online forms of the game program's command line, which need neither a window nor game
// data and always go over HTTP: --check-online prints what the release check and the news find,
// --install-update DIR installs the latest release into a folder from the console.

#include <filesystem>
#include <ostream>
#include <string>

#include "update/online_endpoints.h"

namespace halvrost {

// The version the program compares releases with on the command line (--port-version is not read).
inline constexpr const char* online_check_version = "v1.96.0";

// Fetches the release and news documents, then prints "this version: ...", the release line and one
// block of news per language ("en", "fr", "de") to `out`. Exit code 0 when both documents were
// fetched, 1 otherwise (whether they parse does not matter).
int print_online_check(std::ostream& out, const OnlineEndpoints& endpoints = build_endpoints());

// Installs the latest release's package for this build into `install_folder`, which must come to
// hold a file named `executable_name`, printing the progress to `out`; the two refusals go to `err`.
// Exit code 0 when installed, 1 otherwise.
int install_update(const std::filesystem::path& install_folder, const std::string& executable_name, std::ostream& out,
                   std::ostream& err, const OnlineEndpoints& endpoints = build_endpoints());

}  // namespace halvrost
