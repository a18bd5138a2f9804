#include "localization/fonts/FontTable.h"
#include "FontTestFixture.h"

#include <gtest/gtest.h>

TEST_F(FontTest, TheFontTableReadsFontsConfigAndAMissingFileLeavesItEmptyWithoutAMessage)
{
    UnloadFontTable();
    log.Clear();
    LoadFontTable();
    EXPECT_EQ(GetFontTable().m_fontDefinitions.Size(), 0);
    EXPECT_EQ(log.Lines().size(), 0u);

    {
        FontTable table;
        ASSERT_GE(table.m_fontDefinitions.Grow(2, true), 0);
        table.m_fontDefinitions[0].m_font.Set("Title");
        table.m_fontDefinitions[0].m_outlineWidth = 2;
        table.m_fontDefinitions[1].m_font.Set("Body");
        ASSERT_TRUE(table.m_fontDefinitions[1].m_supportedSizes.SetSize(2));
        table.m_fontDefinitions[1].m_supportedSizes[0] = 12;
        table.m_fontDefinitions[1].m_supportedSizes[1] = 24;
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
    EXPECT_EQ(log.Count("FontDefinition destruct"), 2);
}
