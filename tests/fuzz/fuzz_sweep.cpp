// Any sweep arguments against a small fixed world of boxes: sweeps never leave the world when they
// say ok, every blocker is one of the blocking hits, and the placement, support and throw
// arithmetic stays defined for any i32 a script can pass.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "gamedata/bytes.h"
#include "gamedata/type_flags.h"
#include "sample-data/type_flags_data.h"
#include "world/physics/shape_box.h"
#include "world/physics/sweep.h"
#include "world/physics/throw_plan.h"
#include "world/world.h"

namespace {

using namespace halvrost;
namespace shape = sample::collision_shape;

constexpr std::int32_t centre = 5 * 512;
constexpr std::array<std::uint16_t, 8> shapes{shape::crate, shape::wall,  shape::field, shape::ledge,
                                              shape::coins, shape::pillar, shape::tile,  shape::unknown};
constexpr std::size_t record_size = 40;

std::unique_ptr<World> box_world(std::uint16_t& mover) {
    static const std::vector<ShapeInfo> infos = parse_typeflags(sample::typeflag_file(sample::sample_shape_records()));
    auto world = std::make_unique<World>(infos);
    world->update_fast_area(centre, centre);
    for (std::size_t i = 0; i < shapes.size() * 3; ++i) {
        const auto n = static_cast<std::int32_t>(i);
        const std::uint16_t id = world->create_item(shapes[i % shapes.size()], 0);
        world->place_held(centre - 300 + 37 * n, centre - 200 + 53 * (n % 7), 8 * (n % 4));
        if (i % 5 == 0) world->find_item(id)->flags |= item_flag::flipped;
        mover = id;  // the last one, of a shape without type flags
    }
    return world;
}

// A coordinate near the world (the low 16 bits as an offset from the centre) or any i32.
std::int32_t coordinate(ByteReader& in, bool raw) {
    const std::int32_t value = in.i32();
    return raw ? value : centre + static_cast<std::int16_t>(value & 0xFFFF);
}

void check(const SweepResult& r) {
    if (r.ok && (r.x < 0 || r.x > 32767 || r.y < 0 || r.y > 32767 || r.z < 0 || r.z > 250)) std::abort();
    if (r.blocker == 0) return;
    for (const SweepHit& hit : r.hits)
        if (hit.item == r.blocker && hit.blocking) return;
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::array<std::uint8_t, record_size> record{};
    std::memcpy(record.data(), data, std::min(size, record_size));
    ByteReader in{ByteSpan(record)};
    const std::uint16_t mover_shape = shapes[in.u8() % shapes.size()];
    const std::uint8_t flags = in.u8();
    const std::uint8_t mask = in.u8();
    const std::uint8_t mode = in.u8();
    const bool raw = mode & 1;
    const WorldPosition start{coordinate(in, raw), coordinate(in, raw), raw ? in.i32() : in.i32() % 300};
    const WorldPosition end{coordinate(in, raw), coordinate(in, raw), raw ? in.i32() : in.i32() % 300};
    const std::int32_t speed = in.i32();
    const std::int32_t gravity = in.i32();

    static std::uint16_t mover = 0;
    static const std::unique_ptr<World> world = box_world(mover);
    static const Item home = *world->find_item(mover);
    const std::uint16_t target = static_cast<std::uint16_t>(256 + mode % 16);

    check(sweep_item(*world, mover_shape, 0, start, end, flags, mask, target));
    const SweepResult step = sweep_item_step(*world, mover, start, end, flags, target);
    check(step);
    // The mover has no type flags, so settling only moves it; it goes home again afterwards.
    world->settle_item(mover, step);
    const Item* moved = world->find_item(mover);
    if (!moved || moved->z > 250) std::abort();
    world->move_item(mover, home.x, home.y, home.z);
    if (!world->check_invariants().empty()) std::abort();

    std::uint16_t blocker = 0;
    const ShapeBox box = shape_box(world->shape_info(mover_shape));
    if (world->fits_at(box.x, box.y, box.z, 0x7FFF, start, &blocker) && blocker != 0) std::abort();
    if (world->support_quadrants(mover_shape, start, mode & 2, 0) > 0x1F) std::abort();
    const ThrowPlan plan = plan_throw(start, end, speed, gravity);
    if (plan.gravity < 0) std::abort();
    return 0;
}
