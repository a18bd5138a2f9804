// Decoding a 10 s stereo Ogg Vorbis sound as a playing sound does (a data
// source over the resource's bytes, the stream's read callback, 16,384-byte
// halves) against one plain ov_read loop over the same bytes in memory. The
// "speedup" counter is the plain loop's time divided by ours (1 = no cost).
#include "BenchRatio.h"
#include "SoundScore.h"
#include "audio/streams/DecodeBufferPool.h"
#include "audio/streams/OGGStream.h"
#include "audio/streams/SoundStreamStaticDataSource.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace
{
// Ten seconds of chords and a melody, stereo at 44.1 kHz: music-like data,
// not a tone that compresses to nothing.
std::vector<u8> TenSecondsOfMusic()
{
    // The length of 10 here must agree with the five two-second bars below and with the byte count
    // checked at the end of the benchmark.
    std::string score = "rate 44100\nchannels 2\nlength 10\nquality 0.4\n";
    const double roots[] = {130.81, 110.0, 87.31, 98.0};
    for (int bar = 0; bar < 5; ++bar)
    {
        // The fifth bar wraps round to the first root, 130.81.
        const double root = roots[bar % 4];
        char line[160];
        std::snprintf(line, sizeof(line), "buzz %d 2 %.2f 0.15 0.5\nbuzz %d 2 %.2f 0.1 -0.5\n", bar * 2, root,
                      bar * 2, root * 1.5);
        score += line;
        for (int beat = 0; beat < 4; ++beat)
        {
            // Beats lie half a second apart and rise by an eighth of the base pitch: bar 1, beat 3
            // starts at 3.5 with 110 * 4 * 1.375 = 605.00, and its last field is 0.3 because the
            // beat is odd.
            std::snprintf(line, sizeof(line), "sine %.1f 0.45 %.2f 0.3 %.1f\n", bar * 2 + beat * 0.5,
                          root * 4 * (1 + beat * 0.125), beat % 2 ? 0.3 : -0.3);
            score += line;
        }
    }
    std::vector<u8> file;
    std::string error;
    if (!soundscore::ConvertSoundScore(score, "bench", file, error))
    {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    return file;
}

struct MemoryFile
{
    // Borrowed, so the vector must outlive the decoder reading from it.
    const std::vector<u8>* bytes;
    size_t at;
};

size_t ReadMemory(void* destination, size_t size, size_t count, void* handle)
{
    auto* file = static_cast<MemoryFile*>(handle);
    // The position never passes the end, so the subtraction cannot wrap; at the end this gives 0,
    // which vorbisfile takes as end of data.
    const size_t n = std::min(size * count, file->bytes->size() - file->at);
    std::memcpy(destination, file->bytes->data() + file->at, n);
    file->at += n;
    return n;
}

void BM_OggDecodeInHalvesVsPlainOvRead(benchmark::State& state)
{
    const std::vector<u8> file = TenSecondsOfMusic();
    std::vector<u8> block(DecodeBufferPool::kBlockSize);
    size_t oursBytes = 0;
    size_t plainBytes = 0;
    InterleavedRatio ratio;
    ratio.Run(
        state,
        [&]
        {
            SoundStreamStaticDataSource source;
            source.AddPiece(file.data(), static_cast<u32>(file.size()));
            OGGStream stream(&source);
            if (!stream.Open())
                std::abort();
            // Reset on each run, so the final check sees one decode and not a running sum.
            oursBytes = 0;
            u32 half = 0;
            for (;;)
            {
                const u32 got = stream.Read(block.data() + half * DecodeBufferPool::kHalfSize,
                                            DecodeBufferPool::kHalfSize);
                oursBytes += got;
                half ^= 1;
                // A short read ends the sound. With 1,764,000 bytes expected, 107 full halves
                // leave 10,912 bytes for the last read; an exact multiple would take one more read
                // returning 0.
                if (got < DecodeBufferPool::kHalfSize)
                    break;
            }
            benchmark::DoNotOptimize(block.data());
        },
        [&]
        {
            MemoryFile memory{&file, 0};
            OggVorbis_File decoder;
            // Without a seek callback vorbisfile treats the data as a forward-only stream, and
            // without a close callback ov_clear leaves the memory alone.
            const ov_callbacks callbacks = {&ReadMemory, nullptr, nullptr, nullptr};
            if (ov_open_callbacks(&memory, &decoder, nullptr, 0, callbacks) != 0)
                std::abort();
            plainBytes = 0;
            int link = 0;
            long got = 0;
            // ov_read may return less than asked, so only 0 (end) or a negative error stops the
            // loop. The arguments 0, 2, 1 ask for little-endian, 16-bit, signed samples.
            while ((got = ov_read(&decoder, reinterpret_cast<char*>(block.data()),
                                  DecodeBufferPool::kHalfSize, 0, 2, 1, &link)) > 0)
                plainBytes += static_cast<size_t>(got);
            ov_clear(&decoder);
            benchmark::DoNotOptimize(block.data());
        });
    // Comparing with the full 1,764,000 bytes (10 s, 44,100 frames, 4 bytes each) also catches
    // both sides stopping early at the same point.
    if (oursBytes != plainBytes || oursBytes != 10u * 44'100 * 4)
        state.SkipWithError("the two decodes differ");
    state.SetBytesProcessed(static_cast<i64>(state.iterations() * oursBytes));
}
BENCHMARK(BM_OggDecodeInHalvesVsPlainOvRead)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
