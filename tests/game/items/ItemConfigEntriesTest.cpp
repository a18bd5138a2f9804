/*
 * Checks name lookup and the binary round trip of an item configuration held by the fixture,
 * without any mount. Before each test the fixture adds Water, Bandage and Water again, so a
 * repeated name sits at indices 0 and 2. The tests look names up, empty the configuration or write
 * it to an image, and LogCapture shows which lookups log a line.
 */
#include "game/items/DravonItemConfig.h"
#include "reflection/RTTIClass.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
DravonItemElementConfig Definition(const char* name)
{
    DravonItemElementConfig definition;
    definition.m_name = NameString(name);
    return definition;
}

class ItemConfigEntries : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_config.GetEntries().Add(Definition("Water"));
        m_config.GetEntries().Add(Definition("Bandage"));
        m_config.GetEntries().Add(Definition("Water"));
    }

    DravonItemConfig m_config;
};
} // namespace

TEST_F(ItemConfigEntries, FindEntryAnswersTheFirstDefinitionOfTheNameWithoutALogLine)
{
    LogCapture log;
    EXPECT_EQ(m_config.FindEntry(NameString("Water")), &m_config.GetEntries()[0]);
    EXPECT_EQ(m_config.FindEntryIndex(NameString("Bandage")), 1);
    EXPECT_TRUE(log.Lines().empty()) << log.All();
}

TEST_F(ItemConfigEntries, AMissingNameIsLoggedOnceAndAnswersNothing)
{
    LogCapture log;
    EXPECT_EQ(m_config.FindEntry(NameString("Ammo")), nullptr);
    // Counted before the next lookup, so the line can only come from the search for Ammo.
    EXPECT_EQ(log.Count("Equipment element with name: Ammo not found :<"), 1) << log.All();
    EXPECT_EQ(m_config.FindEntryIndex(NameString("")), -1);
    m_config.Reset();
    EXPECT_EQ(m_config.FindEntry(NameString("Water")), nullptr);
}

TEST_F(ItemConfigEntries, DefinitionsRoundTripThroughTheSolidForm)
{
    m_config.GetEntries()[1].m_tags.Add(NameString("Medicine"));
    m_config.GetEntries()[1].m_value = 2.5f;
    // A definition marked as a heritage item belongs to the heritage
    // configuration, which every load of the item file replaces afresh (here
    // by none): the marked one read from the file is dropped.
    m_config.GetEntries()[2].m_isHeritageItem = true;
    Dynarray<u8> image;
    ASSERT_TRUE(m_config.SolidSerializeToImage(image, 0));
    DravonItemConfig copy;
    ASSERT_TRUE(copy.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.CurrentSize), 0));
    // Three definitions go in and the second Water, at index 2, is the marked one, so two come
    // back and Bandage keeps index 1.
    ASSERT_EQ(copy.GetEntries().Size(), 2);
    const DravonItemElementConfig& bandage = copy.GetEntries()[1];
    EXPECT_EQ(bandage.m_name, NameString("Bandage"));
    EXPECT_TRUE(bandage.HasTag(NameString("Medicine")));
    EXPECT_FLOAT_EQ(bandage.m_value, 2.5f);
    EXPECT_FALSE(bandage.m_isHeritageItem);
    // Nothing here sets the stack size: 4 is what a new definition starts with.
    EXPECT_EQ(bandage.m_stackSize, 4u);
}
