// Hits on items: breakable items losing hit points and breaking, the hit event of scripted items,
// explosions with their sprites, sounds and blasts.
#include <algorithm>
#include <set>

#include "effects_fixture.h"
#include "world/combat/apply_damage.h"
#include "world/explosions.h"
#include "world/sprites.h"
#include "world/world.h"

namespace halvrost::testing {
namespace {

// Shape used for every NPC placed in these tests.
constexpr std::uint16_t guard = sample::collision_shape::actor;

class BreakageTest : public EffectsTest {
protected:
    // Installs the logging hooks so that kill, rumble and barrel lines and item hits are recorded
    // in every test.
    BreakageTest() { log_hooks(); }

    // Collects the sprite processes still running, skipping terminated ones, so a test can count
    // or search the sprites on display.
    std::vector<const SpriteProcess*> sprites() const {
        std::vector<const SpriteProcess*> out;
        for (const auto& process : kernel.processes())
            if (const auto* sprite = dynamic_cast<const SpriteProcess*>(process.get()); sprite && !sprite->terminated)
                out.push_back(sprite);
        return out;
    }

    std::int32_t hit_points(std::uint16_t npc) const { return world.npc_u16(npc, npc_field::hit_points); }

    // True if the line appears anywhere in the log, not only as the last entry.
    bool logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
};

// The plain box starts with 5 hit points: a hit of 3 leaves 2 without marking it as exploding, and
// a hit of 2 brings it to 0.
TEST_F(BreakageTest, BreakableKeepsItsRemainingHitPointsAndBreaksWhenTheyRunOut) {
    const std::uint16_t box = place(breakage_shape::plain, open);
    ASSERT_EQ(world.find_item(box)->hit_points, 5);
    damage_item(kernel, world, anim, box, 3, 1);
    ASSERT_NE(world.find_item(box), nullptr);
    EXPECT_EQ(world.find_item(box)->hit_points, 2);
    EXPECT_FALSE(world.find_item(box)->has(item_flag::exploding_high));
    damage_item(kernel, world, anim, box, 2, 1);
    EXPECT_EQ(world.find_item(box), nullptr);  // no frame bytes: broken by damage, it is destroyed
    EXPECT_TRUE(logged("kill " + std::to_string(box)));
}

// The broken vase gives way to a lamp-shaped item with vase_frame, found within one unit of the
// spot, and the new item keeps quality 77.
TEST_F(BreakageTest, BrokenItemsAreReplacedChangeFrameOrPlayTheirSound) {
    const std::uint16_t vase = place(breakage_shape::vase, open);
    world.find_item(vase)->quality = 77;
    damage_item(kernel, world, anim, vase, 5, 1);
    std::uint16_t replacement = 0;
    for (const std::uint16_t id : world.items_in_area(open.x - 1, open.y - 1, open.x + 1, open.y + 1))
        if (world.find_item(id)->shape == breakage_shape::lamp) replacement = id;
    ASSERT_NE(replacement, 0);
    EXPECT_EQ(world.find_item(replacement)->frame, sample::breakage_shape::vase_frame);
    EXPECT_EQ(world.find_item(replacement)->quality, 77);

    const std::uint16_t crystal = place(breakage_shape::crystal, {open.x + 100, open.y, 0});
    damage_item(kernel, world, anim, crystal, 5, 1);
    const std::uint16_t frame = world.find_item(crystal)->frame;
    // Either frame 4 or frame 5 is accepted for the broken crystal.
    EXPECT_TRUE(frame == 4 || frame == 5) << frame;

    // The broken lamp moves to frame 1 and plays sound 42 on itself through the play-once path.
    const std::uint16_t lamp = place(breakage_shape::lamp, {open.x + 200, open.y, 0});
    damage_item(kernel, world, anim, lamp, 5, 1);
    EXPECT_EQ(world.find_item(lamp)->frame, 1);
    EXPECT_NE(std::find(audio.calls.begin(), audio.calls.end(), "once 42 " + std::to_string(lamp)), audio.calls.end());
    // Broken once: a further hit changes nothing.
    damage_item(kernel, world, anim, lamp, 5, 1);
    EXPECT_EQ(world.find_item(lamp)->frame, 1);
}

TEST_F(BreakageTest, ExplosionDealsShotKindFourDamageDividedByItsKindWithinItsRadius) {
    struct Case {
        const char* name;
        std::uint16_t shape;
        std::int32_t near_loss;  // NPC 40 units away
        std::int32_t far_x;      // an NPC this far away in x
        std::int32_t far_loss;
        std::set<std::uint16_t> sprite_shapes;
        std::string rumble;
    } cases[] = {
        {"kind 2 with blast (0x0F)", breakage_shape::bomb, 150, 150, 50, {804, 803, 805}, "rumble 2"},
        {"kind 0 with blast", breakage_shape::small_bomb, 50, 60, 0, {796, 799}, "rumble 0"},
    };
    for (const Case& c : cases) {
        log.clear();
        item_hits.clear();
        // The pointer difference gives 0 and then 1, so each case sits 600 units further along y
        // and uses its own NPC ids (20/21, then 22/23).
        const auto index = static_cast<std::int32_t>(&c - cases);
        const WorldPosition at{open.x, open.y + 600 * index, 0};
        const std::uint16_t bomb = place(c.shape, at);
        const std::uint16_t near = place_npc(static_cast<std::uint16_t>(20 + 2 * index), guard, {at.x + 40, at.y, 0}, 1000);
        const std::uint16_t far =
            place_npc(static_cast<std::uint16_t>(21 + 2 * index), guard, {at.x + c.far_x, at.y, 0}, 1000);
        const std::uint16_t crate = place(breakage_shape::plain, {at.x, at.y + 40, 0});
        // A single point of damage is enough to set the bomb off.
        damage_item(kernel, world, anim, bomb, 1, 1);

        EXPECT_EQ(1000 - hit_points(near), c.near_loss) << c.name;
        EXPECT_EQ(1000 - hit_points(far), c.far_loss) << c.name;
        EXPECT_TRUE(logged(c.rumble)) << c.name;
        EXPECT_TRUE(logged("barrel " + std::to_string(bomb))) << c.name;
        const std::vector<const SpriteProcess*> shown = sprites();
        // The box middle, lifted above everything as these sprite shapes are.
        const auto sprite = std::find_if(shown.begin(), shown.end(), [&](const SpriteProcess* s) {
            std::int32_t ox = 0, oy = 0;
            return c.sprite_shapes.contains(s->shape()) && sprite_offset(s->shape(), ox, oy) &&
                   s->position() == lifted_sprite_position({at.x - 16, at.y - 16, 8}, ox, oy);
        });
        EXPECT_NE(sprite, shown.end()) << c.name;
        const Item* remains = world.find_item(bomb);
        ASSERT_NE(remains, nullptr) << c.name;  // not destroyed without bit 0x20
        EXPECT_TRUE(remains->has(item_flag::exploding_low) && remains->has(item_flag::exploding_high)) << c.name;
        const auto crate_hit = std::find_if(item_hits.begin(), item_hits.end(), [&](const ItemHit& h) { return h.item == crate; });
        ASSERT_NE(crate_hit, item_hits.end()) << c.name;
        // The crate is hit as weapon 4 with the blast flag, from the bomb's x and at its own y;
        // the bomb never hits itself.
        EXPECT_EQ(crate_hit->weapon, 4);
        EXPECT_EQ(crate_hit->blast, 1);
        EXPECT_EQ(crate_hit->from_x, at.x);
        EXPECT_EQ(crate_hit->hit_y, at.y + 40);
        EXPECT_TRUE(std::none_of(item_hits.begin(), item_hits.end(), [&](const ItemHit& h) { return h.item == bomb; }))
            << c.name;
    }
}

TEST_F(BreakageTest, ExplodingTwiceOnlyUnmarksTheItemAndTheMineIsDestroyedByItsBlast) {
    const std::uint16_t flash = place(breakage_shape::flash, open);
    // The second explosion of the same item adds no sprite and no second rumble line.
    explode_item(kernel, world, anim, flash, 1, false, false);
    const std::size_t shown = sprites().size();
    explode_item(kernel, world, anim, flash, 1, false, false);
    EXPECT_EQ(sprites().size(), shown);
    EXPECT_EQ(std::count(log.begin(), log.end(), "rumble 1"), 1);

    // Unlike the bombs above, the mine does not survive: one point of damage leaves it destroyed.
    const std::uint16_t mine = place(breakage_shape::mine, {open.x, open.y + 300, 0});
    damage_item(kernel, world, anim, mine, 1, 1);
    EXPECT_EQ(world.find_item(mine), nullptr);
}

TEST_F(BreakageTest, CollisionHitRunsTheHitEventWithTheMoverAndSpeed) {
    std::vector<std::vector<std::uint8_t>> arguments;
    const std::uint16_t with_event = place(sample::collision_shape::crate, open);
    const std::uint16_t without = place(sample::collision_shape::crate, {open.x + 100, open.y, 0});
    const std::uint16_t scripted = place(breakage_shape::scripted, {open.x + 200, open.y, 0});
    // Only event 6 on with_event and scripted counts as present; each call records its argument
    // bytes.
    world.install_hooks([&](WorldHooks& hooks) {
        hooks.item_has_event = [&](std::uint16_t item, std::uint16_t event) {
            return (item == with_event || item == scripted) && event == 6;
        };
        hooks.script_event_args = [&](std::uint16_t, std::uint16_t event, ByteSpan args) {
            EXPECT_EQ(event, 6);
            arguments.emplace_back(args.begin(), args.end());
        };
    });
    // An item without the event gets no call and no exploding flags.
    hit_item(kernel, world, anim, without, 1, 300);
    EXPECT_TRUE(arguments.empty());
    EXPECT_EQ(world.find_item(without)->flags & (item_flag::exploding_high | item_flag::exploding_low), 0);
    hit_item(kernel, world, anim, with_event, 1, 300);
    ASSERT_EQ(arguments.size(), 1u);
    // Mover 1 and speed 300 arrive as two 16-bit values, low byte first: 1, 0 and then 0x2C, 0x01.
    EXPECT_EQ(arguments[0], (std::vector<std::uint8_t>{1, 0, 0x2C, 0x01}));

    // A scripted breakable: a hit it can take is its own, a breaking one goes to the script first.
    hit_item(kernel, world, anim, scripted, damaging_hit, 3 | 1 << 8);
    // This plain hit of the scripted item runs no event either; after it and the damaging hit of
    // 3, the item holds 7 hit points.
    hit_item(kernel, world, anim, scripted, 1, 300);
    EXPECT_EQ(arguments.size(), 1u);
    EXPECT_EQ(world.find_item(scripted)->hit_points, 7);
    hit_item(kernel, world, anim, scripted, damaging_hit, 9 | 1 << 8);
    ASSERT_EQ(arguments.size(), 2u);
    // The damage 9 | 1 << 8 appears low byte first as 9, 1 in the last two argument bytes.
    EXPECT_EQ(arguments[1], (std::vector<std::uint8_t>{0x00, 0x40, 9, 1}));
    EXPECT_EQ(world.find_item(scripted), nullptr);  // broken after its event
}

TEST_F(BreakageTest, BlastSparesTheSourceAndTheSparedItemButNotTheControlledNpc) {
    const std::uint16_t source = place(breakage_shape::plain, open);
    const std::uint16_t spared = place_npc(30, guard, {open.x + 20, open.y, 0}, 1000);
    const std::uint16_t player = place_npc(item_id::player, guard, {open.x - 20, open.y, 0}, 1000);
    world.npcs[item_id::player][npc_field::shield_level] = 0;
    // A radius-4 blast of 300 leaves the source item with its 5 hit points and the spared NPC
    // unchanged, while the player loses only 250.
    blast_damage(kernel, world, anim,
                 {.centre = open, .radius = 4, .damage = 300, .shot_kind = 1, .source = source, .spared = spared});
    EXPECT_EQ(world.find_item(source)->hit_points, 5);
    EXPECT_EQ(hit_points(spared), 1000);
    EXPECT_EQ(1000 - hit_points(player), 250);  // capped, no falloff for kind 1
    blast_damage(kernel, world, anim,
                 {.centre = open, .radius = 4, .damage = 100, .shot_kind = 1, .source = source, .spared = player});
    EXPECT_EQ(1000 - hit_points(player), 350);  // the controlled NPC is never spared
}

}  // namespace
}  // namespace halvrost::testing
