// Throughput of the package readers and checksums: inflate (MB/s of output) of compressible data
// deflated by zlib at level 6 and of stored data, SHA-256 and CRC-32 (MB/s), unpacking a 64 MiB
// tar.gz, and hashing plus unpacking a 128 MiB package as the updater does.
#include <benchmark/benchmark.h>

#include "sample-archives/deflate_streams.h"
#include "sample-archives/tar_archive.h"
#include "update/checksums.h"
#include "update/inflate.h"
#include "update/package_readers.h"

namespace {

using halvrost::Bytes;
namespace sample = halvrost::sample;

constexpr std::size_t mib = 1 << 20;

const Bytes& corpus_32_mib() {
    static const Bytes corpus = sample::compressible_bytes(32 * mib, 1);
    return corpus;
}

void inflate_stream(benchmark::State& state, const Bytes& stream, std::size_t output_size) {
    for (auto _ : state) {
        auto inflated = halvrost::inflate(stream, output_size);
        if (!inflated) state.SkipWithError("inflate failed");
        benchmark::DoNotOptimize(inflated);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * output_size));
}

void BM_InflateCompressible(benchmark::State& state) {
    static const Bytes stream = sample::zlib_deflate(corpus_32_mib(), {.level = 6});
    inflate_stream(state, stream, corpus_32_mib().size());
}
BENCHMARK(BM_InflateCompressible)->Unit(benchmark::kMillisecond);

void BM_InflateStored(benchmark::State& state) {
    static const Bytes stream = sample::zlib_deflate(corpus_32_mib(), {.level = 0});
    inflate_stream(state, stream, corpus_32_mib().size());
}
BENCHMARK(BM_InflateStored)->Unit(benchmark::kMillisecond);

void BM_Sha256(benchmark::State& state) {
    for (auto _ : state) {
        halvrost::Sha256 digest;
        digest.update(corpus_32_mib());
        benchmark::DoNotOptimize(digest.finish());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpus_32_mib().size()));
}
BENCHMARK(BM_Sha256)->Unit(benchmark::kMillisecond);

void BM_Crc32(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(halvrost::crc32(corpus_32_mib()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * corpus_32_mib().size()));
}
BENCHMARK(BM_Crc32)->Unit(benchmark::kMillisecond);

// A tar.gz of files of 4 MiB each.
Bytes tar_gz_package(std::size_t file_count, int level) {
    std::vector<sample::TarEntry> files;
    for (std::size_t i = 0; i < file_count; ++i) {
        sample::TarEntry file = sample::tar_file("pkg/file" + std::to_string(i), "");
        file.data = sample::compressible_bytes(4 * mib, static_cast<std::uint32_t>(i));
        files.push_back(std::move(file));
    }
    return sample::gzip_file(sample::tar_archive(files), {.level = level});
}

void unpack(benchmark::State& state, const Bytes& package) {
    std::size_t unpacked = 0;
    const auto result = halvrost::unpack_package(package, true, [&](halvrost::ArchiveEntry& entry) {
        unpacked += entry.data.size();
        return true;
    });
    if (!result.ok) state.SkipWithError(result.error.c_str());
    benchmark::DoNotOptimize(unpacked);
}

void BM_UnpackTarGz64MiB(benchmark::State& state) {
    static const Bytes package = tar_gz_package(16, 6);
    for (auto _ : state) unpack(state, package);
    state.counters["package_MiB"] = static_cast<double>(package.size()) / mib;
}
BENCHMARK(BM_UnpackTarGz64MiB)->Unit(benchmark::kMillisecond);

// The updater's whole work on a package close to the 128 MiB limit that does not compress (stored
// blocks): its digest, then unpacking it.
void BM_HashAndUnpack128MiBPackage(benchmark::State& state) {
    static const Bytes package = tar_gz_package(31, 0);
    state.counters["package_MiB"] = static_cast<double>(package.size()) / mib;
    for (auto _ : state) {
        halvrost::Sha256 digest;
        digest.update(package);
        benchmark::DoNotOptimize(digest.finish());
        unpack(state, package);
    }
}
BENCHMARK(BM_HashAndUnpack128MiBPackage)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
