// translate on a 500-entry translation once it is loaded: a text that has a translation and one
// that has none.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "gamedata/bytes.h"
#include "gamedata/languages.h"
#include "sample-data/sample_data.h"

namespace {

namespace fs = std::filesystem;

// A languages folder whose "fr" translation has 500 entries, for as long as the benchmark runs.
class LoadedLanguage {
public:
    LoadedLanguage() : folder_(fs::temp_directory_path() / ("halvrost-bench-translate-" + std::to_string(::getpid()))) {
        std::string port = "@name=BENCH\n";
        for (int i = 0; i < 500; ++i)
            port += "INTERFACE TEXT " + std::to_string(i) + " %d=TEXTE D'INTERFACE " + std::to_string(i) + " %d\n";
        halvrost::sample::write_data_file(folder_, "fr/port.txt", halvrost::Bytes(port.begin(), port.end()));
        halvrost::reset_language_state();
        halvrost::set_languages_folder(folder_);
        halvrost::apply_language_setting("fr");
        halvrost::translate("first load");
    }
    ~LoadedLanguage() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

private:
    fs::path folder_;
};

void BM_TranslateHit(benchmark::State& state) {
    const LoadedLanguage language;
    const std::string text = "INTERFACE TEXT 250 %d";
    for (auto _ : state) benchmark::DoNotOptimize(halvrost::translate(text.c_str()));
}
BENCHMARK(BM_TranslateHit);

void BM_TranslateMiss(benchmark::State& state) {
    const LoadedLanguage language;
    const std::string text = "A TEXT WITHOUT ANY TRANSLATION";
    for (auto _ : state) benchmark::DoNotOptimize(halvrost::translate(text.c_str()));
}
BENCHMARK(BM_TranslateMiss);

}  // namespace
