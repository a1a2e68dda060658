/*
 * Stands in for the world's sound services and writes each call as a line of text in calls. It
 * implements Audio, SoundSources and SoundManager at once, so both accessors hand back this same
 * object. is_playing reports only the pairs that play_once has added, and play_once adds them only
 * while once_keeps_playing is set. update_volumes records nothing.
 */
#pragma once
// An Audio that records the world's sound calls as lines of text.

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "world/sound_services.h"

namespace halvrost::testing {

class FakeAudio : public Audio, public SoundSources, public SoundManager {
public:
    SoundSources& sound_sources() override { return *this; }
    // Returning this object, not null, means the world's sound manager calls are logged too.
    SoundManager* sound_manager() override { return this; }
    using SoundManager::stop;

    void play(const World&, std::int32_t sound, std::uint16_t item) override {
        calls.push_back("play " + std::to_string(sound) + " " + std::to_string(item));
    }
    void play_once(const World&, std::int32_t sound, std::uint16_t item) override {
        calls.push_back("once " + std::to_string(sound) + " " + std::to_string(item));
        // The playing set is keyed by sound and item together.
        if (once_keeps_playing) playing.insert({sound, item});
    }
    bool is_playing(std::int32_t sound, std::uint16_t item) const override { return playing.contains({sound, item}); }
    void stop(std::int32_t sound, std::uint16_t item) override {
        calls.push_back("stop " + std::to_string(sound) + " " + std::to_string(item));
    }
    void stop_item(std::uint16_t item) override { calls.push_back("stop item " + std::to_string(item)); }
    void stop_looping(std::uint16_t item) override { calls.push_back("stop looping " + std::to_string(item)); }
    void forget_item(std::uint16_t item) override { calls.push_back("forget " + std::to_string(item)); }
    void update_volumes(const World&) override {}
    void clear() override { calls.push_back("clear"); }
    void stop_all() override { calls.push_back("stop all"); }
    // The sound manager's effect call: it is logged as "effect" followed by all four arguments,
    // and it always returns 0.
    std::int32_t play(std::int32_t sound, std::int32_t volume, std::int32_t value, std::int32_t group) override {
        calls.push_back("effect " + std::to_string(sound) + " " + std::to_string(volume) + " " +
                        std::to_string(value) + " " + std::to_string(group));
        return 0;
    }

    std::vector<std::string> calls;
    std::set<std::pair<std::int32_t, std::uint16_t>> playing;
    // Off by default, so is_playing is false unless a test turns this on before play_once.
    bool once_keeps_playing = false;
};

}  // namespace halvrost::testing
