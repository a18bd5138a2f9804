// Reading container entries through their streams: every way of cutting a
// read (whole, a head then the rest, skips, pieces above and below the
// direct-read size, past the end) gives the packer's source bytes, for
// stored and compressed entries of sizes around the read-ahead buffer, in
// both parts of a two-part container; and which reads go straight to the
// part and which through the reader thread.
#include "ContainerPacker.h"
#include "filesystem/FileSystem.h"
#include "filesystem/reader/ContainerReadAhead.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "filesystem/stream/FileReader.h"
#include "support/ConsoleCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr u32 kBuffer = ContainerReadAhead::kBufferSize;
static_assert(ContainerReadAhead::kDirectReadThreshold == kBuffer, "the sizes below straddle both");

// Around one, two and three buffers, and well past them.
const u32 kSizes[] = {1,           4095,        kBuffer - 1,     kBuffer, kBuffer + 1, 2 * kBuffer - 1,
                      2 * kBuffer, 3 * kBuffer, 3 * kBuffer + 1, 100000,  262147};

std::string Bytes(size_t size, u32 seed)
{
    std::string bytes(size, '\0');
    u32 state = seed;
    for (char& c : bytes)
    {
        state = state * 214013u + 2531011u;
        c = static_cast<char>((state >> 16) & 0x1F); // compressible, not trivial
    }
    return bytes;
}

std::string StoredName(u32 size)
{
    return "s" + std::to_string(size) + ".bin";
}
std::string CompressedName(u32 size)
{
    return "z" + std::to_string(size) + ".bin";
}

std::atomic<bool> g_releaseReader{true};

// Holds the reader thread until g_releaseReader is set.
void BlockReader(BaseThread*, u32, CommandBuffer&)
{
    while (!g_releaseReader.load())
        std::this_thread::yield();
}

class ContainerReadTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(reader().Start()); }
    void TearDown() override
    {
        g_releaseReader = true;
        FileSystem::Get().UnmountAll();
        reader().Stop();
    }
    static PhysicalFileReader& reader() { return PhysicalFileReader::Get(); }

    std::string Host(const std::string& name) const { return m_home.Path() + "/" + name; }

    // Every size stored and compressed, alternating between the base part
    // and part 1; odd-sized neighbours leave the entries at odd offsets.
    void PackSizes()
    {
        ContainerPacker parts[2];
        for (size_t i = 0; i < std::size(kSizes); ++i)
        {
            const u32 size = kSizes[i];
            m_source[StoredName(size)] = Bytes(size, size);
            m_source[CompressedName(size)] = Bytes(size, size + 1);
            ContainerPacker& packer = parts[i % 2];
            ASSERT_TRUE(packer.AddFile(StoredName(size), m_source[StoredName(size)],
                                       ContainerPacker::Compression::Store));
            ASSERT_TRUE(packer.AddFile(CompressedName(size), m_source[CompressedName(size)],
                                       ContainerPacker::Compression::Always));
        }
        ASSERT_TRUE(parts[0].Write(Host("common.dat")));
        ASSERT_TRUE(parts[1].Write(Host("common_001.dat")));
    }
    bool Mount(const std::string& name = "common.dat")
    {
        return FileSystem::Get().MountContainer("common", ("/" + Host(name)).c_str(), 1,
                                                kContainerHashMultiplier, 8);
    }
    void HoldReader()
    {
        g_releaseReader = false;
        ASSERT_TRUE(reader().PostCall(&BlockReader, 0));
    }
    static std::string ReadAll(const std::string& path)
    {
        FileReader file(path.c_str(), nullptr, nullptr, 0);
        std::string bytes(file.GetSize(), '\0');
        if (!file.IsOpen() || !file.Read(bytes.data(), static_cast<u32>(bytes.size())))
            return "<read failed>";
        return bytes;
    }

    testsupport::TempHome m_home;
    std::map<std::string, std::string> m_source;
};

constexpr u32 kRest = 0xFFFFFFFFu;    // whatever is left
constexpr u32 kPastEnd = 0xFFFFFFFEu; // one byte more than is left
struct Step
{
    u32 count;
    bool skip = false;
    bool repeat = false; // pieces of `count` until the end
};
struct ReadPattern
{
    const char* what;
    std::vector<Step> steps;
};

