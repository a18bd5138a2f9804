/*
 * Sound resources are loaded from real files in a temporary folder, and the tests check what each
 * sound ends up holding. A test writes files with Write, gets a sound through Load, then looks at
 * its data kind, bytes, pool chunk and the captured log. The resource manager and the sound pool
 * are shared by the whole process, so SetUp mounts and initialises them and TearDown has to undo
 * that in order. The cases run from Ogg, ADPCM, PCM and xWMA data to failed loads, a full pool, an
 * early pool release and eviction.
 */
#include "audio/resources/ResourceSound.h"
#include "WavToAdpcm.h"
#include "WaveFixtures.h"
#include "audio/resources/SoundMemoryPool.h"
#include "audio/resources/SoundResources.h"
#include "core/log/GameConsole.h"
#include "filesystem/FileSystem.h"
#include "resources/ResourceManager.h"
#include "resources/pools/ResourceTypedPools.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{
using namespace wavefixtures;

constexpr const char* kWasteWarning =
    "Playing WAV sound file. This is a real waste of precious RAM! Please convert into ADPCM with "
    "WavToADPCM.bat utility";

// The process-wide resource manager with sound resources registered the way
// the engine's start-up does, over a "sounds" folder mount of a private folder.
class SoundResourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(home.Path() + "/sounds");
        ASSERT_TRUE(FileSystem::Get().MountDirectory("sounds", ("/" + home.Path() + "/sounds").c_str()));
        // The argument of 1 yields a pool of 1048576 bytes, the size that later tests compare
        // against.
        ASSERT_TRUE(InitSoundResources(1));
        ASSERT_TRUE(manager.Init(false));
    }
    void TearDown() override
    {
        // The references taken by Load go back before the manager closes. A test that releases
        // them itself must also clear the list, or they would be released twice here.
        for (Resource* held : references)
            held->Release();
        manager.Close();
        FileSystem::Get().UnmountAll();
    }

    void Write(const std::string& pathInSounds, const std::string& bytes)
    {
        const std::filesystem::path host = home.Path() + "/sounds/" + pathInSounds;
        std::filesystem::create_directories(host.parent_path());
        ASSERT_TRUE(testsupport::WriteFileBytes(host.string(), bytes));
    }
    // The sound of that name, loaded on this thread; held until the test ends.
    ResourceSound* Load(const char* name)
    {
        Resource* resource = manager.GetResource(kResourceSound, name, 0, true, 0);
        EXPECT_NE(resource, nullptr) << name;
        if (resource == nullptr)
            return nullptr;
        references.push_back(resource);
        resource->Load(false);
        // A load that finds no usable data is expected to reach kResourceLoaded as well, so the
        // failure tests recognise an empty sound by kKindNone instead.
        EXPECT_EQ(resource->GetLoadState(), kResourceLoaded) << name;
        return static_cast<ResourceSound*>(resource);
    }
    // Lines on the sound channel besides the plain-wave warning.
    int SoundLines() const
    {
        int count = 0;
        for (const LogCapture::Line& line : log.Lines())
            count += line.channel == kChannelSound && line.text != kWasteWarning ? 1 : 0;
        return count;
    }
    std::string Data(const ResourceSound* sound) const
    {
        return std::string(reinterpret_cast<const char*>(sound->GetSampleData()), sound->GetSampleDataSize());
    }

    testsupport::TempHome home;
    LogCapture log;
    ResourceManager& manager = ResourceManager::Get();
    std::vector<Resource*> references;
};

TEST_F(SoundResourceTest, KeepsAnOggWholeInTheSoundPool)
{
    std::string ogg = "OggS";
    // The loop runs through every byte value, since 7 is odd and the cast wraps at 256, so zero
    // bytes must survive the load too. With the tag the file is 1004 bytes, which the pool rounds
    // up to 63 units of 16, giving the 1008 below.
    for (int i = 0; i < 1000; ++i)
        ogg += static_cast<char>(i * 7);
    Write("music/Theme.ogg", ogg);
    ResourceSound* sound = Load("music/Theme.ogg");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->GetResourceType(), u32(kResourceSound));
    EXPECT_EQ(sound->GetDataKind(), WaveLayout::kKindOgg);
    EXPECT_EQ(Data(sound), ogg);
    ASSERT_NE(sound->GetMemoryChunk(), nullptr);
    EXPECT_EQ(sound->GetMemoryChunk()->GetLength(), 1008u);
    EXPECT_FALSE(sound->GetMemoryChunk()->IsLoading());
    EXPECT_EQ(sound->GetSampleData(), GetSoundMemoryPool().GetChunkData(sound->GetMemoryChunk()));

    ResourceSoundPool::DumpMemoryPool();
    EXPECT_TRUE(log.Contains("Dump of memory pool of size 1048576 and alignment 16"));
    EXPECT_TRUE(
        log.Contains("Chunk: 000000    start: 00000000, length: 00001008, loading: 0 [music/Theme.ogg]"));
    EXPECT_TRUE(log.Contains("High watermark: 1008"));
    EXPECT_EQ(SoundLines(), 0);
}

