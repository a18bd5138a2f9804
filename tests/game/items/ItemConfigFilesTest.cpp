#include "ItemDefinitionFill.h"
#include "game/config/DravonHeritageConfig.h"
#include "game/config/DravonTradingConfig.h"
#include "game/config/ScratchCommonMount.h"
#include "game/items/DravonItemConfig.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

// The item configuration read from its file through the real file system,
// as the configuration table reads it: the heritage items' definitions after
// every reload, and the project's sample as the data build converts it.
namespace
{
std::vector<std::string> DefinitionNames(const DravonItemConfig& config)
{
    std::vector<std::string> names;
    for (const DravonItemElementConfig& definition : config.m_entries)
        names.push_back(definition.m_name.IsEmpty() ? "" : definition.m_name.GetText());
    return names;
}

std::vector<u8> ItemConfigFile(DravonItemConfig& config)
{
    Dynarray<u8> image;
    EXPECT_TRUE(config.SolidSerializeToImage(image, 0));
    return std::vector<u8>(image.Data, image.Data + image.CurrentSize);
}

class ItemConfigFiles : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_common.IsMounted()); }
    void TearDown() override
    {
        GetDravonTradingConfig().Reset();
        DravonItemConfig& items = GetDravonItemConfig();
        items.Reset();
        items.m_minPowerLevelToRunForCrafting = DravonItemConfig().m_minPowerLevelToRunForCrafting;
        GetDravonHeritageConfig().Reset();
    }

    ScratchCommonMount m_common;
};
} // namespace

TEST_F(ItemConfigFiles, TheHeritageItemsAreRegisteredOnceAfterEveryReload)
{
    m_common.WriteBuiltSample("HeritageConfig.bin.xml");
    ASSERT_TRUE(GetDravonHeritageConfig().Load());
    DravonItemConfig written;
    itemtest::FillItemConfig(written);
    // A heritage definition left in the file is replaced by the current ones.
    itemtest::FillDefinition(configtest::Append(written.m_entries), "OldKeepsake");
    written.m_entries[2].m_isHeritageItem = true;
    m_common.WriteFile("ItemConfig.bin", ItemConfigFile(written));

    DravonItemConfig items;
    const std::vector<std::string> expected = {"Carbine", "Rack", "FamilyClock", "PatchworkQuilt"};
    for (int load = 0; load < 2; ++load)
    {
        SCOPED_TRACE("load " + std::to_string(load));
        items.Reset();
        ASSERT_TRUE(items.Load());
        EXPECT_EQ(DefinitionNames(items), expected);
    }
    // The step after further item files hands them over again, no twice.
    items.RunPostLoad();
    ASSERT_EQ(DefinitionNames(items), expected);
    const DravonItemElementConfig& clock = items.m_entries[2];
    EXPECT_TRUE(clock.m_isHeritageItem);
    EXPECT_EQ(clock.m_primaryCategory, NameString("Other"));
    EXPECT_EQ(clock.m_secondaryCategory, NameString("Other"));
    EXPECT_EQ(items.m_maxCooldownTime, 2.5f);
}