const ReadPattern kPatterns[] = {
    {"whole", {{kRest}}},
    {"one byte, then the rest", {{1}, {kRest}}},
    {"a buffer less one, then the rest", {{kBuffer - 1}, {kRest}}},
    {"a buffer, then the rest", {{kBuffer}, {kRest}}},
    {"a buffer and one, then the rest", {{kBuffer + 1}, {kRest}}},
    {"skip 4095, then the rest", {{4095, true}, {kRest}}},
    {"skip 40000, then the rest", {{40000, true}, {kRest}}},
    {"skip everything", {{kRest, true}}},
    {"pieces of 40000", {{40000, false, true}}},
    {"pieces of 10007", {{10007, false, true}}},
    {"3 bytes, then past the end", {{3}, {kPastEnd}}},
};

// Runs `pattern` on a fresh stream of `path` and checks every delivered
// byte against `source`; a read past the end must fail and still deliver
// what was left.
void CheckPattern(const std::string& path, const std::string& source, const ReadPattern& pattern)
{
    SCOPED_TRACE(pattern.what);
    FileReader file(path.c_str(), nullptr, nullptr, 0);
    ASSERT_TRUE(file.IsOpen());
    const u32 size = static_cast<u32>(source.size());
    u32 position = 0;
    for (const Step& step : pattern.steps)
    {
        do
        {
            const u32 left = size - position;
            const u32 count = step.count == kRest ? left
                              : step.count == kPastEnd
                                  ? left + 1
                                  : std::min(step.count, step.repeat ? left : step.count);
            if (count == 0)
                break;
            const bool fits = count <= left;
            std::string got(count, '\x5A');
            ASSERT_EQ(file.Read(step.skip ? nullptr : got.data(), count), fits)
                << "read of " << count << " at " << position;
            const u32 delivered = fits ? count : left;
            if (!step.skip)
            {
                ASSERT_TRUE(got.compare(0, delivered, source, position, delivered) == 0)
                    << "bytes of the read of " << count << " at " << position;
            }
            position += delivered;
            if (!fits)
                return;
        } while (step.repeat && position < size);
    }
    if (position == size)
    {
        char byte;
        EXPECT_FALSE(file.Read(&byte, 1)) << "at the end";
    }
}
} // namespace

TEST_F(ContainerReadTest, EveryWayOfCuttingTheReadsGivesTheSourceBytes)
{
    PackSizes();
    ASSERT_TRUE(Mount());
    for (const auto& [name, source] : m_source)
    {
        SCOPED_TRACE(name);
        for (const ReadPattern& pattern : kPatterns)
            CheckPattern("common/" + name, source, pattern);
    }
}