TEST_F(SoundResourceTest, PlaysAWaveFromItsAdpcmTwinAndWarnsAboutAPlainOne)
{
    std::vector<i16> samples(3000);
    // The ramp climbs in steps of 600 from -15000 at i = 0 to 14400 at i = 49, then starts over,
    // so it stays within i16. The arithmetic is unsigned and wraps below zero; the cast brings the
    // negative values back.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<i16>((i % 50) * 600 - 15000);
    const std::vector<u8> wave = wavtoadpcm::MakePcmWave(samples, 1, 22050);
    std::vector<u8> twin;
    std::string error;
    ASSERT_TRUE(wavtoadpcm::ConvertToAdpcm(wave.data(), wave.size(), twin, error)) << error;
    const std::string waveBytes(wave.begin(), wave.end());
    Write("ui/Beep.wav", waveBytes);
    // The twin's name is the full wave name with .adpcm appended. Plain.WAV gets none, and its
    // capitals also check that the extension's case does not matter.
    Write("ui/Beep.wav.adpcm", std::string(twin.begin(), twin.end()));
    Write("ui/Plain.WAV", waveBytes);

    ResourceSound* twinned = Load("ui/Beep.wav");
    ASSERT_NE(twinned, nullptr);
    EXPECT_EQ(twinned->GetDataKind(), WaveLayout::kKindAdpcm);
    EXPECT_EQ(twinned->GetFormat().FormatTag, platform::kAudioFormatMsAdpcm);
    // The 78 bytes before the samples are 12 for the RIFF header, 8 + 50 for the format chunk and
    // 8 for the data header.
    EXPECT_EQ(twinned->GetSampleDataSize(), twin.size() - 78);
    EXPECT_EQ(SoundLines(), 0);

    ResourceSound* plain = Load("ui/Plain.WAV");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetDataKind(), WaveLayout::kKindPcm);
    EXPECT_EQ(plain->GetFormat().SamplesPerSecond, 22050u);
    EXPECT_EQ(Data(plain), waveBytes.substr(44));
    // One warning after both loads means that Beep.wav, served by its twin, raised none.
    // SoundLines could not show that, because it skips this very text.
    ASSERT_EQ(log.Count(kWasteWarning), 1);
    for (const LogCapture::Line& line : log.Lines())
    {
        if (line.text == kWasteWarning)
        {
            EXPECT_EQ(line.channel, kChannelSound);
            EXPECT_EQ(line.severity, kLogWarning);
        }
    }
}

TEST_F(SoundResourceTest, KeepsXwmaWithItsPacketTable)
{
    const std::string table = U32(2048) + U32(4096) + U32(6144);
    // No Rain.wav is written, so the twin must be found without the wave beside it. The contents
    // decide the kind: the XWMA form gives kKindXwma despite the adpcm in the name.
    Write("Rain.wav.adpcm", Riff("XWMA", Chunk("fmt ", Format(0x161, 2, 44100, 2230, 0)) +
                                             Chunk("dpds", table) + Chunk("data", "packets!")));
    ResourceSound* sound = Load("Rain.wav");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->GetDataKind(), WaveLayout::kKindXwma);
    EXPECT_EQ(Data(sound), "packets!");
    ASSERT_EQ(sound->GetPacketTableSize(), 12u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sound->GetPacketTable()), 12), table);
}

TEST_F(SoundResourceTest, FailedLoadsLeaveNothingToPlay)
{
    struct Failure
    {
        const char* name;
        std::string file;   // written under the name unless empty
        const char* logged; // a line the failure logs, or null for none on the sound channel
        // True where the bytes reached the pool and the parser then refused them: the sound still
        // holds its chunk, but offers no data.
        bool keepsChunk;
    };
    const Failure failures[] = {
        {"Fact.wav",
         Riff("WAVE", Chunk("fmt ", Format(1, 1, 8000, 2, 16)) + Chunk("fact", U32(1)) + Chunk("data", "ab")),
         nullptr, true},
        {"Float.wav", Riff("WAVE", Chunk("fmt ", Format(3, 1, 8000, 4, 32)) + Chunk("data", "abcd")),
         "Unsupported wave format: 3", true},
        {"Other.riff.wav", Riff("AVI ", Chunk("fmt ", Format(1, 1, 8000, 2, 16)) + Chunk("data", "ab")),
         nullptr, true},
        {"Missing.ogg", "", nullptr, false},
        {"Empty.ogg", std::string(), nullptr, false},
        {"Notes.txt", "text", nullptr, false},
        {"NoExtension", "text", nullptr, false},
    };
    for (const Failure& failure : failures)
    {
        if (!failure.file.empty())
            Write(failure.name, failure.file);
    }
    // Missing.ogg and Empty.ogg both have an empty file field, so the loop above writes neither.
    // Only this line creates Empty.ogg, which keeps an absent file and a file of zero bytes apart.
    Write("Empty.ogg", "");
    for (const Failure& failure : failures)
    {
        log.Clear();
        ResourceSound* sound = Load(failure.name);
        ASSERT_NE(sound, nullptr);
        EXPECT_EQ(sound->GetDataKind(), WaveLayout::kKindNone) << failure.name;
        EXPECT_EQ(sound->GetSampleData(), nullptr) << failure.name;
        EXPECT_EQ(sound->GetMemoryChunk() != nullptr, failure.keepsChunk) << failure.name;
        if (sound->GetMemoryChunk() != nullptr)
        {
            EXPECT_FALSE(sound->GetMemoryChunk()->IsLoading()) << failure.name;
        }
        if (failure.logged != nullptr)
            EXPECT_EQ(log.Count(failure.logged), 1) << failure.name;
        else
            EXPECT_EQ(SoundLines(), 0) << failure.name << ": " << log.All();
    }
}

