/*
 * Writes font tables as XML, as a binary image and as a config file, reads them back and compares
 * the definitions. The log serves as a second witness: a destroyed FontDefinition leaves one line,
 * so counting the lines shows how many definitions a read or an unload got rid of. The count holds
 * only when the log is cleared after the tables are filled and right before the step under test.
 * The first test uses the one global table behind GetFontTable(), while the others work on local
 * tables.
 */
#include "localization/fonts/FontTable.h"
#include "FontTestFixture.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

TEST_F(FontTest, TheFontTableReadsFontsConfigAndAMissingFileLeavesItEmptyWithoutAMessage)
{
    UnloadFontTable();
    // Cleared after the unload, because unloading logs a line for each definition it destroys and
    // the missing file is expected to add none.
    log.Clear();
    LoadFontTable();
    EXPECT_EQ(GetFontTable().m_fontDefinitions.Size(), 0);
    EXPECT_EQ(log.Lines().size(), 0u);

    {
        FontTable table;
        // Grow returns the index of the first new element, or a negative number when it fails; on
        // an empty table that index is 0.
        ASSERT_GE(table.m_fontDefinitions.Grow(2, true), 0);
        table.m_fontDefinitions[0].m_font.Set("Title");
        table.m_fontDefinitions[0].m_outlineWidth = 2;
        table.m_fontDefinitions[1].m_font.Set("Body");
        ASSERT_TRUE(table.m_fontDefinitions[1].m_supportedSizes.SetSize(2));
        table.m_fontDefinitions[1].m_supportedSizes[0] = 12;
        table.m_fontDefinitions[1].m_supportedSizes[1] = 24;
        // Saved under the name and folder from which LoadFontTable reads. The scope then ends the
        // local table, so what is loaded below can come from the file alone.
        ASSERT_TRUE(table.SolidSerializeToFile("Fonts", "Config", "localizations", 0));
    }
    LoadFontTable();
    const FontTable& loaded = GetFontTable();
    ASSERT_EQ(loaded.m_fontDefinitions.Size(), 2);
    EXPECT_TRUE(loaded.m_fontDefinitions[0].m_font.Equals("Title"));
    EXPECT_EQ(loaded.m_fontDefinitions[0].m_outlineWidth, 2u);
    ASSERT_EQ(loaded.m_fontDefinitions[1].m_supportedSizes.Size(), 2);
    EXPECT_EQ(loaded.m_fontDefinitions[1].m_supportedSizes[1], 24);

    log.Clear();
    UnloadFontTable();
    EXPECT_EQ(GetFontTable().m_fontDefinitions.Size(), 0);
    // One line for each of the two loaded definitions. The lines of the local table fell before
    // the clear.
    EXPECT_EQ(log.Count("FontDefinition destruct"), 2);
}

namespace
{
// Appends one definition and fills it. A failed ASSERT leaves this helper but not the calling
// test, which goes on with a definition missing or incomplete.
void AddFontDefinition(FontTable& table, const char* font, u32 outlineWidth, std::initializer_list<u8> sizes)
{
    const i32 at = table.m_fontDefinitions.Grow(1, true);
    ASSERT_GE(at, 0);
    // The reference points into the array and holds until the table grows again, so it is taken
    // after Grow.
    FontDefinition& definition = table.m_fontDefinitions[at];
    definition.m_font.Set(font);
    definition.m_outlineWidth = outlineWidth;
    ASSERT_TRUE(definition.m_supportedSizes.SetSize(static_cast<i32>(sizes.size())));
    std::copy(sizes.begin(), sizes.end(), definition.m_supportedSizes.begin());
}

// Compares the sizes as whole vectors, so a wrong count or order fails as well as a wrong value.
// The font's name is added to each message because one test checks several definitions.
void ExpectFontDefinition(const FontDefinition& definition, const char* font, u32 outlineWidth,
                          std::vector<u8> sizes)
{
    EXPECT_TRUE(definition.m_font.Equals(font)) << font;
    EXPECT_EQ(definition.m_outlineWidth, outlineWidth) << font;
    EXPECT_EQ(std::vector<u8>(definition.m_supportedSizes.begin(), definition.m_supportedSizes.end()), sizes)
        << font;
}

// Text for the failure messages. The printer owns the characters, and returning a std::string
// copies them before the printer is destroyed.
std::string FontTableXMLText(const TiXmlElement& element)
{
    TiXmlPrinter printer;
    element.Accept(&printer);
    return printer.CStr();
}
} // namespace

