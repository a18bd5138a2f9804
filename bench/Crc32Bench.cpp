// The engine's CRC-32 (most significant bit first, initial 0) against zlib's
// crc32 on the same buffer: different CRCs, the same amount of work. The
// "speedup" counter is zlib's time divided by ours, measured interleaved.
#include "BenchRatio.h"
#include "filesystem/checksum/Crc32.h"
#include "filesystem/checksum/Crc32Kernels.h"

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

// Repeats short buffers so that each timed step is long enough to measure.
size_t RepeatsFor(size_t size)
{
    return size >= (1u << 20) ? 1 : (1u << 20) / size;
}

void BM_EngineCrc32VsZlib(benchmark::State& state)
{
    const std::vector<u8> bytes = MakeBuffer(static_cast<size_t>(state.range(0)));
    const size_t repeats = RepeatsFor(bytes.size());
    const CRC32Table& table = CRC32::GetDefaultTable();
    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            for (size_t i = 0; i < repeats; ++i)
                benchmark::DoNotOptimize(CRC32::Compute(table, bytes.data(), bytes.size()));
        },
        [&]
        {
            for (size_t i = 0; i < repeats; ++i)
                benchmark::DoNotOptimize(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
        });
    state.SetLabel(crc32_kernels::HasFolding() ? "folded" : "tables");
    state.SetBytesProcessed(static_cast<i64>(state.iterations() * repeats * bytes.size()));
}

// The table kernel alone, for machines or builds without folding.
void BM_TableCrc32VsZlib(benchmark::State& state)
{
    const std::vector<u8> bytes = MakeBuffer(static_cast<size_t>(state.range(0)));
    const size_t repeats = RepeatsFor(bytes.size());
    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            for (size_t i = 0; i < repeats; ++i)
                benchmark::DoNotOptimize(crc32_kernels::UpdateWithTables(0, bytes.data(), bytes.size()));
        },
        [&]
        {
            for (size_t i = 0; i < repeats; ++i)
                benchmark::DoNotOptimize(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
        });
    state.SetBytesProcessed(static_cast<i64>(state.iterations() * repeats * bytes.size()));
}
} // namespace

BENCHMARK(BM_EngineCrc32VsZlib)->Arg(4 << 10)->Arg(1 << 20);
BENCHMARK(BM_TableCrc32VsZlib)->Arg(4 << 10)->Arg(1 << 20);
BENCHMARK_MAIN();