TEST_F(ContainerReadTest, LargeReadsAndSmallEntriesGoStraightToThePartAndTheRestThroughTheReaderThread)
{
    PackSizes();
    ASSERT_TRUE(Mount());
    reader().Flush(); // both parts opened
    struct Case
    {
        const char* what;
        std::string name;
        std::vector<u32> reads; // 0: a skip of what is left
        u32 queued;             // reads through the reader thread
        u32 direct;             // reads straight into the destination
    };
    const Case cases[] = {
        {"whole", StoredName(100000), {100000}, 0, 1},
        {"a buffer exactly", StoredName(kBuffer), {kBuffer}, 0, 1},
        // An entry that fits one buffer is read whole on the reading
        // thread at its first use, however its consumer cuts it.
        {"an entry below the direct size", StoredName(kBuffer - 1), {kBuffer - 1}, 0, 1},
        {"an entry below the direct size, in pieces", StoredName(kBuffer - 1), {10, 0}, 0, 1},
        {"pieces below the direct size", StoredName(100000), {10007, 10007, 10007, 69979}, 4, 0},
        // The first read posts three buffers; the rest beyond them is 1,696 bytes.
        {"a byte, then a rest the buffers nearly hold", StoredName(100000), {1, 99999}, 4, 0},
        // The rest beyond the three buffers is large: read directly after them.
        {"a byte, then a large rest", StoredName(262147), {1, 262146}, 3, 1},
        {"skipped", StoredName(100000), {0}, 4, 0},
        {"compressed", CompressedName(100000), {100000}, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const u32 queuedBefore = reader().RequestsIssued();
        const u32 directBefore = reader().DirectReadsCompleted();
        FileReader file(("common/" + c.name).c_str(), nullptr, nullptr, 0);
        ASSERT_TRUE(file.IsOpen());
        std::string bytes;
        for (u32 count : c.reads)
        {
            const u32 size = count ? count : file.GetSize() - static_cast<u32>(bytes.size());
            std::string piece(size, '\0');
            ASSERT_TRUE(file.Read(count ? piece.data() : nullptr, size));
            bytes += count ? piece : m_source[c.name].substr(bytes.size());
        }
        EXPECT_TRUE(bytes == m_source[c.name]);
        EXPECT_EQ(reader().DirectReadsCompleted() - directBefore, c.direct);
        if (c.name[0] == 'z')
            EXPECT_GT(reader().RequestsIssued() - queuedBefore, 0u);
        else
            EXPECT_EQ(reader().RequestsIssued() - queuedBefore, c.queued);
    }
}

TEST_F(ContainerReadTest, ARemountedPartIsReadFromItsNewFileEvenWhileItsOpeningIsQueued)
{
    // The reader's slot and part first hold an older container's file.
    ContainerPacker old;
    ASSERT_TRUE(old.AddFile("big.bin", Bytes(100000, 1), ContainerPacker::Compression::Store));
    ASSERT_TRUE(old.Write(Host("old.dat")));
    ASSERT_TRUE(Mount("old.dat"));
    ASSERT_EQ(ReadAll("common/big.bin"), Bytes(100000, 1));
    FileSystem::Get().UnmountAll();

    ContainerPacker fresh;
    const std::string bytes = Bytes(100000, 2);
    ASSERT_TRUE(fresh.AddFile("big.bin", bytes, ContainerPacker::Compression::Store));
    ASSERT_TRUE(fresh.Write(Host("fresh.dat")));
    HoldReader();
    ASSERT_TRUE(Mount("fresh.dat")); // its part is opened only once the reader moves on
    std::thread releaser(
        []
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            g_releaseReader = true;
        });
    EXPECT_TRUE(ReadAll("common/big.bin") == bytes);
    releaser.join();
}

TEST_F(ContainerReadTest, AnAnnouncedLargeStoredEntryStartsLoadingWhenPreheated)
{
    testsupport::ConsoleCapture log(m_home.Path());
    PackSizes();
    ASSERT_TRUE(Mount());
    reader().Flush();
    FileSystem::Get().SetPreheatedPath(("common/" + StoredName(262147)).c_str(), nullptr, nullptr, 0);
    const u32 before = reader().RequestsIssued();
    EXPECT_TRUE(ReadAll("common/" + StoredName(100000)) == m_source[StoredName(100000)]);
    EXPECT_EQ(reader().RequestsIssued() - before, 3u) << "the announced stream's first reads";
    EXPECT_TRUE(ReadAll("common/" + StoredName(262147)) == m_source[StoredName(262147)]);
    EXPECT_FALSE(log.Contains("Serious performance degradation"));
}

TEST_F(ContainerReadTest, ThreadsLoadingAtOnceEachGetTheirEntriesBytes)
{
    PackSizes();
    ASSERT_TRUE(Mount());
    std::vector<std::pair<std::string, const std::string*>> entries;
    for (const auto& [name, source] : m_source)
        entries.emplace_back("common/" + name, &source);
    // Direct and queued reads of both parts from several threads at once,
    // half of them going through the entries backwards.
    std::atomic<int> mismatches{0};
    std::vector<std::thread> loaders;
    for (int t = 0; t < 4; ++t)
    {
        loaders.emplace_back(
            [&, t]
            {
                for (int round = 0; round < 3; ++round)
                {
                    for (size_t i = 0; i < entries.size(); ++i)
                    {
                        const auto& [path, source] = entries[t % 2 ? entries.size() - 1 - i : i];
                        if (ReadAll(path) != *source)
                            ++mismatches;
                    }
                }
            });
    }
    for (std::thread& loader : loaders)
        loader.join();
    EXPECT_EQ(mismatches.load(), 0);
}