TEST_F(ItemConfigFiles, TheSampleItemsLoadAndTheTraderFindsEveryItemItNames)
{
    for (const char* source : {"HeritageConfig.bin.xml", "ItemConfig.bin.xml", "TradingConfig.bin.xml"})
        m_common.WriteBuiltSample(source);
    LogCapture log;
    // In the table's order: heritage, items, trading.
    ASSERT_TRUE(GetDravonHeritageConfig().Load());
    DravonItemConfig& items = GetDravonItemConfig();
    ASSERT_TRUE(items.Load()) << log.All();
    ASSERT_TRUE(GetDravonTradingConfig().Load()) << log.All();
    EXPECT_FALSE(log.Contains("non-existing item")) << log.All();
    EXPECT_FALSE(log.Contains("not found")) << log.All();

    for (const char* name : {"Ammo", "Shell", "Carbine", "Wood", "Coffee", "Cigarettes", "Stew", "Bed", "Workbench",
                             "Bandages", "Meds", "Jewellery"})
        EXPECT_NE(items.FindEntry(NameString(name)), nullptr) << name;
    ASSERT_FALSE(items.m_entries.IsEmpty());
    EXPECT_EQ(items.m_entries[items.m_entries.Size() - 2].m_name, NameString("FamilyClock"));
    EXPECT_EQ(items.m_entries[items.m_entries.Size() - 1].m_name, NameString("PatchworkQuilt"));
    EXPECT_NE(items.m_primaryCategories.Find(NameString("Other")), -1) << "the heritage items' category is listed";
    EXPECT_EQ(items.m_minPowerLevelToRunForCrafting, 3);
    ASSERT_EQ(items.m_classes.Size(), 2);

    const DravonItemElementConfig* carbine = items.FindEntry(NameString("Carbine"));
    ASSERT_NE(carbine, nullptr);
    EXPECT_EQ(carbine->m_slot, DravonItemElementConfig::kSlotGun);
    EXPECT_EQ(carbine->m_bulletsPerShot, 3u);
    EXPECT_TRUE(carbine->m_damageOnUsage);
    EXPECT_NE(items.FindEntry(carbine->m_shellName), nullptr);
    EXPECT_NE(items.FindEntry(carbine->m_brokenItemName), nullptr);
    EXPECT_EQ(items.m_maxCooldownTime, carbine->m_cooldownTime);

    const DravonItemElementConfig* stew = items.FindEntry(NameString("Stew"));
    ASSERT_NE(stew, nullptr);
    // Cooked into the shelter's stock, where the dwellers' meals come from.
    EXPECT_EQ(stew->m_deploymentMode, DravonItemElementConfig::kDeployInventory);
    ASSERT_EQ(stew->m_craftingRecipes.Size(), 1);
    EXPECT_EQ(stew->m_craftingRecipes[0].m_name, NameString("Stew"));

    const DravonItemElementConfig* bed = items.FindEntry(NameString("Bed"));
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(bed->m_deploymentMode, DravonItemElementConfig::kDeployShelter);
    EXPECT_FALSE(bed->m_shelterItemName.IsEmpty());
    ASSERT_EQ(bed->m_craftingRecipes.Size(), 1);
    EXPECT_EQ(bed->m_craftingRecipes[0].m_crafterDevice, NameString("Workbench"));
    ASSERT_EQ(bed->m_paramModifiers.Size(), 3);
    EXPECT_EQ(bed->m_paramModifiers[0].m_parameterType, DravonShelterItemParameterModifier::kTypeLocalRecovery);
    EXPECT_EQ(bed->m_paramModifiers[1].m_parameterType, DravonShelterItemParameterModifier::kTypeWorked);
    EXPECT_EQ(bed->m_paramModifiers[2].m_parameterType, DravonShelterItemParameterModifier::kTypeInstant);

    // Every ingredient, fuel and recipe device the sample names is defined.
    for (const DravonItemElementConfig& definition : items.m_entries)
    {
        SCOPED_TRACE(definition.m_name.GetText());
        for (const DravonItemElementCraftingRecipe& recipe : definition.m_craftingRecipes)
        {
            EXPECT_NE(items.FindEntry(recipe.m_crafterDevice), nullptr);
            for (const DravonEquipmentItemEntryCraftingIngredient& ingredient : recipe.m_ingredients)
                EXPECT_NE(items.FindEntry(ingredient.m_item), nullptr);
        }
        if (!definition.m_fuelResourceItem.IsEmpty())
            EXPECT_NE(items.FindEntry(definition.m_fuelResourceItem), nullptr);
    }

    // The icon textures, reported once each: the items' atlas, and the
    // checker the workbench's and the stove's action sub-icons still use.
    DynarraySafe<NameString> textures;
    items.CollectResourceNames(0, textures);
    ASSERT_EQ(textures.Size(), 2);
    EXPECT_EQ(textures[0], NameString("UI/ItemIcons_8x8"));
    EXPECT_EQ(textures[1], NameString("Checker_16x16"));
    // Each item and heritage item has its own tile of the atlas, and an
    // English name and description.
    std::set<std::string> english;
    {
        std::ifstream file(std::string(testsupport::DataSourceDir()) + "/localizations/English.lang.txt");
        std::string line;
        while (std::getline(file, line))
        {
            const size_t bar = line.find('|');
            if (bar != std::string::npos && bar + 1 < line.size())
                english.insert(line.substr(0, bar));
        }
    }
    std::set<u32> tiles;
    for (const DravonItemElementConfig& definition : items.m_entries)
    {
        SCOPED_TRACE(definition.m_name.GetText());
        EXPECT_EQ(definition.m_iconTextureName, NameString("UI/ItemIcons_8x8"));
        EXPECT_LT(definition.m_iconIndex, 64u);
        EXPECT_TRUE(tiles.insert(definition.m_iconIndex).second) << "a tile of its own";
        EXPECT_EQ(english.count(definition.m_stringName.c_str()), 1u) << definition.m_stringName.c_str();
        EXPECT_EQ(english.count(definition.m_stringDescription.c_str()), 1u)
            << definition.m_stringDescription.c_str();
    }
}

