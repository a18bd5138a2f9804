/*
 * Drives the data build with small in-memory sources and with one folder of mods written to a
 * temporary home. A converter fills a byte image and an error text. On success the image goes to
 * the matching reader, so a test fails when writer and reader disagree on the layout. On refusal
 * the test looks for the source's name in the error, because that is how the author of a mod finds
 * the bad file.
 */
#include "DataBuild.h"
#include "ModSourceConversion.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemFileCrc.h"
#include "reflection/RTTIAddress.h"
#include "reflection/RTTIClass.h"
#include "reflection/SolidStream.h"
#include "support/TempHome.h"
#include "text/LocalizedStringTable.h"
#include "text/StringTableBinary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// The mods' own source kinds as the data build converts them, read back by
// the readers the game uses, and the build's refusals.
namespace modsdatabuildtest
{
// The slot is read first and its text may be null, which comes back as an empty string. A key
// without text and a key with empty text therefore look the same to the caller.
std::u16string TextOf(LocalizedStringTable& table, const char* key)
{
    const unichar* text = *table.GetTextSlot(key);
    return text != nullptr ? std::u16string(reinterpret_cast<const char16_t*>(text)) : std::u16string();
}

constexpr const char* kLampOil = R"(<DravonItemElementConfig>
    <Properties ClassName="DravonItemElementConfig">
        <Prop Name="Name" Value="LampOil" />
        <Prop Name="Value" Value="0.4" />
        <Prop Name="Tags"><Entry Value="Fuel" /></Prop>
    </Properties>
</DravonItemElementConfig>
)";

// Opening a stream creates no folders, so the parents are made first. Binary mode keeps "\n" as
// one byte on each platform. The temporary stream closes at the end of its statement, so the file
// is complete before BuildMods reads it.
void WriteHostFile(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}
} // namespace modsdatabuildtest

using namespace modsdatabuildtest;

// Five source lines go in and two entries come out. The source literal is split before "cke"
// because a hex escape takes as many hex digits as follow, and the "c" would join the \xBC.
TEST(ModsDataBuild, AddOnStringsBecomeAWholeStreamStringTableTheStringManagerMerges)
{
    // CR LF, a blank line, a line without a bar and one without a key are
    // left out; values keep further bars and become UTF-16.
    const std::string source = "Mods/A|Alpha\r\n\nno bar here\n|keyless\nMods/B|Br\xC3\xBC"
                               "cke | bridge\n";
    std::vector<u8> image;
    std::string error;
    ASSERT_TRUE(databuild::ConvertAddOnStrings(source, "English_Sample.lang.txt", image, error)) << error;
    std::unique_ptr<LocalizedStringTable> table(
        ReadStringTableBinaryFromMemory(image.data(), static_cast<u32>(image.size()), true));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetCount(), 2);
    EXPECT_EQ(TextOf(*table, "Mods/A"), u"Alpha");
    EXPECT_EQ(TextOf(*table, "Mods/B"), u"Br\u00FCcke | bridge");
    EXPECT_EQ(databuild::AddOnStringsFileName("English_Sample.lang.txt"), "English_Sample.lang");

    EXPECT_FALSE(databuild::ConvertAddOnStrings("K|one\nL|two\nK|three\n", "Twice.lang.txt", image, error));
    EXPECT_NE(error.find("Twice.lang.txt:3:"), std::string::npos) << error;
}