TEST_F(SoundResourceTest, NamesThatLeaveTheSoundsMountAreNotOpened)
{
    // The file really exists one level above the mount, so the empty sound comes from the refused
    // name and not from a missing file.
    ASSERT_TRUE(testsupport::WriteFileBytes(home.Path() + "/Outside.ogg", "OggS outside"));
    ResourceSound* sound = Load("../Outside.ogg");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->GetDataKind(), WaveLayout::kKindNone);
    EXPECT_EQ(sound->GetMemoryChunk(), nullptr);
    EXPECT_TRUE(log.Contains("Outside.ogg")) << "the refusal names the path";
}

TEST_F(SoundResourceTest, OutOfSoundMemoryIsLoggedAndTheFirstWaveFailureDumpsThePool)
{
    // The pool holds 1048576 bytes, so 2 << 20 = 2097152 cannot fit even when it is empty. The
    // waves ask for their 44 header bytes too: 2097152 + 44 = 2097196 and 3145728 + 44 = 3145772.
    Write("Huge.ogg", std::string(2u << 20, 'o'));
    Write("Huge.wav", PcmWave(std::string(2u << 20, 'w')));
    Write("Huge2.wav", PcmWave(std::string(3u << 20, 'w')));
    ResourceSound* ogg = Load("Huge.ogg");
    ASSERT_NE(ogg, nullptr);
    EXPECT_EQ(ogg->GetDataKind(), WaveLayout::kKindNone);
    EXPECT_TRUE(log.Contains("Out of sound memory - cannot allocate 2097152 bytes.Please doublecheck"));
    // This has to be checked before the wave loads, because the log is not cleared and they do
    // cause a dump.
    EXPECT_FALSE(log.Contains("Dump of memory pool")) << "only wave data dumps";

    Load("Huge.wav");
    Load("Huge2.wav");
    EXPECT_TRUE(log.Contains("cannot allocate 2097196 bytes."));
    EXPECT_TRUE(log.Contains("cannot allocate 3145772 bytes."));
    // An earlier test in the same process that fails a wave allocation would use up the single
    // dump counted here.
    EXPECT_EQ(log.Count("Dump of memory pool of size 1048576"), 1) << "once per process";
}

TEST_F(SoundResourceTest, ReleasingThePoolUnderALoadedSoundLeavesItEmpty)
{
    Write("Loop.ogg", "OggS loop");
    ResourceSound* sound = Load("Loop.ogg");
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(sound->GetMemoryChunk(), nullptr);
    GetSoundMemoryPool().Release();
    EXPECT_EQ(sound->GetMemoryChunk(), nullptr);
    EXPECT_EQ(sound->GetSampleData(), nullptr);
    EXPECT_EQ(sound->GetDataKind(), WaveLayout::kKindNone);
    EXPECT_TRUE(log.Contains("1 chunks were still in use"));
    // The sound goes with the manager's close without touching the pool.
}

TEST_F(SoundResourceTest, AnEvictedSoundGivesItsChunkBack)
{
    Write("Click.ogg", "OggS click");
    Write("Steps.ogg", "OggS steps");
    Load("Click.ogg");
    Load("Steps.ogg");
    ASSERT_EQ(GetSoundMemoryPool().Describe().size(), 3u);
    for (Resource* held : references)
        held->Release();
    references.clear();
    // The mask has one bit per resource type, here the sound bit alone. Both sounds must be
    // unreferenced by now, and the pool is inspected only after Flush.
    manager.RequestEviction(1u << kResourceSound, 0, 0, 0);
    manager.Flush();
    const std::vector<SystemMemoryPool::ChunkSpan> whole = {{0, 1048576, false, false}};
    EXPECT_EQ(GetSoundMemoryPool().Describe(), whole);
}
} // namespace
