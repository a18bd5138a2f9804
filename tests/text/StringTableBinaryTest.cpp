#include "TextTestSupport.h"

#include "filesystem/stream/FileReader.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"
#include "text/FormTags.h"
#include "text/LocalizedStringTable.h"
#include "text/StringTableBinary.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

using namespace std::string_literals;
using texttest::BinaryTable;
using texttest::Le16;
using texttest::Le32;
using texttest::RawText;
using texttest::Wide;

namespace
{
std::unique_ptr<LocalizedStringTable> Read(const std::string& bytes, bool wholeStream)
{
    return std::unique_ptr<LocalizedStringTable>(ReadStringTableBinaryFromMemory(
        reinterpret_cast<const u8*>(bytes.data()), static_cast<u32>(bytes.size()), wholeStream));
}

bool Refill(LocalizedStringTable& table, const std::string& bytes, bool wholeStream)
{
    return RefillFromBinaryMemory(table, reinterpret_cast<const u8*>(bytes.data()),
                                  static_cast<u32>(bytes.size()), wholeStream);
}
} // namespace

TEST(StringTableBinary, ReadsBothFormsWithEmptyKeysAndTexts)
{
    const BinaryTable source = BinaryTable()
                                   .Entry("Menu/Title", u"Hello")
                                   .Entry("", u"empty key")
                                   .Entry("Blank", u"")
                                   .Entry("Menu/Title", u"second")
                                   .Entry("Wide", u"\u0141\u00F3d\u017A \U0001F600");
    for (bool wholeStream : {false, true})
    {
        auto table = Read(wholeStream ? source.WholeStream() : source.SizePrefixed(), wholeStream);
        ASSERT_NE(table, nullptr) << wholeStream;
        EXPECT_EQ(table->GetCount(), 4) << "a repeated key keeps its first text";
        EXPECT_EQ(RawText(*table, "Menu/Title"), u"Hello");
        EXPECT_EQ(RawText(*table, ""), u"empty key");
        EXPECT_EQ(RawText(*table, "Blank"), u"") << "an empty text is found, not missing";
        EXPECT_EQ(RawText(*table, "Wide"), u"\u0141\u00F3d\u017A \U0001F600");
        EXPECT_EQ(table->GetMap().GetBucketCount(), 100u);
    }
    // Bytes after the last entry, and after the payload, are not read.
    auto table = Read(BinaryTable().Entry("a", u"1").Raw("junk").SizePrefixed() + "trailing", false);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(RawText(*table, "a"), u"1");
}

TEST(StringTableBinary, RefusesCountsAndLengthsBeyondTheBytesPresent)
{
    const std::string good = BinaryTable().Entry("key", u"text").Payload();
    struct Case
    {
        const char* what;
        std::string stream;
        bool wholeStream;
    };
    const Case cases[] = {
        {"empty stream", "", false},
        {"empty whole stream", "", true},
        {"three bytes", "\x01\x02\x03", true},
        {"payload size beyond the stream", Le32(static_cast<u32>(good.size()) + 1) + good, false},
        {"huge payload size", Le32(0xFFFFFFFFu) + good, false},
        {"payload without a count", Le32(3) + good.substr(0, 3), false},
        {"whole stream without a count", "1234" + good.substr(0, 3), true},
        {"count beyond the entries", BinaryTable().Entry("a", u"1").Count(2).WholeStream(), true},
        {"lying huge count", BinaryTable().Entry("a", u"1").Count(0xFFFFFFFFu).SizePrefixed(), false},
        {"key length past the end", "1234" + Le32(1) + Le16(50) + "abc", true},
        {"text length past the end", "1234" + Le32(1) + Le16(1) + "a" + Le16(3) + "x\0y\0"s, true},
        {"text length field cut", "1234" + Le32(1) + Le16(1) + "a" + "\x01", true},
        {"payload size cuts the last entry", Le32(static_cast<u32>(good.size()) - 1) + good, false},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        EXPECT_EQ(Read(c.stream, c.wholeStream), nullptr) << c.what;
        EXPECT_TRUE(log.Contains("Error loading language file.")) << c.what;
        EXPECT_FALSE(log.Contains("Loading localization from binary DONE")) << c.what;
    }
}

TEST(StringTableBinary, RefillReplacesTextsAndDropsTheirVariants)
{
    auto table = Read(BinaryTable().Entry("a", u"{ms|he}{fs|she}").Entry("b", u"keep").WholeStream(), true);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(Wide(table->GetVariant("a", kFormFeminine, kFormNone)), u"she");

    ASSERT_TRUE(Refill(*table, BinaryTable().Entry("a", u"{fs|her}").Entry("c", u"new").WholeStream(), true));
    EXPECT_EQ(Wide(table->GetVariant("a", kFormFeminine, kFormNone)), u"her") << "the cached variant went";
    EXPECT_EQ(RawText(*table, "b"), u"keep");
    EXPECT_EQ(RawText(*table, "c"), u"new");
    EXPECT_EQ(table->GetCount(), 3);

    // A refused file changes nothing, not even the entries before its fault.
    LogCapture log;
    const std::string broken = BinaryTable().Entry("b", u"changed").Entry("d", u"x").Count(3).WholeStream();
    EXPECT_FALSE(Refill(*table, broken, true));
    EXPECT_TRUE(log.Contains("Error loading language file."));
    EXPECT_EQ(RawText(*table, "b"), u"keep");
    EXPECT_EQ(table->Find("d"), -1);
    EXPECT_EQ(table->GetCount(), 3);
}

TEST(StringTableBinary, ReadsThroughAFileReaderInBothModes)
{
    testsupport::TempHome home;
    const BinaryTable source = BinaryTable().Entry("x", u"1").Entry("y", u"2");
    const std::string path = home.Path() + "/table.bin";
    const std::string logical = "/" + path;
    for (bool wholeStream : {false, true})
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            << (wholeStream ? source.WholeStream() : source.SizePrefixed() + "tail");
        FileReader reader(logical.c_str(), nullptr, nullptr, 0);
        ASSERT_TRUE(reader.IsOpen());
        std::unique_ptr<LocalizedStringTable> table(ReadStringTableBinary(reader, wholeStream));
        ASSERT_NE(table, nullptr) << wholeStream;
        EXPECT_EQ(RawText(*table, "y"), u"2");

        FileReader refill(logical.c_str(), nullptr, nullptr, 0);
        LocalizedStringTable target;
        target.SetString("x", u"old");
        EXPECT_TRUE(RefillFromBinary(target, refill, wholeStream));
        EXPECT_EQ(RawText(target, "x"), u"1");
    }

    // A size field that promises more than the file holds is refused after
    // reading what is there, without taking memory for the promise.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << Le32(0x7FFFFFF0u) + source.Payload();
    FileReader reader(logical.c_str(), nullptr, nullptr, 0);
    LogCapture log;
    EXPECT_EQ(ReadStringTableBinary(reader, false), nullptr);
    EXPECT_TRUE(log.Contains("Error loading language file."));
}