// The image is a four byte little-endian size, a four byte checksum, then the item's properties.
// The size counts the properties without the eight header bytes: an image of 108 bytes would store
// 100.
TEST(ModsDataBuild, AnItemSourceBecomesAnExtraItemFileWithItsSizeAndChecksum)
{
    std::vector<u8> image;
    std::string error;
    ASSERT_TRUE(databuild::ConvertModItemSource(kLampOil, "LampOil.item.xml", image, error)) << error;
    // Stops here on a short image, since the next lines read the eight header bytes straight from
    // the buffer.
    ASSERT_GT(image.size(), 8u);
    const u32 size = LoadLE32(image.data());
    ASSERT_EQ(size, image.size() - 8);
    EXPECT_EQ(LoadLE32(image.data() + 4), ComputeItemFileCrc(image.data() + 8, size));
    DravonItemElementConfig read;
    SolidReader reader(image.data() + 8, size, 0);
    ASSERT_TRUE(DravonItemElementConfig::GetStaticRTTIClass()->SolidDeserializeProperties(
        reader, RTTIObjectAddress(&read)));
    // Nothing may be left over: unread bytes would mean that the reader understood less than the
    // build wrote.
    EXPECT_EQ(reader.GetRemaining(), 0u);
    EXPECT_EQ(read.m_name, NameString("LampOil"));
    EXPECT_FLOAT_EQ(read.m_value, 0.4f);
    EXPECT_TRUE(read.HasTag(NameString("Fuel")));
    EXPECT_EQ(databuild::ModItemFileName("items/LampOil.item.xml"), "items/LampOil.item");
}

// The last two sources have one fault apiece. The misspelt key comes with a valid name, so the
// refusal can't be put down to a missing name.
TEST(ModsDataBuild, ItemSourcesThatWouldGiveAWrongItemAreRefused)
{
    const struct
    {
        const char* name;
        std::string xml;
    } refused[] = {
        {"not XML", "<DravonItemElementConfig>"},
        {"another class",
         "<DravonItemConfig><Properties ClassName=\"DravonItemConfig\" /></DravonItemConfig>"},
        {"a misspelt key", R"(<DravonItemElementConfig><Properties ClassName="DravonItemElementConfig">
            <Prop Name="Name" Value="LampOil" /><Prop Name="Vaule" Value="3" /></Properties></DravonItemElementConfig>)"},
        {"no name", R"(<DravonItemElementConfig><Properties ClassName="DravonItemElementConfig">
            <Prop Name="Value" Value="3" /></Properties></DravonItemElementConfig>)"},
    };
    for (const auto& source : refused)
    {
        SCOPED_TRACE(source.name);
        // Image and error are new for each source, so a message from an earlier refusal can't
        // satisfy the check below.
        std::vector<u8> image;
        std::string error;
        EXPECT_FALSE(databuild::ConvertModItemSource(source.xml, "Bad.item.xml", image, error));
        EXPECT_NE(error.find("Bad.item.xml"), std::string::npos) << error;
    }
}

TEST(ModsDataBuild, AFolderOfModsGivesEachModsPrefixedFilesAndRefusesAKeyTheListCannotHold)
{
    testsupport::TempHome home;
    const std::string sources = home.Path() + "/mods";
    WriteHostFile(sources + "/Mods.list", "Oil|Oil|Lamp oil.|enabled|local\n");
    WriteHostFile(sources + "/Oil/common/items/LampOil.item.xml", kLampOil);
    WriteHostFile(sources + "/Oil/common.dat_items.dat", "items/LampOil.item\n");
    WriteHostFile(sources + "/Oil/localizations/English_Oil.lang.txt", "Mods/Oil|Oil\n");
    // A folder whose name starts with a dot gives no output, so the expected names below hold
    // nothing of it.
    WriteHostFile(sources + "/.draft/common/x.txt", "left out");
    const std::string output = home.Path() + "/built";
    std::string error;
    ASSERT_TRUE(databuild::BuildMods(sources, output, error)) << error;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(output))
        names.push_back(entry.path().filename().string());
    // A directory is walked in no fixed order, so the names are sorted before they are compared
    // with a fixed list.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"Mods.list", "Oil_common.dat", "Oil_common.dat_items.dat",
                                        "Oil_common.idx", "Oil_localizations.dat", "Oil_localizations.idx"}));

    // The list separates its fields with bars, so a key with a bar would be read back as two
    // fields. The valid mod is still in the folder, and the error must name the bad one.
    WriteHostFile(sources + "/Bad|Key/common/x.txt", "x");
    EXPECT_FALSE(databuild::BuildMods(sources, home.Path() + "/again", error));
    EXPECT_NE(error.find("Bad|Key"), std::string::npos) << error;
}
