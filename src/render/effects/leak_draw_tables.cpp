/*
 * Builds all 21 leak recolouring tables from one palette. Each table takes its row of the constant
 * list below: shade tables use only the percent, and tint tables blend toward the row's colour by
 * that percent.
 */
#include "render/effects/leak_draw_tables.h"

namespace halvrost::leak {

DrawTables build_draw_tables(const Palette& palette) {
    struct Tint {
        PaletteRgb colour;
        std::int32_t percent;
    };
    // Tables 6, 9, 10 and 11 are shades (colour unused); the rest tints.
    static constexpr Tint tints[draw_table_count] = {
        {{52, 36, 16}, 55},    {{30, 21, 10}, 80},   {{18, 12, 6}, 88},      {{70, 60, 48}, 75},
        {{92, 62, 26}, 78},    {{196, 160, 90}, 72}, {{0, 0, 0}, 12},        {{34, 22, 10}, 45},
        {{150, 50, 12}, 70},   {{0, 0, 0}, 58},      {{0, 0, 0}, 38},        {{0, 0, 0}, 18},
        {{24, 16, 8}, 62},     {{24, 16, 8}, 76},    {{255, 248, 204}, 100}, {{255, 214, 84}, 100},
        {{250, 150, 40}, 100}, {{228, 94, 22}, 92},  {{176, 42, 10}, 75},    {{110, 24, 6}, 50},
        {{36, 28, 24}, 28},
    };
    DrawTables tables{};
    for (std::size_t i = 0; i < draw_table_count; ++i) {
        // Shade tables are hole (6) plus burnt through splash_centre (9 to 11). Their colours in
        // the list are zero and never read.
        const bool shade = i == table::hole || (i >= table::burnt && i <= table::splash_centre);
        tables[i] = shade ? shade_table(palette, tints[i].percent)
                          : tint_table(palette, tints[i].colour, tints[i].percent);
    }
    return tables;
}

}  // namespace halvrost::leak
