// The class records of construction sites and upgrades as templates and
// saved games name them: base names, own keys with their flags, and which
// records a template can make by name.
#include "game/entities/GameEntityKinds.h"
#include "game/items/crafting/DravonAutoConstructionComponent.h"
#include "game/items/crafting/DravonConstructionComponent.h"
#include "game/items/crafting/DravonUpgradeComponent.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "reflection/xml/XMLObjectText.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace constructionrecordstest
{
// "Key" per own property in order, "Key#flags" for flags other than 0.
std::string OwnKeys(const RTTIClass& record)
{
    // A record without properties of its own gives an empty string. Two properties with flags 2
    // read "CrafterGUID#2 Initialized#2".
    std::string keys;
    for (const RTTIProperty* property : record.GetProperties())
    {
        keys += (keys.empty() ? "" : " ") + std::string(property->GetName());
        if (property->GetFlags() != 0)
        {
            // Sixteen bytes are enough: the sign, at most eight hex digits of a 32-bit value and
            // the closing zero.
            char flags[16];
            std::snprintf(flags, sizeof(flags), "#%x", property->GetFlags());
            keys += flags;
        }
    }
    return keys;
}

TEST(ConstructionClassRecords, SitesKeepTheirOrderInSavedGamesAndUpgradesOnlyTheCraftingBasesState)
{
    // Called before the lookups, so that the records are registered when FindClass asks for them
    // by name.
    LinkGameEntityKinds();
    const struct
    {
        const char* className;
        const char* baseName;
        // True for the configurations, which templates name in their entries, and false for the
        // components, which a configuration makes through CreateComponent.
        bool madeByName;
        // Compared as one string, so a changed order, a changed flag or an additional key fails
        // the test as surely as a missing key.
        const char* keys;
    } cases[] = {
        {"DravonConstructionComponentConfig", "DravonComponentConfig", true, ""},
        {"DravonConstructionComponent", "DravonCraftingBaseComponent", false, "CrafterGUID#2 Initialized#2"},
        {"DravonAutoConstructionComponentConfig", "DravonComponentConfig", true, "CraftTotalTime"},
        {"DravonAutoConstructionComponent", "DravonComponent", false, ""},
        {"DravonUpgradeComponentConfig", "DravonCraftingComponentConfig", true, "UpgradedItemName"},
        // Not the crafter's record: its store and counters are not saved.
        {"DravonUpgradeComponent", "DravonCraftingBaseComponent", false, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.className);
        const RTTIClass* record = RTTIClassRegistry::GetInstance().FindClass(c.className);
        ASSERT_NE(record, nullptr) << "not registered";
        // Must hold before the next line reads the base class's name.
        ASSERT_NE(record->GetBaseClass(), nullptr);
        EXPECT_STREQ(record->GetBaseClass()->GetClassName(), c.baseName);
        EXPECT_EQ(OwnKeys(*record), c.keys);
        // Null is a valid answer here, as the factory makes nothing for a component's name; the
        // pointer frees whatever it did make.
        std::unique_ptr<RTTIPolyBaseClass> made(ClassFactory::Create(c.className));
        EXPECT_EQ(made != nullptr, c.madeByName);
    }
}

TEST(ConstructionClassRecords, TemplateEntriesMakeTheirComponentsWithTheirValues)
{
    LinkGameEntityKinds();
    LogCapture log;
    DravonAutoConstructionComponentConfig autoConstruction;
    ASSERT_TRUE(XMLDeserializeFromText(autoConstruction,
                                       "<DravonAutoConstructionComponentConfig><Properties "
                                       "ClassName=\"DravonAutoConstructionComponentConfig\"><Prop "
                                       "Name=\"CraftTotalTime\" Value=\"12.5\" /></Properties>"
                                       "</DravonAutoConstructionComponentConfig>",
                                       "fixture"))
        << log.All();
    // 12.5 has an exact float form, so the parsed value can be compared without a tolerance.
    EXPECT_EQ(autoConstruction.m_craftTotalTime, 12.5f);
    // A new configuration starts at 0, so the 12.5 above can only have come from the text.
    EXPECT_EQ(DravonAutoConstructionComponentConfig().m_craftTotalTime, 0.0f);

    DravonUpgradeComponentConfig upgrade;
    ASSERT_TRUE(XMLDeserializeFromText(upgrade,
                                       "<DravonUpgradeComponentConfig><Properties "
                                       "ClassName=\"DravonUpgradeComponentConfig\"><Prop Name=\"UpgradedItemName\" "
                                       "Value=\"Stove2\" /></Properties></DravonUpgradeComponentConfig>",
                                       "fixture"))
        << log.All();
    EXPECT_STREQ(upgrade.m_upgradedItemName.c_str(), "Stove2");

    const struct
    {
        // Points at the local configurations filled above, which outlive the components made from
        // them in the loop.
        DravonComponentConfig* config;
        const char* component;
    } makes[] = {
        // The class table makes it answer the base class's name.
        {&autoConstruction, "DravonComponent"},
        {&upgrade, "DravonUpgradeComponent"},
    };
    for (const auto& m : makes)
    {
        SCOPED_TRACE(m.component);
        DravonComponent* component = m.config->CreateComponent(0);
        ASSERT_NE(component, nullptr);
        EXPECT_STREQ(component->GetClassName().c_str(), m.component);
        // The component must refer to the very configuration that made it, not to a copy, so a
        // configuration has to live as long as its components.
        EXPECT_EQ(component->GetConfig(), m.config);
        // CreateComponent hands over an object that the caller must release.
        component->Release();
    }
    // Needs no text to fill it, as its record has no keys of its own.
    DravonConstructionComponentConfig site;
    DravonComponent* made = site.CreateComponent(0);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetClassName().c_str(), "DravonConstructionComponent");
    // Goes with the record's two flagged keys, CrafterGUID and Initialized: a site has to carry
    // its order through a saved game.
    EXPECT_TRUE(made->HasSavedState());
    made->Release();
}
} // namespace constructionrecordstest
