#pragma once
// The release packages of the online folder and their checksum list, for the updater: a good
// package in each format holding the program, a language file and a ceiling-light file beside
// entries the updater must skip; a package without a top folder; one with two top folders that
// hold the same file; and SHA256SUMS with every separator and case the list may use.

#include <filesystem>
#include <string>
#include <string_view>

namespace halvrost::sample {

// The program file every package holds (the updater replaces the file of this name).
inline constexpr const char* sample_executable_name = "halvrost-ashgrave";
// What the packages put into the program file; the second top folder of the two-folder package
// holds sample_second_program.
inline constexpr const char* sample_new_program = "#!/bin/sh\necho new program\n";
inline constexpr const char* sample_second_program = "#!/bin/sh\necho second top folder\n";
inline constexpr const char* sample_language_file = "languages/fr/port.txt";
inline constexpr const char* sample_light_file = "ceiling_lights/kinds.json";

// The package file names for a suffix of the release (the format follows from its ending).
std::string sample_package_name(const std::string& suffix);       // the good package
std::string sample_flat_package_name(const std::string& suffix);  // no top folder
std::string sample_two_tops_package_name(const std::string& suffix);
std::string sample_bad_hex_package_name(const std::string& suffix);       // its checksum line has a "g"
std::string sample_wrong_digest_package_name(const std::string& suffix);  // listed with another digest

// SHA-256 of the bytes as 64 lower-case hexadecimal digits (OpenSSL's, not the updater's).
std::string sample_sha256(std::string_view bytes);

// Writes every package for both suffixes (tar_suffix ends in ".tar.gz", zip_suffix in ".zip") and
// SHA256SUMS into `out`.
void write_online_packages(const std::filesystem::path& out, const std::string& tar_suffix,
                           const std::string& zip_suffix);

}  // namespace halvrost::sample
