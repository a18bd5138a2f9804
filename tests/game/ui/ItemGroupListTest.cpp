// The item groups of a grid: one per primary category of the item
// configuration, then "Other" for items without one, then the categories
// the configuration does not list; inside a group by secondary category
// position (absent first), then by name.
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/panels/DravonItemGroupList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace itemgrouplisttest
{
class ItemGroupList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DravonScene::DestroyRunning();
        Reset();
    }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        DravonItemConfig& items = GetDravonItemConfig();
        items.GetEntries().Free();
        items.m_primaryCategories.Free();
        items.m_secondaryCategories.Free();
    }
    static void Define(const char* name, const char* primary, const char* secondary = "")
    {
        DravonItemElementConfig definition;
        definition.m_name = NameString(name);
        definition.m_primaryCategory = NameString(primary);
        definition.m_secondaryCategory = NameString(secondary);
        GetDravonItemConfig().GetEntries().Add(definition);
    }
    static void List(DynarraySafe<NameString>& list, std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            list.Add(NameString(name));
    }
    // "<group>: <item> <item> ..." per group, empty groups included.
    std::vector<std::string> Groups(const DravonItemGroupList& groups) const
    {
        std::vector<std::string> out;
        for (const DravonItemGroupList::Group& group : groups.GetGroups())
        {
            std::string line = std::string(group.m_name.c_str()) + ":";
            for (const i32 index : group.m_elements)
                line += std::string(" ") + m_container.GetElements()[index].GetName().c_str();
            out.push_back(line);
        }
        return out;
    }

    DravonInventoryContainer m_container;
};

TEST_F(ItemGroupList, GroupsFollowTheConfigurationThenOtherThenUnknownCategoriesOrderedInside)
{
    DravonItemConfig& items = GetDravonItemConfig();
    List(items.m_primaryCategories, {"Weapons", "Food", "Medicine"});
    List(items.m_secondaryCategories, {"Guns", "Ammunition"});
    Define("Rifle", "Weapons", "Guns");
    Define("Bullets", "Weapons", "Ammunition");
    Define("Knife", "Weapons");
    Define("Axe", "Weapons", "Guns");
    Define("Bread", "Food");
    Define("Apple", "Food");
    Define("Rope", "");
    Define("Hat", "Clothes");
    Define("Coin", "Valuables");
    Define("Scarf", "Clothes");
    for (const char* name :
         {"Bullets", "Rifle", "Hat", "Bread", "Rope", "Knife", "Coin", "Apple", "Axe", "Scarf"})
        m_container.AddItems(NameString(name), 1);
    // A stack whose definition went away is no item of any group.
    DravonInventoryElement orphan;
    orphan.AddEntry(DravonInventoryElementEntry(1.0f));
    m_container.GetElements().Add(orphan);

    DravonItemGroupList groups;
    groups.Build(m_container, items);
    const std::vector<std::string> expected = {
        // Absent secondary (-1) first, then Guns (0) by name, then Ammunition.
        "Weapons: Knife Axe Rifle Bullets",
        "Food: Apple Bread",
        "Medicine:",
        "Other: Rope",
        // Unknown categories follow "Other" in the order their stacks come.
        "Clothes: Hat Scarf",
        "Valuables: Coin",
    };
    EXPECT_EQ(Groups(groups), expected);
    EXPECT_EQ(groups.GetOtherGroupIndex(), 3);
}

TEST_F(ItemGroupList, WithoutSecondaryCategoriesNamesDecideAndAListedOtherIsTheOnlyOther)
{
    DravonItemConfig& items = GetDravonItemConfig();
    List(items.m_primaryCategories, {"Food", "Other", "Materials"});
    Define("Wood", "Materials", "Planks");
    Define("Nails", "Materials", "Metal");
    Define("Junk", "");
    Define("Trinket", "Other");
    for (const char* name : {"Wood", "Junk", "Nails", "Trinket"})
        m_container.AddItems(NameString(name), 2);
    // Two stacks of one item (AddNewElement) both show.
    m_container.AddNewElement(NameString("Wood"), 1);

    DravonItemGroupList groups;
    groups.Build(m_container, items);
    const std::vector<std::string> expected = {"Food:", "Other: Junk Trinket", "Materials: Nails Wood Wood"};
    EXPECT_EQ(Groups(groups), expected);
    EXPECT_EQ(groups.GetOtherGroupIndex(), 1);

    // A rebuild starts afresh.
    m_container.GetElements().Clear();
    groups.Build(m_container, items);
    EXPECT_EQ(Groups(groups), (std::vector<std::string>{"Food:", "Other:", "Materials:"}));
}

TEST_F(ItemGroupList, AConfigurationWithoutCategoriesPutsEverythingUnderOtherByName)
{
    Define("Wood", "");
    Define("Cloth", "");
    m_container.AddItems(NameString("Wood"), 1);
    m_container.AddItems(NameString("Cloth"), 1);
    DravonItemGroupList groups;
    groups.Build(m_container, GetDravonItemConfig());
    EXPECT_EQ(Groups(groups), (std::vector<std::string>{"Other: Cloth Wood"}));
    EXPECT_EQ(groups.GetOtherGroupIndex(), 0);
}
} // namespace itemgrouplisttest
