#pragma once
// The level the README has the editor generate and then plays in the game: the editor's mission
// job from a data folder's map 1 into a mod folder.

#include <cstdint>
#include <filesystem>

namespace halvrost::testing {

// The README's mission seed.
inline constexpr std::uint32_t readme_mission_seed = 5;

// Runs the editor's mission job on `data` into `mod` as the README runs it; the level's map, from
// the command line the job prints to play it. Throws std::runtime_error when the job fails.
std::int32_t generate_editor_level(const std::filesystem::path& data, const std::filesystem::path& mod);

}  // namespace halvrost::testing
