// Parsing news documents from a few items up to 4 MB, and reading and writing a full settings file.
#include <benchmark/benchmark.h>

#include <string>

#include "gamedata/config.h"
#include "gamedata/json.h"

namespace {

std::string news_document(int items) {
    std::string text = "{\"news\": [";
    for (int i = 0; i < items; ++i) {
        if (i > 0) text += ",";
        text += "{\"id\": " + std::to_string(i) +
                ", \"date\": \"2026-12-14\", \"min_version\": \"1.2.0\", \"weight\": -2.50e-1, "
                "\"text\": {\"en\": \"A fix for the caf\\u00e9 level\", \"de\": \"Eine Korrektur \\ud83d\\ude00\"}}";
    }
    return text + "]}";
}

// Items of about 190 bytes: 22,000 of them make a document of 4 MB.
void BM_JsonParse(benchmark::State& state) {
    const std::string text = news_document(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(halvrost::parse_json(text));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    // The counter totals the bytes parsed. kIsRate divides it by time and kInvert turns that into
    // time per byte.
    state.counters["ns_per_byte"] = benchmark::Counter(static_cast<double>(state.iterations() * text.size()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_JsonParse)->Arg(16)->Arg(1024)->Arg(4096)->Arg(22000);

// A few fields are set away from their defaults, including one keymap slot and the newsseen list,
// so the written text carries them. Each pass parses that text and writes it again.
void BM_ConfigRoundTrip(benchmark::State& state) {
    halvrost::Config config;
    config.lightingquality = 2;
    config.padaim = 4;
    config.keymap[0] = 72;
    config.newsseen = {1, 2, 3};
    const std::string text = config.to_text();
    for (auto _ : state) benchmark::DoNotOptimize(halvrost::Config::parse(text).to_text());
}
BENCHMARK(BM_ConfigRoundTrip);

}  // namespace
