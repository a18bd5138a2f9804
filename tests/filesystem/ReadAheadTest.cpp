/*
 * Exercises reading one container entry ahead of its consumer through a ring of 32 KiB buffers
 * filled by the shared reader thread. The fixture writes a part file with a known byte pattern and
 * starts the reader; tests then pull spans with GetChunk and give them back with Consume, or
 * bypass the buffers with ReadDirect. To observe requests while they are still queued, a test
 * parks the reader thread on a blocking call and releases it through an atomic flag. The reader is
 * a single shared instance, so TearDown releases and stops it after each test.
 */
#include "filesystem/reader/ContainerReadAhead.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "support/ConsoleCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace
{
std::atomic<bool> g_releaseReadAheadReader{false};

// Holds the reader thread until g_releaseReadAheadReader is set, so that requests
// posted meanwhile stay queued.
void BlockReadAheadReader(BaseThread*, u32, CommandBuffer&)
{
    while (!g_releaseReadAheadReader.load())
        std::this_thread::yield();
}

class ReadAheadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_bytes.resize(100000);
        // 32768 is a multiple of 256, so i * 7 alone would give every buffer the same bytes. The i
        // / 251 term shifts the pattern between buffers, so a span from the wrong offset is
        // noticed.
        for (size_t i = 0; i < m_bytes.size(); ++i)
            m_bytes[i] = static_cast<char>(i * 7 + i / 251);
        // Four bytes precede the entry, matching the offset 4 used by MakeReadAhead; a read that
        // ignored the offset would return "HEAD" first. The temporary stream closes at the end of
        // the statement, so the file is complete before anything reads it.
        std::ofstream(m_home.Path() + "/part.dat", std::ios::binary) << "HEAD" << m_bytes;
        m_partPath = "/" + m_home.Path() + "/part.dat";
        ASSERT_TRUE(reader().Start());
    }
    void TearDown() override
    {
        // Release before Stop: a test that ended early may have left the reader thread spinning in
        // BlockReadAheadReader.
        g_releaseReadAheadReader = true;
        reader().Stop();
    }
    static PhysicalFileReader& reader() { return PhysicalFileReader::Get(); }
    void HoldReader()
    {
        // Clear the flag before posting, or the call could see the value left by an earlier
        // release and return at once.
        g_releaseReadAheadReader = false;
        ASSERT_TRUE(reader().PostCall(&BlockReadAheadReader, 0));
    }
    std::unique_ptr<ContainerReadAhead> MakeReadAhead(u32 total)
    {
        return std::make_unique<ContainerReadAhead>(reader(), PhysicalFileReader::kSlotByPath, 0, "entry.bin",
                                                    m_partPath.c_str(), 4, total);
    }

    testsupport::TempHome m_home;
    std::string m_bytes;
    std::string m_partPath;
};
} // namespace

TEST_F(ReadAheadTest, ThreeBuffersInFlightAndTheFourthReadOnlyAfterTheFirstIsConsumed)
{
    HoldReader();
    // Counted after HoldReader, so that the blocking call cannot be mistaken for a read.
    const u32 before = reader().RequestsIssued();
    auto readAhead = MakeReadAhead(100000);
    EXPECT_EQ(reader().RequestsIssued() - before, 3u) << "three 32 KiB reads posted at once";
    g_releaseReadAheadReader = true;

    // Three full buffers cover 98304 of the 100000 bytes, which leaves 1696 for the fourth.
    const u32 expectedSpans[] = {32768, 32768, 32768, 1696};
    std::string received;
    for (u32 i = 0; i < 4; ++i)
    {
        const u8* span = nullptr;
        u32 length = 0;
        ASSERT_TRUE(readAhead->GetChunk(span, length));
        ASSERT_EQ(length, expectedSpans[i]) << "chunk " << i;
        // The first Consume frees a buffer and posts the fourth read. Later ones post nothing,
        // because the whole entry has been requested by then.
        EXPECT_EQ(reader().RequestsIssued() - before, i == 0 ? 3u : 4u) << "chunk " << i;
        received.append(reinterpret_cast<const char*>(span), length);
        readAhead->Consume(length);
    }
    const u8* span = nullptr;
    // Starts nonzero to prove that GetChunk writes the 0. The end of the entry is a true result
    // with length 0, whereas a failed read returns false.
    u32 length = 7;
    ASSERT_TRUE(readAhead->GetChunk(span, length));
    EXPECT_EQ(length, 0u) << "no more data";
    EXPECT_EQ(received, m_bytes);
    EXPECT_EQ(readAhead->GetBytesConsumed(), 100000u);
}

