/*
 * Checks what attacking and surrendering NPCs say, as recorded by the audio stub, for each shape.
 * The fixture places one speaker at a time, replacing the last one, and seeds the random states so
 * that each run repeats. start_attacker then puts the speaker into activity 5. The tests run ticks
 * and compare the speaker's lines with the shape's voice tables. They also check how often lines
 * come, and they read the attack process's last_fire to show that firing waits while a line is
 * still playing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "npc_fixture.h"
#include "world/npc/activities.h"
#include "world/npc/voice_tables.h"
#include "world/npc_combat.h"
#include "world/world.h"

namespace halvrost::testing {
namespace {

class NpcVoiceTest : public NpcTest {
protected:
    // An unarmed NPC of the shape facing the avatar 200 units away, with fresh random states.
    void place_speaker(std::uint16_t shape, std::uint32_t seed) {
        // Only one speaker exists at a time. Its processes are killed before its item is
        // destroyed, so nothing keeps running for a dead id. speaker_id 0 means no speaker has
        // been placed yet.
        if (speaker_id != 0) {
            kernel.kill_processes(speaker_id, process_type::any, 1);
            world.destroy_item(speaker_id);
        }
        // Each speaker gets a new id counting up from 20. Together with clearing the audio records
        // below, this keeps an earlier speaker's lines out of lines_of.
        speaker_id = next_id++;
        audio.calls.clear();
        audio.playing.clear();
        world.difficulty = 2;
        // Both random states come from the seed, and difficulty is fixed too, so runs with the
        // same seed make the same choices.
        world.lcg_state = seed;
        world.random_state = seed * 7919;
        place_actor(speaker_id, shape, open_x, open_y);
        // Direction 8 faces the avatar. The surrender test resets it to 0 to watch the NPC turn
        // back to 8.
        world.npc_record(speaker_id)[npc_field::direction] = 8;
    }

    void start_attacker(std::uint16_t shape, std::uint32_t seed) {
        place_speaker(shape, seed);
        // Activity 5 puts the speaker into combat with an attack process, which is the process
        // that last_fire reads.
        set_npc_activity(kernel, world, anim, speaker_id, 5);
    }

    std::uint32_t last_fire() {
        // Returns 0 both when there is no attack process and when it has not fired yet, so the
        // tests read 0 as "no shot".
        const auto* attack = dynamic_cast<AttackProcess*>(kernel.find_process(speaker_id, process_type::attack));
        return attack ? attack->last_fire : 0;
    }

    std::uint16_t speaker_id = 0;
    std::uint16_t next_id = 20;

    static bool in(std::span<const std::int32_t> table, std::int32_t sound) {
        return std::ranges::find(table, sound) != table.end();
    }
};

// A line from the shape's table, at most once, by chance before the first shot; never for a shape
// without a table. While the line plays the attacker holds its fire.
TEST_F(NpcVoiceTest, FirstSightingLinesByShape) {
    // The list mixes shapes that have a first-sighting table with shapes that have none. A shape
    // without one must never speak.
    for (const std::uint16_t shape : {765, 793, 900, 881, 1233, 1320, 436, 723}) {
        const auto table = first_sighting_voice(shape);
        int spoke = 0;
        for (std::uint32_t seed = 1; seed <= 10; ++seed) {
            start_attacker(shape, seed);
            // Keeps the line playing until audio.playing is cleared, so the attacker's wait on it
            // can be observed.
            audio.once_keeps_playing = true;
            run_ticks(150);
            const auto lines = lines_of(speaker_id);
            ASSERT_LE(lines.size(), 1u) << shape << " seed " << seed;
            if (lines.empty()) continue;
            ++spoke;
            EXPECT_TRUE(in(table, lines[0])) << shape << " said " << lines[0];
            EXPECT_EQ(last_fire(), 0u) << shape << " fired while speaking";
            // Clearing audio.playing ends the line. Another 150 ticks must bring the first shot
            // and no second line.
            audio.playing.clear();
            run_ticks(150);
            EXPECT_NE(last_fire(), 0u) << shape << " fires once the line ended";
            EXPECT_EQ(lines_of(speaker_id).size(), 1u) << shape;
        }
        // Speaking is by chance, so a shape with a table must speak for at least one of the ten
        // seeds.
        if (table.empty())
            EXPECT_EQ(spoke, 0) << shape;
        else
            EXPECT_GT(spoke, 0) << shape;
    }
}

TEST_F(NpcVoiceTest, RepeatedLinesComeAtMostEvery480Ticks) {
    for (const std::uint16_t shape : {735, 899}) {
        start_attacker(shape, 3);
        std::vector<std::uint32_t> ticks;
        for (int t = 0; t < 1600; ++t) {
            // Comparing the line count before and after each single tick records the tick on which
            // each new line began.
            const std::size_t before = lines_of(speaker_id).size();
            run_ticks(1);
            if (lines_of(speaker_id).size() > before) ticks.push_back(kernel.tick());
        }
        const auto lines = lines_of(speaker_id);
        ASSERT_GE(lines.size(), 3u) << shape;
        // Every line must come from the shape's repeated table. Consecutive lines must be at least
        // 480 ticks apart, and 1600 ticks must bring at least three.
        for (const std::int32_t sound : lines) EXPECT_TRUE(in(repeated_voice(shape), sound)) << shape << " " << sound;
        for (std::size_t k = 1; k < ticks.size(); ++k) EXPECT_GE(ticks[k] - ticks[k - 1], 480u) << shape;
    }
}

// A surrendered NPC turns to face the controlled actor and pleads once, from its shape's table.
TEST_F(NpcVoiceTest, ASurrenderedNpcFacesTheAvatarAndPleadsOnce) {
    for (const std::uint16_t shape : {757, 758, 759, 836, 1431, 723}) {
        place_speaker(shape, 5);
        // Starting at direction 0, facing away, forces a turn. After 600 ticks the direction must
        // be 8.
        world.npc_record(speaker_id)[npc_field::direction] = 0;
        set_npc_activity(kernel, world, anim, speaker_id, 7);
        run_ticks(600);
        EXPECT_EQ(world.npc_direction(speaker_id) & 15, 8) << shape;
        const auto lines = lines_of(speaker_id);
        // Shapes without a surrender table still turn to face the avatar, but they stay silent.
        if (surrender_voice(shape).empty()) {
            EXPECT_TRUE(lines.empty()) << shape;
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << shape;
        EXPECT_TRUE(in(surrender_voice(shape), lines[0])) << shape << " " << lines[0];
    }
}

}  // namespace
}  // namespace halvrost::testing
