/*
 * Checks what the reflection registry knows by name about three entity components, then sends
 * their configurations through XML and back. The first test flattens each class record into one
 * string with Keys, so base, property order and flags are compared at once, and then has the class
 * factory make each configuration, which in turn makes its component. The second fills a template
 * by hand, writes it into an XML element in memory and reads that element into a second template.
 * Both tests call LinkGameEntityKinds before they use a class.
 */
#include "game/entities/DravonComponent.h"
#include "game/entities/GameEntityKinds.h"
#include "game/entities/components/DravonAutoEquipComponent.h"
#include "game/entities/components/DravonLootComponent.h"
#include "game/entities/components/DravonRemoveAfterUseComponent.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdio>
#include <memory>
#include <string>

// The class records of the loot, remove-after-use and auto-equip
// components as templates and saved games name them, the defaults of their
// configurations, and a template listing them read back from its XML form.
namespace worlditemrecordstest
{
// "Key" per property in order, "Key#flags" for flags other than 0.
std::string Keys(const char* className)
{
    const RTTIClass* record = RTTIClassRegistry::GetInstance().FindClass(className);
    // A class without a record gives a readable string that equals no expected row, so it shows up
    // as a plain mismatch and the remaining rows are still compared.
    if (record == nullptr)
        return "(not registered)";
    std::string keys = record->GetBaseClass() != nullptr ? record->GetBaseClass()->GetClassName() : "-";
    // The colon follows the base directly and each property brings its own leading space. A record
    // with no properties therefore ends at the colon, as in "DravonComponent:".
    keys += ":";
    for (const RTTIProperty* property : record->GetProperties())
    {
        keys += std::string(" ") + property->GetName();
        if (property->GetFlags() != 0)
        {
            // Flags print as lower-case hex without a 0x prefix: 0x100000 becomes "#100000" and 2
            // becomes "#2". A 32-bit value needs at most nine characters and the terminator, which
            // fits the 16.
            char flags[16];
            std::snprintf(flags, sizeof(flags), "#%x", property->GetFlags());
            keys += flags;
        }
    }
    return keys;
}

TEST(WorldItemComponentRecords, EachRecordHasItsBaseAndKeysAndEachConfigurationMakesItsComponent)
{
    LinkGameEntityKinds();
    const struct
    {
        const char* className;
        const char* keys;
    } records[] = {
        {"DravonLootItemEntry", "-: Name Tag Weight"},
        {"DravonLootComponentConfig", "DravonComponentConfig: MaxTotalValue ItemPool#100000"},
        {"DravonLootComponent", "DravonComponent:"},
        {"DravonRemoveAfterUseComponentConfig",
         "DravonComponentConfig: RemoveWhenEmpty DelayToNextDay EnableConstructionWhenRemoved "
         "RemoveWhenActionFinished"},
        {"DravonRemoveAfterUseComponent", "DravonComponent: IsRemoved#2 IsScavenged#2"},
        {"DravonAutoEquipComponentConfig", "DravonComponentConfig:"},
        {"DravonAutoEquipComponent", "DravonComponent:"},
    };
    for (const auto& r : records)
        EXPECT_EQ(Keys(r.className), r.keys) << r.className;

    const struct
    {
        const char* configName;
        const char* componentName;
        // True for the removal component alone, the one of the three whose record above lists
        // properties of its own.
        bool savedState;
    } makes[] = {
        {"DravonLootComponentConfig", "DravonLootComponent", false},
        {"DravonRemoveAfterUseComponentConfig", "DravonRemoveAfterUseComponent", true},
        {"DravonAutoEquipComponentConfig", "DravonAutoEquipComponent", false},
    };
    for (const auto& m : makes)
    {
        SCOPED_TRACE(m.configName);
        std::unique_ptr<RTTIPolyBaseClass> made(ClassFactory::Create(m.configName));
        // The cast yields null for a null object and for one of another base, so the single
        // assertion below covers both.
        auto* config = dynamic_cast<DravonComponentConfig*>(made.get());
        ASSERT_NE(config, nullptr);
        EXPECT_STREQ(config->GetClassName(), m.configName);
        // Declared after made, so the component is destroyed first. The order matters because
        // GetConfig returns the very object that made owns, not a copy.
        std::unique_ptr<DravonComponent> component(config->CreateComponent(0));
        ASSERT_NE(component, nullptr);
        EXPECT_STREQ(component->GetClassName().c_str(), m.componentName);
        EXPECT_EQ(component->GetConfig(), config);
        EXPECT_EQ(component->HasSavedState(), m.savedState);
    }

    const DravonLootItemEntry entry;
    EXPECT_TRUE(entry.m_name.IsEmpty());
    EXPECT_FALSE(entry.m_tag);
    EXPECT_EQ(entry.m_weight, 0u);
    const DravonRemoveAfterUseComponentConfig removal;
    EXPECT_FALSE(removal.m_removeWhenEmpty);
    EXPECT_FALSE(removal.m_delayToNextDay);
    // The one flag checked here that defaults to true. The round trip below sets it to false, so a
    // lost value could not pass for one read back.
    EXPECT_TRUE(removal.m_enableConstructionWhenRemoved);
    EXPECT_EQ(DravonLootComponentConfig().m_maxTotalValue, 0.0f);
}

TEST(WorldItemComponentRecords, ATemplateListingTheConfigurationsReadsBackFromItsXML)
{
    LinkGameEntityKinds();
    DravonItemEntityTemplate written;
    auto* loot = new DravonLootComponentConfig();
    loot->m_maxTotalValue = 12.5f;
    DravonLootItemEntry rope;
    rope.m_name.Set("Rope");
    rope.m_weight = 4;
    loot->m_itemPool.Add(rope);
    DravonLootItemEntry food;
    food.m_name.Set("Food");
    food.m_tag = true;
    food.m_weight = 1;
    loot->m_itemPool.Add(food);
    written.GetComponents().Add(loot);
    auto* removal = new DravonRemoveAfterUseComponentConfig();
    removal->m_removeWhenEmpty = true;
    removal->m_enableConstructionWhenRemoved = false;
    removal->m_removeWhenActionFinished.Add(NameString("BurnAction"));
    written.GetComponents().Add(removal);
    // This configuration has no properties, so after the round trip only its class can tell that
    // it was kept; the last expectation checks just that.
    written.GetComponents().Add(new DravonAutoEquipComponentConfig());

    TiXmlElement element("DravonItemEntityTemplate");
    written.XMLSerialize(element, 0);
    DravonItemEntityTemplate read;
    read.XMLDeserialize(element, 0);

    ASSERT_EQ(read.GetComponents().Size(), 3);
    const auto* readLoot = dynamic_cast<const DravonLootComponentConfig*>(read.GetComponents()[0]);
    ASSERT_NE(readLoot, nullptr);
    EXPECT_FLOAT_EQ(readLoot->m_maxTotalValue, 12.5f);
    ASSERT_EQ(readLoot->m_itemPool.Size(), 2);
    EXPECT_EQ(readLoot->m_itemPool[0].m_name, NameString("Rope"));
    EXPECT_EQ(readLoot->m_itemPool[0].m_weight, 4u);
    EXPECT_FALSE(readLoot->m_itemPool[0].m_tag);
    EXPECT_EQ(readLoot->m_itemPool[1].m_name, NameString("Food"));
    EXPECT_TRUE(readLoot->m_itemPool[1].m_tag);
    const auto* readRemoval =
        dynamic_cast<const DravonRemoveAfterUseComponentConfig*>(read.GetComponents()[1]);
    ASSERT_NE(readRemoval, nullptr);
    EXPECT_TRUE(readRemoval->m_removeWhenEmpty);
    EXPECT_FALSE(readRemoval->m_delayToNextDay);
    EXPECT_FALSE(readRemoval->m_enableConstructionWhenRemoved);
    ASSERT_EQ(readRemoval->m_removeWhenActionFinished.Size(), 1);
    EXPECT_EQ(readRemoval->m_removeWhenActionFinished[0], NameString("BurnAction"));
    EXPECT_NE(dynamic_cast<const DravonAutoEquipComponentConfig*>(read.GetComponents()[2]), nullptr);
}
} // namespace worlditemrecordstest
