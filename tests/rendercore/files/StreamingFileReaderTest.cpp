/*
 * Runs StreamingFileReader on real files in a temporary home, with a BaseThread registered as the
 * service thread that opens and refills the readers. A typical test writes a pattern file, creates
 * a reader, flushes the service so that the posted open has run, then reads on its own thread and
 * compares each byte with the pattern at its offset. Captured log text tells a clean end of stream
 * from a refused or misused reader. Readers are created with new and never deleted here: Close is
 * the last call on each, and the pointer is not used after it.
 */
#include "rendercore/files/StreamingFileReader.h"

#include "core/thread/BaseThread.h"
#include "filesystem/FileSystem.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Every byte of a test file depends on its offset, so a byte delivered from
// the wrong place (or left over in the ring) never matches by chance.
u8 StreamPatternByte(u64 offset)
{
    // The product wraps at 32 bits and uses only the low half of the offset; the next line mixes
    // in the high half. Offset 0 gives 0x00. Offset 1 gives 0x9E3779B1, whose shifted bytes 0x9E
    // and 0xBB combine to 0x25.
    const u32 mixed = static_cast<u32>(offset) * 0x9E3779B1u;
    return static_cast<u8>((mixed >> 24) ^ (mixed >> 13) ^ static_cast<u32>(offset >> 32));
}

std::string StreamPattern(u64 offset, u64 size)
{
    // The offset is a position in the file, so StreamPattern(300, 10) is what a read of 10 bytes
    // must deliver after 300 have been consumed.
    std::string bytes(size, '\0');
    for (u64 i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(StreamPatternByte(offset + i));
    return bytes;
}

void PumpOnService(BaseThread*, u32, CommandBuffer&)
{
    StreamingFileReader::PumpAllIfOnServiceThread();
}

// A data folder mounted as "sounds" and a real worker registered as the
// readers' service thread; both are taken down again afterwards.
class StreamingFileReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(Host("data/sounds"));
        ASSERT_TRUE(FileSystem::Get().MountDirectory("sounds", ("/" + Host("data/sounds")).c_str()));
        // The worker has to run before it is registered, because readers post their open to the
        // registered thread.
        ASSERT_TRUE(m_service.Start());
        StreamingFileReader::SetServiceThread(&m_service);
    }
    void TearDown() override
    {
        // Unregistered first, so that no reader uses the worker once it has stopped. The mounts go
        // last, when no service call can still be opening a file through them.
        StreamingFileReader::ClearServiceThread(&m_service);
        m_service.Stop();
        FileSystem::Get().UnmountAll();
    }

    std::string Host(const std::string& name) const { return m_home.Path() + "/" + name; }
    // Writes `size` pattern bytes as data/sounds/<name>.
    void WritePatternFile(const std::string& name, u64 size) const
    {
        std::ofstream file(Host("data/sounds/" + name), std::ios::binary);
        // Writing in 1 MiB blocks keeps the 64 MiB file from being built in memory at once. The
        // last block is cut to what is left, and size 0 skips the loop and leaves an empty file.
        constexpr u64 kBlock = 1 << 20;
        for (u64 offset = 0; offset < size; offset += kBlock)
        {
            const std::string block = StreamPattern(offset, std::min(kBlock, size - offset));
            file.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
        ASSERT_TRUE(file.good());
    }
    // A reader of sounds/<name>.ogg whose open has run.
    StreamingFileReader* OpenStream(const char* name, u32 size, bool loop)
    {
        auto* reader = new StreamingFileReader(size, name, "ogg", "sounds", loop);
        // The constructor only posts the open, so the flush is what makes the state below final.
        m_service.Flush();
        // IsOpened says that the attempt is over, even if it failed; IsOpen says whether there is
        // a stream to read. Tests that need the second check it themselves.
        EXPECT_TRUE(reader->IsOpened());
        return reader;
    }
    // Reads in `chunk`-byte steps until a read delivers nothing.
    static std::string ReadToEnd(StreamingFileReader& reader, u32 chunk)
    {
        std::string all;
        std::vector<char> buffer(chunk);
        // A zero read ends a stream but only a pass of a looping one. With 1000 bytes and a chunk
        // of 300 the reads give 300, 300, 300, 100 and 0, and the next call starts on the
        // following pass.
        while (u32 got = reader.Read(buffer.data(), chunk))
            all.append(buffer.data(), got);
        return all;
    }

    // Members are destroyed in reverse order, so the worker goes before the log capture and the
    // folder it may use.
    testsupport::TempHome m_home;
    LogCapture m_log;
    BaseThread m_service{"StreamService", 65'536, true, kWaitInfinite, 0};
};
} // namespace

