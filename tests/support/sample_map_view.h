#pragma once
// A map of the sample data set loaded the way the game loads it: the generator writes the data
// into a fresh folder, and the engine's own readers build the shape cache, the blend tables and a
// World holding the map's items.

#include <cstdint>

#include "gamedata/data_files.h"
#include "gamedata/flex_archive.h"
#include "gamedata/palette.h"
#include "render/shape_cache.h"
#include "sample-data/sample_data.h"
#include "support/temp_dir.h"
#include "world/world.h"

namespace halvrost::testing {

struct SampleMapView {
    explicit SampleMapView(std::int32_t map)
        : written((sample::write_sample_data(dir.path()), true)),
          shapes(open_flex_archive(dir / "STATIC/SHAPES.FLX")),
          maps(open_flex_archive(dir / "STATIC/FIXED.DAT")),
          blend(read_xformpal(dir / "STATIC/XFORMPAL.DAT")),
          cache(shapes, shape_header_form::world),
          world(read_typeflags(dir / "STATIC/TYPEFLAG.DAT")) {
        world.map_archive = &maps;
        world.populate_map(map);
    }

    TempDir dir;
    bool written;
    FlexArchive shapes;
    FlexArchive maps;
    BlendData blend;
    ShapeCache cache;
    World world;
};

}  // namespace halvrost::testing
