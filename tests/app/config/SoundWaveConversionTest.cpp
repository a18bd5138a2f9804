/*
 * Checks how sound sources become the files of the sounds container. ConvertSoundWaveSource takes
 * the bytes, the packed path and the source path, and fills a list of names and contents: a score
 * or a 16-bit PCM wave yields the wave and an ADPCM twin, while other playable waves are packed
 * alone. The last test follows the whole way, from the shared data build through the mounted
 * container to a loaded ResourceSound.
 */
#include "SoundWaveConversion.h"
#include "support/SourcePaths.h"
#include "DataBuild.h"
#include "WavToAdpcm.h"

#include "audio/resources/ResourceSound.h"
#include "audio/resources/SoundMemoryPool.h"
#include "audio/resources/SoundResources.h"
#include "audio/resources/WaveLayout.h"
#include "filesystem/FileSystem.h"
#include "filesystem/container/MurmurHash2.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "support/SharedDataBuilds.h"
#include "support/TempHome.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{
using Files = std::vector<std::pair<std::string, std::string>>;

// The check is an EXPECT, so a failed parse is recorded and the layout is still returned. Its
// `dataOffset` counts from the start of the same bytes.
WaveLayout Layout(const std::string& file)
{
    WaveLayout layout;
    EXPECT_EQ(
        ParseWaveLayout(reinterpret_cast<const u8*>(file.data()), static_cast<u32>(file.size()), layout),
        WaveParseResult::kParsed);
    return layout;
}

TEST(SoundWaveConversion, AScoreBecomesAPcmWaveAndItsAdpcmTwin)
{
    Files files;
    std::string error;
    ASSERT_TRUE(databuild::ConvertSoundWaveSource("rate 16000\nlength 0.5  # half\nsine 0 0.5 1000 0.25\n",
                                                  "ui/Ping.wav.score", "src/ui/Ping.wav.score", files, error))
        << error;
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].first, "ui/Ping.wav");
    EXPECT_EQ(files[1].first, "ui/Ping.wav.adpcm");

    const WaveLayout wave = Layout(files[0].second);
    EXPECT_EQ(wave.kind, WaveLayout::kKindPcm);
    EXPECT_EQ(wave.format.SamplesPerSecond, 16000u);
    EXPECT_EQ(wave.format.Channels, 1);
    // Half a second at 16000 samples a second is 8000 samples of two bytes. A mismatch stops the
    // test here, before the loop reads by this size.
    ASSERT_EQ(wave.dataSize, 8000u * 2u);
    i16 peak = 0;
    for (u32 i = 0; i < wave.dataSize; i += 2)
    {
        const u8* sample = reinterpret_cast<const u8*>(files[0].second.data()) + wave.dataOffset + i;
        // The low byte comes first: FF 1F gives 0x1FFF, or 8191, next to the expected 0.25 * 32767
        // = 8191.75.
        peak = std::max<i16>(peak, static_cast<i16>(sample[0] | sample[1] << 8));
    }
    EXPECT_NEAR(peak, 0.25 * 32767, 2.0);

    const WaveLayout twin = Layout(files[1].second);
    EXPECT_EQ(twin.kind, WaveLayout::kKindAdpcm);
    EXPECT_EQ(twin.format.SamplesPerSecond, 16000u);
}