TEST_F(StreamingFileReaderTest, FileSmallerThanTheRingArrivesWholeAndReadsStopAtItsEnd)
{
    WritePatternFile("short.ogg", 1000);
    StreamingFileReader* reader = OpenStream("short", 4096, false);
    ASSERT_TRUE(reader->IsOpen());

    char buffer[4096];
    // A read of zero bytes returns 0 without being the end: the count below is still the full
    // 1000.
    EXPECT_EQ(reader->Read(buffer, 0), 0u);
    EXPECT_EQ(reader->GetRemaining(), 1000u);
    // Asks for 4096 and gets 1000, so a short count here marks the end of the file and not an
    // error.
    ASSERT_EQ(reader->Read(buffer, sizeof(buffer)), 1000u);
    EXPECT_EQ(std::string(buffer, 1000), StreamPattern(0, 1000));
    // Not looping: the count stays at 0 and nothing more comes.
    EXPECT_EQ(reader->Read(buffer, sizeof(buffer)), 0u);
    EXPECT_EQ(reader->GetRemaining(), 0u);
    reader->Close();
    // Lets the service finish its part of the close before the log is searched.
    m_service.Flush();
    EXPECT_FALSE(m_log.Contains("Incorrect use")) << m_log.All();
}

TEST_F(StreamingFileReaderTest, LoopingReaderDeliversTheFileAgainWithTheCountRestartingAtItsSize)
{
    WritePatternFile("loop.ogg", 1000);
    StreamingFileReader* reader = OpenStream("loop", 4096, true);
    // Five passes wrap the 4,352-byte ring; reads never cross a pass.
    for (int pass = 0; pass < 5; ++pass)
    {
        // From the second pass on, this shows that the zero read which ended the previous pass has
        // set the count back to the file size.
        ASSERT_EQ(reader->GetRemaining(), 1000u) << "pass " << pass;
        EXPECT_EQ(ReadToEnd(*reader, 300), StreamPattern(0, 1000)) << "pass " << pass;
    }
    reader->Close();
}

TEST_F(StreamingFileReaderTest, StartNextPassSkipsWhatIsLeftOfAPassAndNeverAWholeOne)
{
    WritePatternFile("loop.ogg", 1000);
    StreamingFileReader* reader = OpenStream("loop", 4096, true);
    char buffer[1000];
    // Part of a pass read: the rest is skipped.
    ASSERT_EQ(reader->Read(buffer, 300), 300u);
    // 700 bytes of the pass are still unread here. The return value is the size of the new pass,
    // not the number of bytes skipped.
    EXPECT_EQ(reader->StartNextPass(), 1000u);
    ASSERT_EQ(reader->Read(buffer, 1000), 1000u);
    EXPECT_EQ(std::string(buffer, 1000), StreamPattern(0, 1000));
    // A whole pass read: the next one starts at once.
    EXPECT_EQ(reader->StartNextPass(), 1000u);
    ASSERT_EQ(reader->Read(buffer, 10), 10u);
    EXPECT_EQ(std::string(buffer, 10), StreamPattern(0, 10));
    reader->Close();

    StreamingFileReader* once = OpenStream("loop", 4096, false);
    // Without looping there is no next pass, so the call returns 0 and the stream is over,
    // although nothing had been read from it.
    EXPECT_EQ(once->StartNextPass(), 0u);
    EXPECT_EQ(once->Read(buffer, 10), 0u);
    once->Close();
    m_service.Flush();
    EXPECT_FALSE(m_log.Contains("Incorrect use")) << m_log.All();
}

