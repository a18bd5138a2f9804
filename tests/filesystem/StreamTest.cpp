/*
 * Runs FileWriter and FileReader against real files in a temporary folder. Tests write bytes on
 * the host side and read them through the engine, or the other way round, so both the on-disk
 * format and the reading rules are pinned down. The first two cover the checksum envelope, where a
 * file is verified at opening; the rest cover line splitting, skipping, short reads and a reader
 * with no stream behind it.
 */
#include "filesystem/FileSystem.h"
#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileWriter.h"
#include "support/ConsoleCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{
// A scratch folder whose host path is given in the engine's "//" form.
class StreamTest : public ::testing::Test
{
protected:
    std::string Physical(const std::string& name) const { return "/" + m_home.Path() + "/" + name; }
    std::string Host(const std::string& name) const { return m_home.Path() + "/" + name; }
    void WriteHostFile(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(Host(name), std::ios::binary) << bytes;
    }

    testsupport::TempHome m_home;
};
} // namespace

TEST_F(StreamTest, WholeFileCrcEnvelopeIsWrittenByteForByte)
{
    {
        FileWriter writer(Physical("abc").c_str(), "bin", nullptr, kFileFlagWholeFileCRC);
        ASSERT_TRUE(writer.IsOpen());
        EXPECT_TRUE(writer.Write("abc", 3));
        // Nothing reaches the disk before the writer is destroyed.
        EXPECT_EQ(testsupport::ReadFileBytes(Host("abc.bin")), "");
    }
    // Layout: four magic bytes, the payload length 3 in little-endian order, four checksum bytes,
    // then the payload, 15 bytes in total. The explicit count is needed because the zero bytes
    // would end the string early. The literal is split before "abc" because those letters are hex
    // digits and would be taken into the \x2C escape.
    const std::string expected("FWSF\x03\x00\x00\x00\x8C\x39\x17\x2C"
                               "abc",
                               15);
    EXPECT_EQ(testsupport::ReadFileBytes(Host("abc.bin")), expected);

    FileReader reader(Physical("abc.bin").c_str(), nullptr, nullptr, kFileFlagWholeFileCRC);
    ASSERT_TRUE(reader.IsOpen());
    // The envelope is hidden from the caller: the size is that of the payload, and reading past
    // its three bytes fails.
    EXPECT_EQ(reader.GetSize(), 3u);
    char text[4] = {};
    EXPECT_TRUE(reader.Read(text, 3));
    EXPECT_STREQ(text, "abc");
    EXPECT_FALSE(reader.Read(text, 1));
}

TEST_F(StreamTest, DamagedWholeFileCrcFilesDoNotOpen)
{
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // The damaged payload "abd" keeps the checksum of "abc". The oversized length is 0x7FFFFFFF
    // against three bytes present, so it has to be checked against the file size before it is
    // relied on.
    const Case cases[] = {
        {"one payload byte changed", std::string("FWSF\x03\x00\x00\x00\x8C\x39\x17\x2C"
                                                 "abd",
                                                 15)},
        {"zero length", std::string("FWSF\x00\x00\x00\x00\x00\x00\x00\x00", 12)},
        {"wrong magic", std::string("FWSX\x03\x00\x00\x00\x8C\x39\x17\x2C"
                                    "abc",
                                    15)},
        {"length beyond the file", std::string("FWSF\xFF\xFF\xFF\x7F\x8C\x39\x17\x2C"
                                               "abc",
                                               15)},
        {"truncated header", std::string("FWSF\x03", 5)},
    };
    testsupport::ConsoleCapture log(m_home.Path());
    for (const Case& c : cases)
    {
        // Each round overwrites the same file, so the reader of the previous round is already
        // destroyed by the end of its loop body.
        WriteHostFile("damaged.bin", c.bytes);
        FileReader reader(Physical("damaged.bin").c_str(), nullptr, nullptr, kFileFlagWholeFileCRC);
        EXPECT_FALSE(reader.IsOpen()) << c.what;
    }
    EXPECT_TRUE(log.Contains("Crc check failed for " + Physical("damaged.bin")));
}

