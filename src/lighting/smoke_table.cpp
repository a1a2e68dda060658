/*
 * Expands groups of shapes that share a frame mask, kind and muzzle offset into one flat list of
 * rows, built once on first use and never changed afterwards, so the pointers handed out stay
 * valid. Lookups scan the list in order and take the first row whose shape matches and whose mask
 * has the frame's bit set.
 */
#include "lighting/smoke_table.h"

#include <array>
#include <initializer_list>
#include <vector>

namespace halvrost {

namespace {

// One entry stands for a set of shapes; each shape becomes its own row carrying the group's mask,
// kind and muzzle offset.
struct RowGroup {
    std::uint32_t frames;
    std::uint8_t kind;
    std::uint8_t muzzle_offset;
    std::initializer_list<std::uint16_t> shapes;
};

// In table order: the first row of a shape that matches wins.
const std::vector<SmokeRow>& rows() {
    // A function-local static, built on the first call; its row order is group order, then shape
    // order within each group.
    static const std::vector<SmokeRow> table = [] {
        const RowGroup groups[] = {
            {0xC, 0, 0, {258, 357}},
            {0x2, 0, 0, {304, 419, 880}},
            {0xF0, 0, 0, {990, 991, 992}},
            {0xC, 0, 0, {305, 314, 386, 232, 389}},
            {0x38, 0, 0, {985, 1094}},
            {0x8, 0, 0, {599, 600, 432, 433}},
            {0x2, 0, 0, {434, 435}},
            {0x30, 0, 0, {495, 504}},
            {0x60, 0, 0, {603, 604}},
            {0x2, 0, 0, {605, 606, 618, 619}},
            {0xF0, 0, 0, {959, 960, 1033}},
            {0x2, 0, 0, {749, 750, 891, 892, 896, 897}},
            {0x30, 0, 0, {939, 1140}},
            {0xA, 0, 0, {980}},
            {0xF0, 0, 0, {993}},
            {0x2A, 0, 0, {996, 997}},
            {0xC, 0, 0, {1075, 1076}},
            {0x1, 0, 0, {927, 928}},
            {0x2, 0, 0, {1035}},
            {0xC, 0, 0, {999, 1000}},
            {0x30, 0, 0, {310, 344}},
            {0x3C, 0, 0, {961}},
            {0xC, 0, 0, {962, 963}},
            {0x2, 0, 0, {447, 115, 200, 255, 540, 677}},
            {0xC, 0, 0, {1270, 1372}},
            {0xF0, 0, 0, {374, 1108, 1109}},
            {0x38, 0, 0, {497, 506}},
            {0x2, 0, 0, {496, 505}},
            {0x20, 0, 0, {438}},
            {0x200, 0, 0, {440, 471}},
            {0x1, 1, 0, {974, 979}},
            {0x3, 1, 0, {812, 813}},
            {0x1F, 2, 0, {133, 1098, 1110, 1084, 1227}},
            {0x3FF, 2, 0, {1425, 1426, 1427}},
            {0x3F, 2, 0, {1082, 1304}},
            {0xFFFFFFF, 2, 0, {1083, 1290}},
            {0x3FFFFF, 2, 0, {1301}},
            {0xFFFFF, 2, 0, {1302}},
            {0xC, 4, 0, {1312, 1313}},
            {0x2, 4, 1, {46, 47, 61, 62, 63, 76, 78, 80, 81, 82, 83, 84}},
            {0xF0, 4, 4, {60, 65, 86, 87}},
        };
        std::vector<SmokeRow> out;
        for (const RowGroup& g : groups)
            for (const std::uint16_t shape : g.shapes) out.push_back({shape, g.frames, g.kind, g.muzzle_offset});
        return out;
    }();
    return table;
}

}  // namespace

const SmokeRow* find_smoke_row(std::uint16_t shape, std::uint32_t frame) {
    // Frames of 32 and above are rejected before the shift, since 1u << 32 is undefined. For frame
    // 3 the test is mask & 8, which is non-zero for a mask of 0xC.
    if (frame >= 32) return nullptr;
    for (const SmokeRow& row : rows())
        if (row.shape == shape && (row.frames & (1u << frame)) != 0) return &row;
    return nullptr;
}

// Counts the same built list that lookups scan.
std::size_t smoke_row_count() { return rows().size(); }

}  // namespace halvrost
