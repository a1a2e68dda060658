/*
 * Checks that the audio device gives SDL exactly what Mixer::render gives. A device mixer and a
 * fresh reference mixer receive the same Requests. The bytes written through SDL's disk driver, or
 * pulled by a direct audio_callback call, are then compared with the reference's render. A driver
 * that cannot open must leave the mixer untouched.
 */
#include "audio/audio_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "audio/mixer.h"
#include "mixer_fixture.h"
#include "module_fixture.h"
#include "support/temp_dir.h"

namespace halvrost::testing {
namespace {

namespace fs = std::filesystem;

// The same requests on any mixer, made before anything is rendered.
struct Requests {
    // Built once, so every mixer that gets these Requests starts exactly the same sounds.
    Bytes loop = sample::saw_wave(100, 10);
    Bytes shot = sample::square_wave(50, 30);
    std::shared_ptr<const AmfModule> module = parsed(sample::sample_module());

    void make(Mixer& mixer) const {
        mixer.start_channel(0, sample_over(loop, 11025, 0, 1000), 40, 0, true);
        mixer.start_channel(9, sample_over(shot), 64, 0, false);
        mixer.set_module(module);
    }
};

Bytes file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Polls every 5 ms and returns false once 10 s pass without the condition holding.
bool wait_for(const std::function<bool()>& condition) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(AudioDevice, DiskDriverWritesWhatRenderGives) {
    TempDir dir;
    const fs::path file = dir / "out.raw";
    // Set before the device opens, so SDL's disk driver writes to this file with no delay between
    // callbacks.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    const Requests requests;
    Mixer device_mixer;
    requests.make(device_mixer);

    auto device = open_audio_device(&device_mixer);
    ASSERT_NE(device->id(), 0u);
    EXPECT_EQ(device->mixer(), &device_mixer);
    // Waits until at least 64 KiB, which is 32768 samples, has been written.
    ASSERT_TRUE(wait_for([&] { return fs::exists(file) && fs::file_size(file) >= 64 * 1024; }));
    close_audio_device(*device);
    EXPECT_EQ(device->id(), 0u);
    const Bytes written = file_bytes(file);
    // The size was taken before this pause, so any growth during it would show a callback running
    // after the close.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(fs::file_size(file), written.size()) << "no callback runs after the close";
    device.reset();  // a second close does nothing

    // SDL plays silence while the device is still paused between its opening and the start, so
    // the file may begin with silent samples; the mixer's own stream starts with a sound.
    std::size_t silent = 0;
    while (silent + 1 < written.size() && written[silent] == 0 && written[silent + 1] == 0) silent += 2;
    const Bytes mixed(written.begin() + static_cast<std::ptrdiff_t>(silent), written.end());
    Mixer reference;
    requests.make(reference);
    // Each 16-bit sample takes two bytes, so the reference renders as many samples as the file
    // holds after the silence.
    const std::vector<std::int16_t> expected = render(reference, mixed.size() / 2);
    ASSERT_FALSE(expected.empty());
    // A non-zero first sample is what lets the silence skipping above stop exactly where the
    // mixer's stream begins.
    ASSERT_NE(expected.front(), 0);
    Bytes expected_bytes;
    for (const std::int16_t s : expected) append_u16(expected_bytes, static_cast<std::uint16_t>(s));
    EXPECT_EQ(mixed, expected_bytes);
}

TEST(AudioDevice, UnavailableDriverOpensNothing) {
    setenv("SDL_AUDIODRIVER", "none-such", 1);
    const Requests requests;
    Mixer mixer;
    requests.make(mixer);
    {
        const auto device = open_audio_device(&mixer);
        EXPECT_EQ(device->id(), 0u);
        // Gives a callback time to run, had one been started.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(mixer.channel_busy(9)) << "the request was never taken over";
    Mixer untouched;
    requests.make(untouched);
    // Equal renders show that nothing was taken from the mixer while the device existed.
    EXPECT_EQ(render(mixer, 5000), render(untouched, 5000));
}

TEST(AudioDevice, CallbackRendersTheDevicesMixer) {
    const Requests requests;
    Mixer mixer;
    requests.make(mixer);
    setenv("SDL_AUDIODRIVER", "none-such", 1);
    AudioDevice device(&mixer);
    std::vector<std::int16_t> pulled(300);
    // 600 bytes hold 300 16-bit samples, pulled directly with no driver running.
    audio_callback(&device, reinterpret_cast<std::uint8_t*>(pulled.data()), 600);
    Mixer reference;
    requests.make(reference);
    EXPECT_EQ(pulled, render(reference, 300));
}

}  // namespace
}  // namespace halvrost::testing