TEST_F(StreamTest, ReadLineSplitsOnLineFeedsAndCarriageReturnPairs)
{
    WriteHostFile("lines.txt", "ab\r\ncd\n\nx\ry\n");
    FileReader reader(Physical("lines.txt").c_str(), nullptr, nullptr, 0);
    ASSERT_TRUE(reader.IsOpen());
    char line[16];
    ASSERT_TRUE(reader.ReadLine(line, sizeof(line)));
    EXPECT_STREQ(line, "ab");
    ASSERT_TRUE(reader.ReadLine(line, sizeof(line)));
    EXPECT_STREQ(line, "cd");
    // False is the answer both for an empty line and for the end of the stream, so it does not by
    // itself mean that no lines follow. The empty line is still consumed, as the next call shows.
    EXPECT_FALSE(reader.ReadLine(line, sizeof(line))) << "an empty line";
    // A lone carriage return is text, and the character after it is kept.
    ASSERT_TRUE(reader.ReadLine(line, sizeof(line)));
    EXPECT_STREQ(line, "x\ry");
    EXPECT_FALSE(reader.ReadLine(line, sizeof(line))) << "end of the stream";
}

TEST_F(StreamTest, ReadLineRefusesLinesThatDoNotFit)
{
    WriteHostFile("long.txt", "abcd\nab\n");
    FileReader reader(Physical("long.txt").c_str(), nullptr, nullptr, 0);
    // Room for three characters and the terminator. "abcd" is refused but read through to its line
    // feed, so the next call starts at "ab" and not at a remainder.
    char line[4];
    EXPECT_FALSE(reader.ReadLine(line, sizeof(line)));
    ASSERT_TRUE(reader.ReadLine(line, sizeof(line)));
    EXPECT_STREQ(line, "ab");
}

TEST_F(StreamTest, LocalFilesReadSkipAndReportShortReads)
{
    WriteHostFile("plain.bin", "0123456789");
    FileReader reader(Physical("plain.bin").c_str(), nullptr, nullptr, 0);
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_EQ(reader.GetSize(), 10u);
    EXPECT_NE(reader.GetFileTime(), 0u);
    char bytes[8] = {};
    // A null destination skips: after "0123" the next three bytes are "456", which leaves "789"
    // for the request of five that fails.
    EXPECT_TRUE(reader.Read(nullptr, 4));
    EXPECT_TRUE(reader.Read(bytes, 3));
    EXPECT_EQ(std::string(bytes, 3), "456");
    EXPECT_FALSE(reader.Read(bytes, 5)) << "only three bytes remain";
    EXPECT_FALSE(reader.Read(bytes, 0));

    // A fresh reader, so the skip starts at offset 0. Skipping exactly the ten bytes succeeds; one
    // more does not.
    FileReader skipping(Physical("plain.bin").c_str(), nullptr, nullptr, 0);
    EXPECT_TRUE(skipping.Read(nullptr, 10));
    EXPECT_FALSE(skipping.Read(nullptr, 1)) << "a skip past the end is a short read too";
}

TEST(FileReaderTest, WithoutAStreamEverythingAnswersFalseOrZero)
{
    // Built without a file, so each call has to cope with having no stream. The Open at the end
    // fails as well, because nothing is mounted as "nomount".
    FileReader reader;
    char byte;
    EXPECT_FALSE(reader.Read(&byte, 1));
    EXPECT_EQ(reader.GetSize(), 0u);
    EXPECT_EQ(reader.GetFileTime(), 0u);
    EXPECT_FALSE(reader.ReadLine(&byte, 1));
    EXPECT_EQ(reader.DetachFile(false), nullptr);
    EXPECT_FALSE(reader.Open("nomount/file", "bin", nullptr, 0));
}
