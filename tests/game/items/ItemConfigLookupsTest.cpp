/*
 * Checks the lookups by text, tags, class and shelter template on the shared item configuration,
 * which the fixture stocks with ten definitions. Expected answers are mostly indices into that
 * shelf, so reordering it changes them. The class lookup also depends on the state of the random
 * generator, which its test sets again before each later step.
 */
#include "ItemShelfFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// No tags give an empty list, which the tag lookups answer with every definition.
DynarraySafe<NameString> TagList(const std::vector<const char*>& tags)
{
    DynarraySafe<NameString> list;
    for (const char* tag : tags)
        list.Add(NameString(tag));
    return list;
}

using ItemLookups = ItemShelf;
} // namespace

TEST_F(ItemLookups, ByTextTheFirstDefinitionOfExactlyThatNameOrOneNotFoundLine)
{
    struct Case
    {
        const char* text;
        i32 index; // -1: none
    };
    // The match is exact: "coffee" and "Coffee " with its trailing blank both miss. Null and empty
    // text miss as well, and both log the line with nothing where the name would be.
    const std::vector<Case> cases = {
        {"Coffee", 1}, {"Plain", 9}, {"coffee", -1}, {"Coffee ", -1}, {"", -1}, {nullptr, -1},
    };
    DravonItemConfig& items = GetDravonItemConfig();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        LogCapture log;
        const DravonItemElementConfig* found = items.GetEntryWithName(c.text);
        if (c.index >= 0)
        {
            EXPECT_EQ(found, &items.GetEntries()[c.index]);
            EXPECT_TRUE(log.Lines().empty()) << log.All();
        }
        else
        {
            EXPECT_EQ(found, nullptr);
            const std::string name = c.text ? c.text : "";
            EXPECT_EQ(log.Count("Equipment element with name: " + name + " not found :<"), 1) << log.All();
        }
    }
}

TEST_F(ItemLookups, ByTagsEveryDefinitionHoldingAllOfThemInListOrder)
{
    struct Case
    {
        std::vector<const char*> tags;
        std::vector<i32> indices;
    };
    // A definition must hold all the tags: Drink alone gives 0, 1 and 2, and adding Hot narrows
    // that to 1 and 2. No tags exclude nothing, so all ten come back.
    const std::vector<Case> cases = {
        {{}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {{"Drink"}, {0, 1, 2}},
        {{"Hot", "Drink"}, {1, 2}},
        {{"Junk", "Grey"}, {6}},
        {{"Drink", "Weapon"}, {}},
        {{"Nothing"}, {}},
    };
    const DravonItemConfig& items = GetDravonItemConfig();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tags.size());
        Dynarray<i32> indices;
        indices.Add(-7); // the answers are appended
        DynarraySafe<NameString> names;
        items.GetEntryIndicesWithTags(TagList(c.tags), indices);
        items.GetEntryNamesWithTags(TagList(c.tags), names);
        std::vector<i32> expected = {-7};
        expected.insert(expected.end(), c.indices.begin(), c.indices.end());
        EXPECT_EQ(std::vector<i32>(indices.begin(), indices.end()), expected);
        // The sizes must agree before the loop below indexes the names by the case's count.
        ASSERT_EQ(names.Size(), static_cast<i32>(c.indices.size()));
        for (size_t i = 0; i < c.indices.size(); ++i)
            EXPECT_EQ(names[static_cast<i32>(i)], items.GetEntries()[c.indices[i]].m_name);
    }
}

TEST_F(ItemLookups, ARandomNameOfAClassTakesOneDrawAndNoneWithoutThatClass)
{
    const DravonItemConfig& items = GetDravonItemConfig();
    const char* beverages[] = {"Water", "Coffee", "Tea"};
    const char* guns[] = {"Pistol", "Rifle"};
    // The draw modulo the size of the class picks the name: a draw of 7 among three beverages
    // gives 7 % 3 = 1, Coffee.
    EXPECT_STREQ(items.GetRandomEntryNameOfClass(NameString("Beverage")).c_str(), beverages[DrawAfter(0) % 3]);
    // Back to the same start with one draw thrown away, so the gun is picked by the second draw of
    // the sequence.
    SeedRandomMWC(kSeedZ, kSeedW);
    RandomMWC();
    EXPECT_STREQ(items.GetRandomEntryNameOfClass(NameString("Gun")).c_str(), guns[DrawAfter(1) % 2]);
    SeedRandomMWC(kSeedZ, kSeedW);
    RandomMWC();
    RandomMWC();
    EXPECT_TRUE(items.GetRandomEntryNameOfClass(NameString("Vehicle")).IsEmpty());
    // Two draws were used above and the lookup of a missing class must not take a third, so this
    // one is still the draw after two.
    const u32 next = RandomMWC();
    EXPECT_EQ(next, DrawAfter(2));
}

TEST_F(ItemLookups, ByShelterItemTheFirstDefinitionPlacedAsThatTemplateSilently)
{
    DravonItemConfig& items = GetDravonItemConfig();
    items.GetEntries()[3].m_shelterItemName.Set("Shelter/Rack");
    items.GetEntries()[4].m_shelterItemName.Set("Shelter/Rack");
    items.GetEntries()[7].m_shelterItemName.Set("Shelter/Bed");
    struct Case
    {
        const char* name;
        i32 index; // -1: none
    };
    const std::vector<Case> cases = {
        {"Shelter/Rack", 3}, {"Shelter/Bed", 7}, {"Shelter/bed", -1}, {"Shelter/Table", -1}, {"", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // Entries 3 and 4 share Shelter/Rack and the lower index wins. Unlike the lookup by text,
        // a miss here logs nothing.
        const DravonItemElementConfig* found = items.GetShelterItemConfigWithName(NameString(c.name));
        EXPECT_EQ(found, c.index >= 0 ? &items.GetEntries()[c.index] : nullptr);
        EXPECT_TRUE(log.Lines().empty()) << log.All();
    }
}
