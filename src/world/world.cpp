/*
 * Shape queries built on shape_info, the choice of trig table, and the installation of hooks for
 * World.
 */
#include "world/world.h"

#include <utility>

#include "gamedata/trig.h"

namespace halvrost {

World::World(std::vector<ShapeInfo> shape_infos_in) : shape_infos(std::move(shape_infos_in)) {}

unsigned World::shape_family(std::uint32_t shape) const {
    const ShapeInfo* info = shape_info(shape);
    return info ? info->family : 0;
}

bool World::shape_has(std::uint32_t shape, std::uint32_t flag) const {
    const ShapeInfo* info = shape_info(shape);
    // A shape without ShapeInfo has no flags, as it has family 0 above.
    return info && (info->flags & flag) != 0;
}

bool World::shape_targetable(std::uint32_t shape) const {
    // True when either bit is set, since shape_has tests for any overlap with the mask.
    return shape_has(shape, shape_flag::active_low | shape_flag::active_high);
}

const TrigTable& World::trig_table() const { return loaded_trig ? *loaded_trig : built_in_trig(); }

void World::install_hooks(const std::function<void(WorldHooks&)>& install) {
    // Works on a copy, so the hooks are left as they were if install throws.
    WorldHooks copy = hooks;
    install(copy);
    hooks = std::move(copy);
}

}  // namespace halvrost