namespace ItemConfigFilesTest
{
// The text of the sample template `name` ("Shelter/Heater"), empty when the
// file is missing.
std::string SampleTemplateText(const NameString& name)
{
    std::ifstream file(std::string(testsupport::DataSourceDir()) + "/templates/" + name.c_str() +
                       ".template");
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
} // namespace ItemConfigFilesTest

// The war's stock of things is complete and every recipe of it can be made
// somewhere and ends where a player finds it: each station a recipe names
// is a placed item whose template carries the station's tag and a crafting
// component, each product goes into the shelter's stock or stands in the
// shelter as furniture whose templates exist, and each item has a price.
TEST_F(ItemConfigFiles, EveryRecipeOfTheWarIsMadeAtAStationAndEndsInTheShelter)
{
    for (const char* source : {"HeritageConfig.bin.xml", "ItemConfig.bin.xml"})
        m_common.WriteBuiltSample(source);
    LogCapture log;
    ASSERT_TRUE(GetDravonHeritageConfig().Load());
    DravonItemConfig& items = GetDravonItemConfig();
    ASSERT_TRUE(items.Load()) << log.All();

    for (const char* name :
         {"Vegetables", "Stew",      "Porridge", "Water",   "Meds",          "Bandages", "Wood",   "Planks",
          "Components", "Parts",     "Shovel",   "Crowbar", "Lockpicks",     "Knife",    "Pistol", "Ammo",
          "Fuel",       "Workbench", "Stove",    "Heater",  "RainCollector", "Bed"})
        EXPECT_NE(items.FindEntry(NameString(name)), nullptr) << name;

    std::set<std::string> devices;
    for (const DravonItemElementConfig& definition : items.m_entries)
    {
        SCOPED_TRACE(definition.m_name.GetText());
        if (!definition.m_isHeritageItem && !definition.m_name.Equals("SleepingFloor"))
            EXPECT_GT(definition.m_value, 0.0f) << "a trader's base price";
        if (definition.m_deploymentMode == DravonItemElementConfig::kDeployShelter)
        {
            EXPECT_NE(ItemConfigFilesTest::SampleTemplateText(definition.m_shelterItemName), "")
                << definition.m_shelterItemName.c_str();
            if (!definition.m_craftingRecipes.IsEmpty())
                EXPECT_NE(ItemConfigFilesTest::SampleTemplateText(definition.m_incompleteShelterItemName), "")
                    << "placed at its construction site";
        }
        for (const DravonItemElementCraftingRecipe& recipe : definition.m_craftingRecipes)
        {
            devices.insert(recipe.m_crafterDevice.c_str());
            EXPECT_GT(recipe.m_craftingResultItemsCount, 0);
            EXPECT_TRUE(!recipe.m_ingredients.IsEmpty() || recipe.m_crafterAcceptNoIngredients)
                << "a recipe of nothing is listed only when the station accepts none";
            for (const DravonEquipmentItemEntryCraftingIngredient& ingredient : recipe.m_ingredients)
                EXPECT_GT(ingredient.m_count, 0.0f) << ingredient.m_item.c_str();
            // No station of the sample hands out what it keeps.
            EXPECT_NE(definition.m_deploymentMode, DravonItemElementConfig::kDeployConsume);
            EXPECT_NE(definition.m_deploymentMode, DravonItemElementConfig::kDeployCollect);
        }
    }
    for (const char* device : {"Workbench", "Stove", "RainCollector"})
        EXPECT_EQ(devices.count(device), 1u) << device << " offers a recipe";
    for (const std::string& device : devices)
    {
        SCOPED_TRACE(device);
        const DravonItemElementConfig* station = items.FindEntry(NameString(device.c_str()));
        ASSERT_NE(station, nullptr);
        const std::string text = ItemConfigFilesTest::SampleTemplateText(station->m_shelterItemName);
        EXPECT_NE(text.find("<Entry Tag=\"" + device + "\" />"), std::string::npos) << "its template's tag";
        EXPECT_NE(text.find("DravonCraftingComponentConfig"), std::string::npos) << "its crafting component";
    }

    // The heater burns the stock's fuel and warms the shelter.
    const DravonItemElementConfig* heater = items.FindEntry(NameString("Heater"));
    ASSERT_NE(heater, nullptr);
    EXPECT_EQ(heater->m_fuelResourceItem, NameString("Fuel"));
    const std::string heaterText = ItemConfigFilesTest::SampleTemplateText(heater->m_shelterItemName);
    EXPECT_NE(heaterText.find("DravonHeaterComponentConfig"), std::string::npos);
}
