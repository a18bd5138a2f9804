#include "core/console/ConsoleFrameReader.h"
#include "ConsoleTestClient.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using consoletest::Frame;

namespace
{
struct Parsed
{
    std::vector<std::pair<u8, std::string>> messages;
    bool malformed = false;
};

// Feeds `stream` to a reader `chunk` bytes at a time (never more than wanted),
// as a socket delivering partial reads would.
Parsed Parse(const std::string& stream, u32 maxLength, size_t chunk)
{
    ConsoleFrameReader reader(maxLength);
    Parsed parsed;
    size_t offset = 0;
    while (offset < stream.size())
    {
        const size_t count = std::min<size_t>({chunk, reader.BytesWanted(), stream.size() - offset});
        std::memcpy(reader.WritePosition(), stream.data() + offset, count);
        offset += count;
        const ConsoleFrameReader::Status status = reader.Commit(static_cast<u32>(count));
        if (status == ConsoleFrameReader::Status::Malformed)
        {
            parsed.malformed = true;
            break;
        }
        if (status == ConsoleFrameReader::Status::Complete)
        {
            parsed.messages.emplace_back(
                reader.Type(),
                std::string(reinterpret_cast<const char*>(reader.Body()), reader.BodyLength()));
            reader.Reset();
        }
    }
    return parsed;
}
} // namespace

TEST(ConsoleFrameReader, ReassemblesMessagesFromAnySplit)
{
    const std::string stream = Frame(1, std::string("status\0", 7)) + Frame(21, "") +
                               Frame(15, std::string(300, 'x')) + Frame(2, "");
    for (size_t chunk : {1u, 2u, 3u, 7u, 1'000u})
    {
        const Parsed parsed = Parse(stream, 2'000, chunk);
        EXPECT_FALSE(parsed.malformed) << chunk;
        ASSERT_EQ(parsed.messages.size(), 4u) << chunk;
        EXPECT_EQ(parsed.messages[0], std::make_pair(u8{1}, std::string("status\0", 7)));
        EXPECT_EQ(parsed.messages[1], std::make_pair(u8{21}, std::string()));
        EXPECT_EQ(parsed.messages[2].second, std::string(300, 'x'));
        EXPECT_EQ(parsed.messages[3].first, 2);
    }
}

TEST(ConsoleFrameReader, RejectsLengthsOutsideTheHeaderAndTheLimit)
{
    struct Case
    {
        const char* name;
        std::string stream;
        bool malformed;
    };
    const Case cases[] = {
        {"length 0", std::string("\x00\x00\x01", 3), true},
        {"length 2", std::string("\x02\x00\x01", 3), true},
        {"length 3 (header only)", std::string("\x03\x00\x10", 3), false},
        {"exactly the limit", Frame(15, std::string(97, 'a')), false},
        {"one above the limit", Frame(15, std::string(98, 'a')), true},
        {"largest length field", std::string("\xFF\xFF\x0F", 3) + std::string(16, 'z'), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.stream, 100, 5).malformed, c.malformed) << c.name;
}

TEST(ConsoleFrameReader, StaysMalformedUntilResetAndRefusesOvercommit)
{
    ConsoleFrameReader reader(100);
    ASSERT_TRUE(reader.IsValid());
    EXPECT_EQ(reader.BytesWanted(), 2u);
    EXPECT_EQ(reader.Commit(3), ConsoleFrameReader::Status::Malformed);
    EXPECT_EQ(reader.BytesWanted(), 0u);
    EXPECT_EQ(reader.Commit(0), ConsoleFrameReader::Status::Malformed);
    reader.Reset();
    EXPECT_EQ(reader.BytesWanted(), 2u);

    // A limit outside 3..65,535 is brought into that range.
    EXPECT_EQ(ConsoleFrameReader(0).MaxLength(), 3u);
    EXPECT_EQ(ConsoleFrameReader(1'000'000).MaxLength(), 65'535u);
    EXPECT_EQ(
        Parse(std::string("\xFF\xFF\x0F", 3) + std::string(65'532, 'q'), 1'000'000, 4'096).messages.size(),
        1u);
}
