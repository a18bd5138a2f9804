// The engine's CRC-32 (table-driven, most significant bit first) against
// zlib's crc32 on the same buffer: different CRCs, the same amount of work.
#include "filesystem/checksum/Crc32.h"

#include <benchmark/benchmark.h>
#include <vector>
#include <zlib.h>

namespace
{
std::vector<u8> MakeBuffer(size_t size)
{
    std::vector<u8> bytes(size);
    u32 state = 1;
    for (u8& b : bytes)
    {
        state = state * 214013u + 2531011u;
        b = static_cast<u8>(state >> 16);
    }
    return bytes;
}

void BM_EngineCrc32(benchmark::State& state)
{
    const std::vector<u8> bytes = MakeBuffer(static_cast<size_t>(state.range(0)));
    const CRC32Table& table = CRC32::GetDefaultTable();
    for (auto _ : state)
        benchmark::DoNotOptimize(CRC32::Compute(table, bytes.data(), bytes.size()));
    state.SetBytesProcessed(static_cast<i64>(state.iterations()) * state.range(0));
}

void BM_ZlibCrc32(benchmark::State& state)
{
    const std::vector<u8> bytes = MakeBuffer(static_cast<size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
    state.SetBytesProcessed(static_cast<i64>(state.iterations()) * state.range(0));
}
} // namespace

BENCHMARK(BM_EngineCrc32)->Arg(1 << 20);
BENCHMARK(BM_ZlibCrc32)->Arg(1 << 20);
BENCHMARK_MAIN();
