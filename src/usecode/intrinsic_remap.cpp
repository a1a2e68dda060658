/*
 * Builds two lookup tables at compile time from lists of runs, each translating the data's
 * intrinsic numbers into the engine's. select_intrinsic_remap picks one by edition, or returns an
 * empty view when no translation applies.
 */
#include "usecode/intrinsic_remap.h"

#include <array>

namespace halvrost {

namespace {

// A run of data numbers first..last mapped to engine numbers from `engine` upward.
struct Run {
    // first and last are inclusive, and runs are applied in order, so a later run would overwrite
    // an earlier overlap.
    std::uint16_t first, last, engine;
};

// Size must exceed every run's last, or table[n] indexes past the array.
template <std::size_t Size, std::size_t Runs>
constexpr std::array<std::uint16_t, Size> build(const Run (&runs)[Runs]) {
    std::array<std::uint16_t, Size> table{};
    // Numbers no run covers stay no_intrinsic and count as missing.
    for (auto& entry : table) entry = no_intrinsic;
    // In run {28, 32, 26}, data number 30 maps to 26 + (30 - 28) = 28. A run whose engine is
    // no_intrinsic maps every number to no_intrinsic instead of adding offsets, which would wrap.
    for (const Run& run : runs)
        for (std::uint32_t n = run.first; n <= run.last; ++n)
            table[n] = run.engine == no_intrinsic ? no_intrinsic : static_cast<std::uint16_t>(run.engine + (n - run.first));
    return table;
}

constexpr Run us_101_runs[] = {
    {0, 24, 0},       {25, 25, 31},     {26, 26, 62},     {27, 27, 32},     {28, 32, 26},
    {33, 42, 33},     {43, 58, 46},     {59, 59, 63},     {60, 60, 45},     {61, 91, 64},
    {92, 92, 96},     {93, 97, 98},     {98, 98, 25},     {99, 108, 103},   {109, 109, 43},
    {110, 111, 115},  {112, 112, 118},  {113, 113, 120},  {114, 179, 122},  {180, 197, 189},
    {198, 198, 44},   {199, 223, 207},  {224, 224, 121},  {225, 245, 232},  {246, 246, 95},
    {247, 247, 97},   {248, 253, 253},  {254, 254, 28},   {255, 269, 259},  {270, 282, 275},
    {283, 283, no_intrinsic},           {284, 285, 288},  {286, 286, 296},  {287, 287, 304},
    {288, 289, 306},  {290, 293, 290},  {294, 294, 281},  {295, 295, 119},  {296, 296, 286},
    {297, 301, 294},  {302, 302, 242},  {303, 303, 38},   {304, 304, 299},  {305, 306, 301},
    {307, 307, 308},
};

constexpr Run us_runs[] = {
    {0, 42, 0},       {43, 60, 46},     {61, 61, 45},     {62, 110, 64},    {111, 111, 43},
    {112, 205, 113},  {206, 206, 44},   {207, 289, 207},  {290, 290, 296},  {291, 291, 304},
    {292, 293, 306},  {294, 297, 290},  {298, 298, 281},  {299, 299, 286},  {300, 304, 294},
    {305, 305, 242},  {306, 309, 299},  {310, 310, 308},
};

// Each size is one past its list's highest last: 307 gives 308, and 310 gives 311.
constexpr auto us_101_table = build<308>(us_101_runs);
constexpr auto us_table = build<311>(us_runs);

}  // namespace

std::span<const std::uint16_t> intrinsic_remap_us_101() { return us_101_table; }
std::span<const std::uint16_t> intrinsic_remap_us() { return us_table; }

// Exact string compare, so any language but "US" gets the empty view.
std::span<const std::uint16_t> select_intrinsic_remap(const GameDataVersion& edition) {
    if (edition.language != "US") return {};
    // Every US version other than exactly "1.01" gets the general table.
    return edition.version == "1.01" ? intrinsic_remap_us_101() : intrinsic_remap_us();
}

}  // namespace halvrost