TEST_F(ReadAheadTest, AConsumerWaitingForAQueuedReadIsWokenWhenItIsDone)
{
    HoldReader();
    auto readAhead = MakeReadAhead(40000);
    // The release must come from another thread, since this one is about to sleep inside GetChunk.
    std::thread releaser(
        []
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            g_releaseReadAheadReader = true;
        });
    const u8* span = nullptr;
    u32 length = 0;
    ASSERT_TRUE(readAhead->GetChunk(span, length)); // sleeps until the reader moves on
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(span), length), m_bytes.substr(0, 32768));
    releaser.join();
}

TEST_F(ReadAheadTest, ADirectReadTakesTheNextBytesAndLaterChunksFollowThem)
{
    auto readAhead = std::make_unique<ContainerReadAhead>(reader(), PhysicalFileReader::kSlotByPath, 0,
                                                          "entry.bin", m_partPath.c_str(), 4, 100000,
                                                          ContainerReadAhead::FirstReads::OnFirstUse);
    EXPECT_EQ(readAhead->GetUnrequestedBytes(), 100000u) << "nothing posted before the first use";
    // 50001 is no multiple of the buffer size, so the chunks that follow have to begin at an
    // offset inside what would have been the second buffer.
    std::string head(50001, '\0');
    ASSERT_TRUE(readAhead->ReadDirect(reinterpret_cast<u8*>(head.data()), 50001));
    EXPECT_EQ(head, m_bytes.substr(0, 50001));
    std::string rest;
    const u8* span = nullptr;
    u32 length = 0;
    while (readAhead->GetChunk(span, length) && length != 0)
    {
        rest.append(reinterpret_cast<const char*>(span), length);
        readAhead->Consume(length);
    }
    EXPECT_EQ(rest, m_bytes.substr(50001));
    EXPECT_FALSE(readAhead->ReadDirect(reinterpret_cast<u8*>(head.data()), 1)) << "past the end";
}

TEST_F(ReadAheadTest, AnEmptyEntryPostsNothing)
{
    const u32 before = reader().RequestsIssued();
    auto readAhead = MakeReadAhead(0);
    const u8* span = nullptr;
    u32 length = 1;
    ASSERT_TRUE(readAhead->GetChunk(span, length));
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(reader().RequestsIssued(), before);
}

TEST_F(ReadAheadTest, DestroyingWithReadsInFlightWaitsAndWarnsOnce)
{
    testsupport::ConsoleCapture log(m_home.Path());
    HoldReader();
    auto readAhead = MakeReadAhead(100000);
    // Started before the reset below, because the destructor blocks this thread until the held
    // reader has finished the posted reads.
    std::thread releaser(
        []
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            g_releaseReadAheadReader = true;
        });
    // The number of the newest request, taken while the reads are still queued; IsDone on it
    // afterwards shows that the destructor waited for them.
    const u32 issued = reader().RequestsIssued();
    readAhead.reset();
    // Every read into the freed buffers had finished before they were freed.
    EXPECT_TRUE(reader().IsDone(issued));
    releaser.join();

    int warnings = 0;
    for (const std::string& line : log.Lines())
        warnings += line.find("Incorrect usage of container file reader is causing delay. File: entry.bin") !=
                    std::string::npos;
    // Three reads were outstanding, yet the delay is reported once per destroyed object, not once
    // per read.
    EXPECT_EQ(warnings, 1);
}

TEST_F(ReadAheadTest, ReadsOfAPartThatCannotBeOpenedFailInsteadOfHandingOutStaleBytes)
{
    auto readAhead = std::make_unique<ContainerReadAhead>(reader(), PhysicalFileReader::kSlotByPath, 0,
                                                          "gone.bin", "//nonexistent/part.dat", 0, 1000);
    const u8* span = nullptr;
    u32 length = 0;
    EXPECT_FALSE(readAhead->GetChunk(span, length));
    EXPECT_FALSE(readAhead->GetChunk(span, length)) << "stays failed";

    // A registered slot whose part was never opened answers the same way.
    auto unregistered = std::make_unique<ContainerReadAhead>(reader(), 11, 129, "x", nullptr, 0, 10);
    EXPECT_FALSE(unregistered->GetChunk(span, length));
}

TEST_F(ReadAheadTest, WithoutARunningReaderRequestsAreServedAtOnce)
{
    // With no thread to serve the queue, GetChunk would wait forever if requests were merely
    // posted. TearDown calls Stop again on the reader stopped here.
    reader().Stop();
    auto readAhead = MakeReadAhead(40000);
    const u8* span = nullptr;
    u32 length = 0;
    ASSERT_TRUE(readAhead->GetChunk(span, length));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(span), length), m_bytes.substr(0, 32768));
}
