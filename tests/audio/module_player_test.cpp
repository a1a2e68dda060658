/*
 * Checks ModulePlayer one tick at a time at 22050 Hz. The cases cover the period table and
 * period-to-step conversion, tick length, when rows advance, pattern breaks and position jumps,
 * the song's end, volume and pitch effects, vibrato, sample offsets, retriggers and instruments
 * that are empty. Each test parses a module from module_with, loads it into a new player and
 * starts it. It then calls tick and reads the voices' step, volume and position, or the player's
 * position. By the first test, the first row sounds on the sixth tick, so most tests tick past it
 * first.
 */
#include "audio/module_player.h"

#include <gtest/gtest.h>

#include <array>

#include "audio/module_tables.h"
#include "module_fixture.h"

namespace halvrost::testing {
namespace {

using sample::ModuleNote;
namespace me = module_effect;

constexpr int rate = 22050;

// Converts a period to the voice step the player should give at this test's rate, using the same
// module_tables call.
std::uint32_t step_of(std::uint32_t period) { return module_tables::period_step(period, rate); }

class ModulePlayerTest : public ::testing::Test {
protected:
    // A new player for each module, so no tick count, tempo or stored offset carries over between
    // cases.
    void play(const sample::ModuleDescription& description) {
        auto module = parsed(description);
        ASSERT_TRUE(module);
        player = ModulePlayer(rate);
        player.load(std::move(module));
        player.start();
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) player.tick();
    }
    const MixerVoice& voice(int channel = 0) const { return player.voices()[static_cast<std::size_t>(channel)]; }