// Reading empties the table, then adds one reset definition per entry: each
// reset destroys a temporary, so the log counts the old definitions and
// then one line per definition read.
TEST_F(FontTest, ReadingAFontTableLogsEveryDefinitionItDestroysTemporariesIncluded)
{
    FontTable source;
    AddFontDefinition(source, "DejaVuSans", 4, {16, 20, 32});
    AddFontDefinition(source, "Title", 2, {48});
    AddFontDefinition(source, "Mono", 0, {});
    TiXmlElement element("FontTable");
    source.XMLSerialize(element, 0);

    // Runs once into an empty table and once into one that already holds two definitions, since a
    // read has to replace and not append.
    for (i32 held : {0, 2})
    {
        SCOPED_TRACE(held);
        FontTable table;
        for (i32 i = 0; i < held; ++i)
            AddFontDefinition(table, "Old", 1, {8});
        // Cleared after the table is filled, so that lines logged while filling are not counted as
        // the read's.
        log.Clear();
        table.XMLDeserialize(element, 0);
        // With two definitions held, the read logs 2 lines for the old ones and 3 for the
        // temporaries, 5 in all; with none held it logs 3.
        EXPECT_EQ(log.Count("FontDefinition destruct"), 3 + held);
        ASSERT_EQ(table.m_fontDefinitions.Size(), 3);
        // Grown to exactly the count read.
        EXPECT_EQ(table.m_fontDefinitions.MaxSize, 3);
        ExpectFontDefinition(table.m_fontDefinitions[0], "DejaVuSans", 4, {16, 20, 32});
        ExpectFontDefinition(table.m_fontDefinitions[1], "Title", 2, {48});
        ExpectFontDefinition(table.m_fontDefinitions[2], "Mono", 0, {});
    }

    // The binary form reads the same way.
    Dynarray<u8> image;
    ASSERT_TRUE(source.SolidSerializeToImage(image, 0));
    FontTable table;
    AddFontDefinition(table, "Old", 1, {8});
    log.Clear();
    ASSERT_TRUE(table.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), 0));
    EXPECT_EQ(log.Count("FontDefinition destruct"), 3 + 1);
    ASSERT_EQ(table.m_fontDefinitions.Size(), 3);
    ExpectFontDefinition(table.m_fontDefinitions[0], "DejaVuSans", 4, {16, 20, 32});
    ExpectFontDefinition(table.m_fontDefinitions[2], "Mono", 0, {});
    // Compares every property through the class's RTTI, which also covers the second definition,
    // not checked one by one above.
    EXPECT_TRUE(
        GetRTTIClassOf<FontTable>()->PropertiesEqual(RTTIObjectAddress(&source), RTTIObjectAddress(&table)));
}

TEST_F(FontTest, AnEmptyFontTableWritesAnEmptyElementAndACountOfZero)
{
    FontTable empty;
    TiXmlElement element("FontTable");
    empty.XMLSerialize(element, 0);
    const TiXmlElement* properties = element.FirstChildElement("Properties");
    ASSERT_NE(properties, nullptr) << FontTableXMLText(element);
    const TiXmlElement* definitions = properties->FirstChildElement("Prop");
    ASSERT_NE(definitions, nullptr) << FontTableXMLText(element);
    EXPECT_STREQ(definitions->Attribute("Name"), "Font definitions");
    // The property is written even without definitions: its element is there by name but has no
    // children.
    EXPECT_EQ(definitions->FirstChild(), nullptr) << FontTableXMLText(element);

    Dynarray<u8> image;
    ASSERT_TRUE(empty.SolidSerializeToImage(image, 0));
    ASSERT_GE(image.Size(), 4);
    // The image ends with the definition count as four bytes, all zero here, and nothing follows
    // it.
    EXPECT_EQ(std::vector<u8>(image.end() - 4, image.end()), std::vector<u8>(4, 0));

    // Read back, both forms leave a held table empty.
    FontTable table;
    // The table is filled before each of the two reads, so ending up empty proves that the read
    // cleared it.
    AddFontDefinition(table, "Old", 1, {8});
    table.XMLDeserialize(element, 0);
    EXPECT_EQ(table.m_fontDefinitions.Size(), 0);
    AddFontDefinition(table, "Old", 1, {8});
    ASSERT_TRUE(table.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), 0));
    EXPECT_EQ(table.m_fontDefinitions.Size(), 0);
}