TEST(SoundWaveConversion, WavesArePackedByWhatTheGameCanPlay)
{
    const std::vector<u8> pcm = wavtoadpcm::MakePcmWave(std::vector<i16>(600, 1000), 2, 22050);
    std::vector<u8> adpcm;
    std::string error;
    ASSERT_TRUE(wavtoadpcm::ConvertToAdpcm(pcm.data(), pcm.size(), adpcm, error)) << error;
    // The length is passed because a plain C string would end at the first zero byte. The 48 bytes
    // are a 12-byte RIFF header, a 24-byte format chunk and a 12-byte data chunk.
    const std::string eightBit =
        std::string("RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x40\x1f\0\0\x01\0\x08\0"
                    "data\x04\0\0\0abcd",
                    48);
    const std::string xwma =
        std::string("RIFF\x2c\0\0\0XWMAfmt \x10\0\0\0\x61\x01\x01\0\x40\x1f\0\0\x40\x1f\0\0\xb6\x08\0\0"
                    "data\x04\0\0\0abcd",
                    48);
    struct Case
    {
        const char* path;
        std::string bytes;
        std::vector<std::string> packed; // empty: refused
    };
    // Only the 16-bit PCM wave gains a twin; the ADPCM and 8-bit waves are packed alone. The
    // refused ones are xWMA, a broken header, an incomplete sine, a length of zero and an unknown
    // word.
    const Case cases[] = {
        {"Stereo.wav", std::string(pcm.begin(), pcm.end()), {"Stereo.wav", "Stereo.wav.adpcm"}},
        {"Twin.wav", std::string(adpcm.begin(), adpcm.end()), {"Twin.wav"}},
        {"Retro.wav", eightBit, {"Retro.wav"}},
        {"Rain.wav", xwma, {}},
        {"Broken.wav", "RIFF....WAVE", {}},
        {"Bad.wav.score", "length 1\nsine 0 1 loud\n", {}},
        {"Silent.wav.score", "length 0\n", {}},
        {"Odd.wav.score", "colour 3\n", {}},
    };
    for (const Case& c : cases)
    {
        Files files;
        error.clear();
        const bool converted =
            databuild::ConvertSoundWaveSource(c.bytes, c.path, std::string("src/") + c.path, files, error);
        EXPECT_EQ(converted, !c.packed.empty()) << c.path << ": " << error;
        std::vector<std::string> names;
        for (const auto& file : files)
            names.push_back(file.first);
        if (converted)
        {
            EXPECT_EQ(names, c.packed) << c.path;
        }
        else
        {
            EXPECT_NE(error.find(std::string("src/") + c.path), std::string::npos) << error;
        }
    }
    Files files;
    EXPECT_FALSE(databuild::ConvertSoundWaveSource(xwma, "Rain.wav", "Rain.wav", files, error));
    EXPECT_NE(error.find("xWMA"), std::string::npos) << error;
}

TEST(SoundWaveDataBuild, TheSampleToneLoadsFromItsTwinInTheSoundsContainer)
{
    testsupport::TempHome home;
    std::string error;
    const std::string output = testsupport::SharedDataBuilds::Get().FolderFor(testsupport::DataSourceDir(), error);
    ASSERT_FALSE(output.empty()) << error;
    PhysicalFileReader::Get().Start();
    ASSERT_TRUE(FileSystem::Get().MountContainer("sounds", ("/" + output + "/sounds.dat").c_str(), 3,
                                                 kContainerHashMultiplier, 8));
    ASSERT_TRUE(InitSoundResources(4));
    {
        // The block ends the sound's life before the pool is released and the container unmounted.
        ResourceSound tone("SampleTone.wav");
        EXPECT_TRUE(tone._Load());
        EXPECT_EQ(tone.GetDataKind(), WaveLayout::kKindAdpcm);
        EXPECT_EQ(tone.GetFormat().SamplesPerSecond, 22050u);
        const u32 frames = 22050 * 3 / 2;
        const u32 perBlock = wavtoadpcm::AdpcmSamplesPerBlock(tone.GetFormat().BlockAlign, 1);
        // Both divisions drop the remainder, so whole blocks are compared. The tone lasts 1.5 s,
        // or 33075 frames; at 128 frames a block, say, that makes 258 blocks, and the 51 frames
        // left over do not count.
        EXPECT_EQ(tone.GetSampleDataSize() / tone.GetFormat().BlockAlign, frames / perBlock);
    }
    GetSoundMemoryPool().Release();
    FileSystem::Get().UnmountAll();
    PhysicalFileReader::Get().Stop();
}
} // namespace