TEST_F(StreamingFileReaderTest, ALoopingFileSmallerThanTheRingHoldsItsNextPassFromTheOpen)
{
    WritePatternFile("short.ogg", 1000);
    StreamingFileReader* reader = OpenStream("short", 4096, true);
    // From here the service runs nothing until the passes are read: they
    // come from the ring the open filled.
    static std::atomic<bool> s_held{false};
    // Set before the call is posted; otherwise the worker could see false and return at once. The
    // flag is static because a lambda without captures can still reach it.
    s_held.store(true);
    ASSERT_TRUE(m_service.PostCall(
        [](BaseThread*, u32, CommandBuffer&)
        {
            // The deadline frees the worker even when a failed assertion leaves the test before
            // the flag is cleared.
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            while (s_held.load() && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        },
        0));
    // Three passes take 3000 bytes, which fit in the 4096-byte ring, so no refill is needed while
    // the worker is held.
    for (int pass = 0; pass < 3; ++pass)
    {
        ASSERT_EQ(reader->GetRemaining(), 1000u) << "pass " << pass;
        EXPECT_EQ(ReadToEnd(*reader, 300), StreamPattern(0, 1000)) << "pass " << pass;
    }
    // Released before the flush, which would otherwise wait behind the held call until its
    // deadline.
    s_held.store(false);
    reader->Close();
    m_service.Flush();
    EXPECT_FALSE(m_log.Contains("Incorrect use")) << m_log.All();
}

TEST_F(StreamingFileReaderTest, NullBufferSkipsBytesAndTheStreamKeepsRefilling)
{
    constexpr u32 kSize = 50'000;
    WritePatternFile("skip.ogg", kSize);
    StreamingFileReader* reader = OpenStream("skip", 4096, false);
    u64 offset = 0;
    char buffer[700];
    while (offset < kSize)
    {
        // Adds what was really skipped, since the last skip is short. With full reads, 13 rounds
        // of 3000 + 700 reach 48,100; then the skip returns 1900 and the read 0.
        offset += reader->Read(nullptr, 3000);
        const u32 got = reader->Read(buffer, sizeof(buffer));
        ASSERT_EQ(std::string(buffer, got), StreamPattern(offset, got)) << "at " << offset;
        offset += got;
        // Stops the loop if the stream ends early, so that the size check below fails instead of
        // the test spinning for good.
        if (got == 0)
            break;
    }
    EXPECT_EQ(offset, kSize);
    EXPECT_EQ(reader->GetRemaining(), 0u);
    reader->Close();
}

TEST_F(StreamingFileReaderTest, FilesThatCannotBeStreamedGiveAClosedReader)
{
    WritePatternFile("empty.ogg", 0);
    // Beside the mount's folder: reachable only by leaving the mount.
    std::ofstream(Host("data/outside.ogg"), std::ios::binary) << "secret";
    // Passed with a null directory, so the name alone has to carry the whole path and no mount is
    // involved.
    const std::string physical = "/" + Host("data/outside");
    struct Case
    {
        const char* what;
        const char* name;
        const char* directory;
    };
    for (const Case& c :
         {Case{"missing", "nothing-here", "sounds"}, Case{"empty", "empty", "sounds"},
          Case{"unknown mount", "empty", "voices"}, Case{"leaves its mount", "../outside", "sounds"},
          Case{"physical path", physical.c_str(), nullptr}})
    {
        // Cleared for each case, because the count below must cover this reader alone.
        m_log.Clear();
        auto* reader = new StreamingFileReader(4096, c.name, "ogg", c.directory, false);
        m_service.Flush();
        EXPECT_TRUE(reader->IsOpened()) << c.what;
        EXPECT_FALSE(reader->IsOpen()) << c.what;
        char buffer[16];
        EXPECT_EQ(reader->Read(buffer, sizeof(buffer)), 0u) << c.what;
        EXPECT_EQ(reader->GetRemaining(), 0u) << c.what;
        // Two messages: one from Read and one from GetRemaining. IsOpen and IsOpened ask about the
        // state without logging.
        EXPECT_EQ(m_log.Count("Incorrect use of StreamingFileReader - trying to read from a closed file"), 2)
            << c.what << "\n"
            << m_log.All();
        reader->Close();
    }
}

TEST_F(StreamingFileReaderTest, NamesThatDoNotFitTheirFieldsAreRefusedRatherThanCut)
{
    // Its first 259 characters name a real file, which a cut copy would open.
    // (The mount's name is longer than its folder's, so that the file's host
    // path fits as well.)
    const std::string mount = "mount-named-longer-than-its-host-folder";
    std::filesystem::create_directories(Host("x/deep"));
    ASSERT_LT(Host("x").size(), mount.size());
    ASSERT_TRUE(FileSystem::Get().MountDirectory(mount.c_str(), ("/" + Host("x")).c_str()));
    const std::string folder = mount + "/deep/";
    // Pads the name to kMaxPathLength - 1 characters, the longest that leaves room for the
    // terminator.
    const std::string fitting = folder + std::string(kMaxPathLength - 1 - folder.size(), 'f');
    // The mount name maps to folder x, so the file is created there under the part of the name
    // that follows the mount and deep.
    std::ofstream(Host("x/deep/" + fitting.substr(folder.size())), std::ios::binary) << StreamPattern(0, 100);
    const std::string tooLong = fitting + "-and-more";
    // As long as the whole field, so with its terminator it is one character too many.
    const std::string longPart(kMaxPathLength, 'x');
    struct Case
    {
        const char* what;
        const char* name;
        const char* extension;
        const char* directory;
    };
    for (const Case& c : {Case{"name", tooLong.c_str(), nullptr, nullptr},
                          Case{"extension", "short", longPart.c_str(), "sounds"},
                          Case{"directory", "short", "ogg", longPart.c_str()}})
    {
        m_log.Clear();
        auto* reader = new StreamingFileReader(4096, c.name, c.extension, c.directory, false);
        // Refused at once, before anything is posted.
        EXPECT_TRUE(reader->IsOpened()) << c.what;
        EXPECT_FALSE(reader->IsOpen()) << c.what;
        EXPECT_TRUE(m_log.Contains("StreamingFileReader - name longer than 259 characters")) << c.what;
        // A refused reader still accepts calls: the read delivers nothing and Close is still due.
        EXPECT_EQ(reader->Read(nullptr, 16), 0u) << c.what;
        reader->Close();
    }
    // The fitting name itself streams.
    auto* reader = new StreamingFileReader(4096, fitting.c_str(), nullptr, nullptr, false);
    m_service.Flush();
    // Proves that the limit itself is usable, so the refusals above come from the extra length and
    // not from the mount or the folder.
    EXPECT_EQ(ReadToEnd(*reader, 64), StreamPattern(0, 100));
    reader->Close();
}

TEST_F(StreamingFileReaderTest, ShortFileReadEndsTheStreamAfterTheBytesThatArrived)
{
    // Looping must make no difference: a file that came up short ends the stream for good instead
    // of starting another pass.
    for (const bool loop : {false, true})
    {
        m_log.Clear();
        // Written again in each round, because the previous round left the file at 10,000 bytes.
        WritePatternFile("shrinking.ogg", 200'000);
        StreamingFileReader* reader = OpenStream("shrinking", 4096, loop);
        ASSERT_TRUE(reader->IsOpen());
        // The file shrinks under the open stream: its size no longer holds.
        std::filesystem::resize_file(Host("data/sounds/shrinking.ogg"), 10'000);

        const std::string all = ReadToEnd(*reader, 1000);
        // The ring was filled by the open, before the file shrank, so at least 4096 bytes arrive.
        // Nothing past 10,000 exists any more, and where between the two the stream ends depends
        // on how the refills fall.
        EXPECT_GE(all.size(), 4096u) << "loop " << loop;
        EXPECT_LE(all.size(), 10'000u) << "loop " << loop;
        EXPECT_EQ(all, StreamPattern(0, all.size())) << "loop " << loop;
        EXPECT_EQ(reader->GetRemaining(), 0u) << "loop " << loop;
        EXPECT_EQ(reader->Read(nullptr, 1000), 0u) << "loop " << loop;
        EXPECT_TRUE(m_log.Contains("StreamingFileReader - shrinking ended early")) << m_log.All();
        reader->Close();
    }
}

TEST_F(StreamingFileReaderTest, ConsumerRacingTheProducerGetsEveryByteOf64MiBInOrder)
{
    constexpr u64 kSize = u64{64} << 20;
    WritePatternFile("long.ogg", kSize);
    auto* reader = new StreamingFileReader(256 * 1024, "long", "ogg", "sounds", false);

    std::atomic<bool> done{false};
    // This and the next variable are not atomic: only the consumer writes them, and the test reads
    // them after the join.
    u64 delivered = 0;
    // All bits set stands for no mismatch, a value no offset in this file can reach.
    u64 firstMismatch = ~u64{0};
    std::thread consumer(
        [&]
        {
            // No flush is used here, so the consumer polls until the open is over; reading earlier
            // would not test the stream.
            while (!reader->IsOpened())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::vector<char> buffer(300'000);
            u32 random = 12345;
            for (;;)
            {
                // A fixed seed makes the sequence of sizes and skips the same in each run; only
                // the thread timing varies.
                random = random * 214013u + 2531011u;
                // Gives 1 to 300,000 bytes, so some requests are larger than the 262,144-byte ring
                // and can only be met across refills.
                const u32 want = 1 + (random >> 8) % static_cast<u32>(buffer.size());
                const bool skip = (random >> 4) % 8 == 0;
                const u32 got = reader->Read(skip ? nullptr : buffer.data(), want);
                if (got == 0)
                    break;
                // Comparing stops at the first mismatch but reading goes on, so the total is still
                // checked and the first bad offset is kept.
                if (!skip && firstMismatch == ~u64{0})
                {
                    for (u32 i = 0; i < got; ++i)
                        if (static_cast<u8>(buffer[i]) != StreamPatternByte(delivered + i))
                        {
                            firstMismatch = delivered + i;
                            break;
                        }
                }
                delivered += got;
            }
            // Ends the pumping loop below, which would otherwise keep posting and never reach the
            // join.
            done.store(true);
        });
    // Routine pumping from the service thread's other work runs between the
    // reader's own refills.
    while (!done.load())
    {
        m_service.PostCall(&PumpOnService, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    consumer.join();

    EXPECT_EQ(delivered, kSize);
    EXPECT_EQ(firstMismatch, ~u64{0});
    EXPECT_EQ(reader->GetRemaining(), 0u);
    reader->Close();
    m_service.Flush();
    EXPECT_FALSE(m_log.Contains("closed file")) << m_log.All();
}

TEST_F(StreamingFileReaderTest, StreamsStillOpenWhenTheServiceStopsEndAfterTheirBufferedBytes)
{
    WritePatternFile("cut.ogg", 100'000);
    StreamingFileReader* reader = OpenStream("cut", 4096, true);
    char buffer[500];
    ASSERT_EQ(reader->Read(buffer, sizeof(buffer)), sizeof(buffer));
    // Done while the stream is open and only 500 bytes have been read; TearDown makes the same
    // call again later.
    StreamingFileReader::ClearServiceThread(&m_service);
    EXPECT_EQ(StreamingFileReader::GetServiceThread(), nullptr);

    // What the ring held arrives; then the stream ends instead of waiting.
    const std::string rest = ReadToEnd(*reader, 700);
    // The ring held at least 4096 bytes and 500 are gone, so 3596 or more must still come. The
    // upper bound shows that the stream stopped far short of the 100,000-byte file, even though it
    // loops.
    EXPECT_GE(rest.size(), 4096u - sizeof(buffer));
    EXPECT_LT(rest.size(), 8192u);
    EXPECT_EQ(rest, StreamPattern(sizeof(buffer), rest.size()));
    EXPECT_EQ(reader->GetRemaining(), 0u);
    reader->Close();

    // Without a service thread nothing opens.
    m_log.Clear();
    // No flush follows, because with no thread to post to the constructor itself settles the
    // result.
    auto* late = new StreamingFileReader(4096, "cut", "ogg", "sounds", false);
    EXPECT_TRUE(late->IsOpened());
    EXPECT_FALSE(late->IsOpen());
    EXPECT_TRUE(m_log.Contains("no service thread")) << m_log.All();
    late->Close();
}

TEST_F(StreamingFileReaderTest, OnlyTheServiceThreadPumps)
{
    WritePatternFile("pumped.ogg", 20'000);
    StreamingFileReader* reader = OpenStream("pumped", 4096, false);
    // The next check wants an empty log, so lines left from the open must not count.
    m_log.Clear();
    // The open readers belong to the service thread: elsewhere the quiet form
    // does nothing and the plain one refuses.
    StreamingFileReader::PumpAllIfOnServiceThread();
    EXPECT_TRUE(m_log.Lines().empty()) << m_log.All();
    StreamingFileReader::PumpAll(true);
    EXPECT_TRUE(m_log.Contains("StreamingFileReader::PumpAll - not on the service thread"));
    // The whole file still arrives in order, so the two calls from the wrong thread did not
    // disturb the stream.
    EXPECT_EQ(ReadToEnd(*reader, 1500), StreamPattern(0, 20'000));
    reader->Close();
}