    ModulePlayer player{rate};
};

// 133808 is 16 x 8363, so entry 0 is 16 times entry 48: four octaves, or 48 entries of 12 a step,
// lower. The step checks show the step as a constant over the period, scaled by 65536 / rate.
// Period 1712 gives 8363 x 65536 / rate, and small periods need 64-bit arithmetic.
TEST(ModuleTables, PeriodsAndSteps) {
    EXPECT_EQ(module_tables::period_table()[0], 1712u * 133808);
    EXPECT_EQ(module_tables::period_table()[48] / 8363, 1712u);
    EXPECT_EQ(module_tables::period_table()[95], 907u * 133808 >> 7);
    EXPECT_EQ(step_of(0), 0u);
    EXPECT_EQ(step_of(1712), 8363u * 65536 / rate);
    // Below 219 the product passes 32 bits.
    EXPECT_EQ(step_of(113), 126709ull * 65536 / rate);
    EXPECT_EQ(step_of(1), 14318184ull * 65536 / rate);
}

// Six ticks play the first row, so any set-speed effect on it has taken effect. stop() brings the
// tick length back to the 441 samples of tempo 125.
TEST_F(ModulePlayerTest, TickLength) {
    const struct {
        const char* name;
        std::uint8_t tempo;
        std::vector<ModuleNote> notes;
        int samples;
    } cases[] = {
        {"tempo 125", 125, {}, 441},
        {"F7D after the first row", 125, {{0, 0, 0, 0, 0, me::set_speed, 0x7D}}, 450},
        {"F20, the shortest", 125, {{0, 0, 0, 0, 0, me::set_speed, 0x20}}, 1837},
        {"tempo 3 gives 1 tick a second", 3, {}, rate},
        {"tempo 2 gives 0 and keeps the tick", 2, {}, 441},
    };
    for (const auto& c : cases) {
        sample::ModuleDescription m = module_with(c.notes);
        m.tempo = c.tempo;
        play(m);
        ticks(6);
        EXPECT_EQ(player.samples_per_tick(), c.samples) << c.name;
        player.stop();
        EXPECT_EQ(player.samples_per_tick(), 441) << c.name;
    }
}

// position().row names the next row to play: it reads 1 during the first row and 2 once the second
// row has sounded. Note 48 plays at period 1712 and note 50 at period 1524.
TEST_F(ModulePlayerTest, RowsComeEverySpeedTicks) {
    play(module_with({{0, 0, 0, 48, 1}, {0, 1, 0, 50, 1}}));
    ticks(5);
    EXPECT_FALSE(voice().active) << "the first row plays on the sixth tick";
    ticks(1);
    EXPECT_TRUE(voice().active);
    EXPECT_EQ(voice().step, step_of(1712));
    ticks(5);
    EXPECT_EQ(player.position().row, 1);
    ticks(1);
    EXPECT_EQ(voice().step, step_of(1524));
    EXPECT_EQ(player.position().row, 2);

    // With speed 0, rows come every 256 ticks: row 1 holds through tick 511 and row 2 begins at
    // tick 512.
    sample::ModuleDescription speed0 = module_with({});
    speed0.speed = 0;
    play(speed0);
    ticks(256);
    EXPECT_EQ(player.position().row, 1) << "speed 0 wraps the tick counter: 256 ticks a row";
    ticks(255);
    EXPECT_EQ(player.position().row, 1);
    ticks(1);
    EXPECT_EQ(player.position().row, 2);
}

// Each row lasts 6 ticks, so the 12 ticks play row 0 with its effect and then the first row of
// where it leads. The row read back is one past the row played. A jump past the three orders lands
// on the restart order 2, which is pattern 1, so the order position becomes 3.
TEST_F(ModulePlayerTest, PatternBreakAndPositionJump) {
    const struct {
        const char* name;
        ModuleNote effect;
        std::vector<std::uint8_t> orders;
        std::uint8_t restart;
        int pattern, row, order;  // after the second row
    } cases[] = {
        {"D32 starts the next pattern at row 32", {0, 0, 0, 0, 0, me::pattern_break, 0x32}, {0, 1}, 0, 1, 33, 2},
        {"D70 starts it at row 0", {0, 0, 0, 0, 0, me::pattern_break, 0x70}, {0, 1}, 0, 1, 1, 2},
        {"B01 jumps to order 1", {0, 0, 0, 0, 0, me::position_jump, 1}, {0, 1, 0}, 0, 1, 1, 2},
        {"B05 past the orders takes the restart", {0, 0, 0, 0, 0, me::position_jump, 5}, {0, 0, 1}, 2, 1, 1, 3},
    };
    for (const auto& c : cases) {
        sample::ModuleDescription m = module_with({c.effect}, 2, c.orders);
        m.restart = c.restart;
        play(m);
        ticks(12);
        const ModulePosition at = player.position();
        EXPECT_EQ(at.pattern, c.pattern) << c.name;
        EXPECT_EQ(at.row, c.row) << c.name;
        EXPECT_EQ(at.order_position, c.order) << c.name;
    }

    // Rows 32..63 of the next pattern, then the following order.
    play(module_with({{0, 0, 0, 0, 0, me::pattern_break, 0x32}}, 2, {0, 1, 0}));
    ticks(6 + 6 * 32);
    EXPECT_EQ(player.position().pattern, 1);
    ticks(6);
    EXPECT_EQ(player.position().pattern, 0);
    EXPECT_EQ(player.position().row, 1);
}

// The jump to order 9 has no order to land on, and restart 1 is not below the one order, so the
// song has no restart. Rows stop advancing while playing() stays true and the note keeps sounding.
TEST_F(ModulePlayerTest, SongEndsWithoutRestart) {
    sample::ModuleDescription m = module_with({{0, 0, 0, 48, 1, me::position_jump, 9}}, 1, {0});
    m.restart = 1;  // not below the order count: none
    play(m);
    ticks(6);
    const ModulePosition before = player.position();
    ticks(600);
    EXPECT_TRUE(player.playing());
    EXPECT_EQ(player.position().row, before.row) << "rows no longer advance";
    EXPECT_TRUE(voice().active) << "sounding voices go on";
}

// Each case records the volume after each of the six ticks of the row. The slide from 40 is
// already applied after the row's first tick, which gives 41 for A21. Slides stop at 0 and 64, the
// E-effects act once a row, and EC3 cuts the note on the row's fourth tick.
TEST_F(ModulePlayerTest, VolumeEffects) {
    // Volume 40 from the instrument; the effect runs on the row's first tick too.
    const struct {
        const char* name;
        std::uint8_t effect, parameter;
        std::vector<int> volumes;  // after each tick of the row
    } cases[] = {
        {"A21: down 1, up 2", me::volume_slide, 0x21, {41, 42, 43, 44, 45, 46}},
        {"521 slides the same", me::tone_portamento_slide, 0x21, {41, 42, 43, 44, 45, 46}},
        {"6F0 stops at 64", me::vibrato_slide, 0xF0, {55, 64, 64, 64, 64, 64}},
        {"A0F stops at 0", me::volume_slide, 0x0F, {25, 10, 0, 0, 0, 0}},
        {"EA5 once a row", me::extended, 0xA5, {45, 45, 45, 45, 45, 45}},
        {"EB5 once a row", me::extended, 0xB5, {35, 35, 35, 35, 35, 35}},
        {"EC0 cuts on the first tick", me::extended, 0xC0, {0, 0, 0, 0, 0, 0}},
        {"EC3 cuts three ticks later", me::extended, 0xC3, {40, 40, 40, 0, 0, 0}},
        {"C50 sets 64 at most", me::set_volume, 0x50, {64, 64, 64, 64, 64, 64}},
    };
    for (const auto& c : cases) {
        play(module_with({{0, 0, 0, 48, 1, c.effect, c.parameter}}));
        ticks(5);
        std::vector<int> volumes;
        for (int i = 0; i < 6; ++i) {
            player.tick();
            volumes.push_back(voice().volume);
        }
        EXPECT_EQ(volumes, c.volumes) << c.name;
    }
}

// The eleven ticks play row 0 and the first five ticks of row 1, so the record starts at row 1's
// first tick. Tone portamento and portamento move the period by 4 for each unit of the parameter
// on each tick. For example, 0x20 takes 1712 down by 128 to 1584, and the next tick stops at the
// target 1524 instead of going past it.
TEST_F(ModulePlayerTest, PitchEffects) {
    const auto& table = module_tables::period_table();
    const struct {
        const char* name;
        std::vector<ModuleNote> notes;
        std::vector<std::uint32_t> steps;  // after each tick of the second row
    } cases[] = {
        {"037 steps through the chord",
         {{0, 1, 0, 48, 1, me::arpeggio, 0x37}},
         {step_of(1712), step_of(table[51] / 8363), step_of(table[55] / 8363), step_of(1712), step_of(table[51] / 8363),
          step_of(table[55] / 8363)}},
        {"320 lands exactly on its target",
         {{0, 0, 0, 48, 1}, {0, 1, 0, 50, 0, me::tone_portamento, 0x20}},
         {step_of(1584), step_of(1524), step_of(1524), step_of(1524), step_of(1524), step_of(1524)}},
        {"1FF stops at period 113",
         {{0, 0, 0, 95, 1}, {0, 1, 0, 0, 0, me::portamento_up, 0xFF}},
         {step_of(113), step_of(113), step_of(113), step_of(113), step_of(113), step_of(113)}},
        {"201 moves down 4 a tick",
         {{0, 1, 0, 48, 1, me::portamento_down, 0x01}},
         {step_of(1716), step_of(1720), step_of(1724), step_of(1728), step_of(1732), step_of(1736)}},
        {"vibrato is clamped to 113 at the top",
         {{0, 1, 0, 95, 2, me::vibrato, 0x0F}},
         {step_of(113), step_of(113), step_of(113), step_of(113), step_of(113), step_of(113)}},
        {"vibrato is clamped to 27392 at the bottom",
         {{0, 1, 0, 1, 3, me::vibrato, 0x0F}},
         {step_of(27392), step_of(27392), step_of(27392), step_of(27392), step_of(27392), step_of(27392)}},
    };
    for (const auto& c : cases) {
        play(module_with(c.notes));
        ticks(11);
        std::vector<std::uint32_t> steps;
        for (int i = 0; i < 6; ++i) {
            player.tick();
            steps.push_back(voice().step);
        }
        EXPECT_EQ(steps, c.steps) << c.name;
    }
}

TEST_F(ModulePlayerTest, VibratoSwingsAroundThePeriod) {
    // Parameter 0x8F is vibrato speed 8 and depth 15. By the positions in the comments below,
    // speed 8 moves the vibrato position by 32 each tick.
    play(module_with({{0, 0, 0, 48, 1, me::vibrato, 0x8F}}));
    ticks(6);
    // Position 32 after the row's first tick: table[8] = 180, x 15 >> 7 = 21.
    EXPECT_EQ(voice().step, step_of(1712 + 21));
    ticks(3);  // position 128: the negative half
    EXPECT_EQ(voice().step, step_of(1712 - 0));
    ticks(1);  // position 160: -(table[8] x 15 >> 7)
    EXPECT_EQ(voice().step, step_of(1712 - 21));
}

TEST_F(ModulePlayerTest, SampleOffsetRetriggerAndEmptyInstruments) {
    // The first note starts at offset 0x01 x 256. The note on channel 1 names instrument 40, which
    // starts the voice with an end of 0.
    sample::ModuleDescription m = module_with({{0, 0, 0, 48, 1, me::sample_offset, 0x01}, {0, 0, 1, 48, 40}});
    m.instruments[0].samples = sample::square_wave(32, 40);  // 1280 bytes
    m.instruments[0].loop_length = 0;
    play(m);
    ticks(6);
    EXPECT_EQ(voice().position, 256u);
    EXPECT_TRUE(voice(1).active);
    EXPECT_EQ(voice(1).end, 0u) << "an instrument number past 31 has no bytes";

    // Instruments of 64 KiB and more keep their whole loop.
    sample::ModuleDescription big = module_with({{0, 0, 0, 48, 1}});
    // The sample is 100 x 700 = 70000 bytes, and its loop from 66000 must keep all of its bits
    // above 65535.
    big.instruments[0].samples = sample::square_wave(100, 700);
    big.instruments[0].loop_start = 66000;
    big.instruments[0].loop_length = 1000;
    play(big);
    ticks(6);
    EXPECT_EQ(voice().end, 70000u);
    EXPECT_EQ(voice().loop_start, 66000u);
    EXPECT_EQ(voice().loop_length, 1000u);

    // Q03 restarts the sample every third tick, counting down from the row's first tick.
    play(module_with({{0, 0, 0, 48, 1, me::retrigger, 0x03}}));
    ticks(6);
    for (int tick = 1; tick <= 6; ++tick) {
        // Forcing the position to 99 before each tick shows which ticks retrigger. Only the second
        // and fifth of these six ticks put it back to 0.
        player.voices()[0].position = 99;
        player.tick();
        EXPECT_EQ(voice().position, tick % 3 == 2 ? 0u : 99u) << tick;
    }
}

// A sample offset of 0 repeats the channel's last offset: each case plays rows 0 and 1 of an
// instrument of 1280 bytes and reads the voices' positions after row 1.
TEST_F(ModulePlayerTest, SampleOffsetZeroTakesTheChannelsStoredOffset) {
    struct Case {
        const char* name;
        std::vector<ModuleNote> notes;
        std::array<std::uint32_t, 2> positions;  // channels 0 and 1
    };
    const Case cases[] = {
        {"a new note with 900 goes back to the offset of the row before",
         {{0, 0, 0, 48, 1, me::sample_offset, 0x03}, {0, 1, 0, 48, 1, me::sample_offset, 0x00}},
         {768, 0}},
        {"900 without a note moves the playing sample there again",
         {{0, 0, 0, 48, 1, me::sample_offset, 0x02}, {0, 1, 0, 0, 0, me::sample_offset, 0x00}},
         {512, 0}},
        {"900 before any offset starts the sample from its beginning",
         {{0, 1, 0, 48, 1, me::sample_offset, 0x00}},
         {0, 0}},
        {"each channel keeps its own offset",
         {{0, 0, 0, 48, 1, me::sample_offset, 0x02},
          {0, 0, 1, 48, 1, me::sample_offset, 0x04},
          {0, 1, 0, 48, 1, me::sample_offset, 0x00},
          {0, 1, 1, 48, 1, me::sample_offset, 0x00}},
         {512, 1024}},
        {"a stored offset past the end still stops at the last byte",
         {{0, 0, 0, 48, 1, me::sample_offset, 0x08}, {0, 1, 0, 48, 1, me::sample_offset, 0x00}},
         {1279, 0}},
    };
    for (const Case& c : cases) {
        sample::ModuleDescription m = module_with(c.notes);
        m.instruments[0].samples = sample::square_wave(32, 40);  // 1280 bytes
        m.instruments[0].loop_length = 0;
        play(m);
        ticks(6);
        // Channel 1 has no note in most cases, so its voice stays inactive and at position 0.
        for (MixerVoice& v : player.voices())
            if (v.active) v.position = 99;  // as if row 0 had played on
        ticks(6);
        EXPECT_EQ(voice(0).position, c.positions[0]) << c.name;
        EXPECT_EQ(voice(1).position, c.positions[1]) << c.name;
    }
}

}  // namespace
}  // namespace halvrost::testing
