/*
 * Checks ApplyTexturePatch by building patch files in memory and applying them to an eight-byte
 * target. PatchFile encodes the records, the fixture's mounted folder holds the result as a real
 * file, and a FileReader feeds it to the patcher. Each case then compares the returned value, the
 * target bytes and the guard bytes behind them.
 */
#include "resources/texture/TexturePatch.h"
#include "filesystem/stream/FileReader.h"
#include "resources/TextureTestFiles.h"

#include <cctype>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
struct Record
{
    u16 skip;
    u16 count;
    std::string data; // may be shorter than count: a patch cut short
};

// Numbers go out low byte first, so a header of 0xA1B2C3D4 is stored as D4 C3 B2 A1. The count is
// written as given, not taken from the data's length, which lets a case promise more bytes than it
// supplies.
std::string PatchFile(u32 headerValue, const std::vector<Record>& records)
{
    std::string file;
    for (u32 i = 0; i < 4; ++i)
        file += static_cast<char>(headerValue >> (8 * i));
    for (const Record& record : records)
    {
        file += static_cast<char>(record.skip & 0xFF);
        file += static_cast<char>(record.skip >> 8);
        file += static_cast<char>(record.count & 0xFF);
        file += static_cast<char>(record.count >> 8);
        file += record.data;
    }
    return file;
}

struct PatchCase
{
    const char* what;
    std::string file;
    // The patch's header value, or 0 when the file ends before four header bytes.
    u32 expectedValue;
    std::string expectedTarget; // the 8 target bytes afterwards
};

void PrintTo(const PatchCase& patch, std::ostream* out)
{
    *out << patch.what;
}

class TexturePatchTest : public ::testing::TestWithParam<PatchCase>
{
protected:
    texturetest::MountedTextureFolders m_folders;
};
} // namespace

// The target is 8 bytes of '.' inside a larger buffer; the bytes after it
// must survive every patch.
TEST_P(TexturePatchTest, AppliesRecordsWithinTheTarget)
{
    const PatchCase& patch = GetParam();
    ASSERT_TRUE(m_folders.Mounted());
    m_folders.Write("textures/Case.patch", patch.file);
    FileReader reader("Case", "patch", "textures", 0);
    ASSERT_TRUE(reader.IsOpen());

    constexpr u32 kTargetSize = 8;
    // The guard shares the target's allocation, so an overrun shows up as changed text instead of
    // undefined behaviour.
    std::string buffer = std::string(kTargetSize, '.') + "GUARD";
    const u32 value = ApplyTexturePatch(reinterpret_cast<u8*>(buffer.data()), kTargetSize, reader);
    EXPECT_EQ(value, patch.expectedValue);
    EXPECT_EQ(buffer.substr(0, kTargetSize), patch.expectedTarget);
    EXPECT_EQ(buffer.substr(kTargetSize), "GUARD") << "written past the target";
}

// A skip counts from the end of the previous record: {1, 2, "ab"} fills bytes 1 and 2 and leaves
// the cursor at 3, so {2, 1, "c"} lands on byte 5.
INSTANTIATE_TEST_SUITE_P(
    Records, TexturePatchTest,
    ::testing::Values(
        PatchCase{"header only", PatchFile(0xA1B2C3D4, {}), 0xA1B2C3D4, "........"},
        PatchCase{"too short for a header", std::string("\x01\x02", 2), 0, "........"},
        PatchCase{"records are relative", PatchFile(7, {{1, 2, "ab"}, {2, 1, "c"}}), 7, ".ab..c.."},
        PatchCase{"an empty record keeps the cursor", PatchFile(7, {{0, 0, ""}, {0, 2, "xy"}}), 7,
                  "xy......"},
        PatchCase{"a skip past the end writes nothing", PatchFile(7, {{9, 3, "zzz"}}), 7, "........"},
        PatchCase{"data past the end is cut and patching stops",
                  PatchFile(7, {{5, 6, "123456"}, {0, 1, "!"}}), 7, ".....123"},
        PatchCase{"a record header cut short is ignored",
                  PatchFile(7, {{1, 1, "a"}}) + std::string("\x00", 1), 7, ".a......"},
        PatchCase{"data cut short leaves the rest of its record", PatchFile(7, {{2, 4, "pq"}}), 7,
                  "..pq...."}),
    [](const ::testing::TestParamInfo<PatchCase>& param)
    {
        // GoogleTest accepts only letters, digits and underscores here. The cast matters because
        // isalnum is undefined for negative char values.
        std::string name;
        for (const char* c = param.param.what; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });
