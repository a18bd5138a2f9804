/*
 * Looks up each configuration class by name in the reflection registry, creates an instance
 * through the class factory and compares what it reports with a table row. The instance is fed an
 * empty XML element, its properties are read back as text, and it then makes a component whose
 * name and event list are checked. Both objects live for one pass of the loop.
 */
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/GameEntityKinds.h"
#include "game/entities/components/DravonChildSpawnerComponent.h"
#include "game/entities/components/DravonSpawnEntityComponent.h"
#include "game/entities/components/DravonSpawnPointComponent.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

// The spawning configurations as templates name them: made by class name,
// their keys in order without help texts, the defaults an entry without
// values reads, and the component each one makes.
namespace spawntest
{
namespace
{
struct SpawnRecordCase
{
    const char* className;
    // "Key=default" per property, in declaration order.
    std::vector<std::string> keys;
    // The made component's class name and subscriptions.
    const char* componentClassName;
    std::vector<i32> events;
};

TEST(SpawnClassRecords, TheConfigurationsReadTheirKeysAndMakeTheirComponents)
{
    LinkGameEntityKinds();
    const SpawnRecordCase cases[] = {
        {"DravonSpawnEntityComponentConfig",
         {"TemplateName=", "SpawnAfterTime=10.000000", "NameOfTriggerEnablingSpawn=", "TriggerEnablingTags="},
         "DravonComponent",
         {DRAVON_EVENT_UPDATE}},
        {"DravonSpawnPointComponentConfig",
         {"Use Group=1", "Group name=", "Entity Names="},
         "DravonSpawnPointComponent",
         {DRAVON_EVENT_GATHERSPAWNPOINTS}},
        {"DravonChildSpawnerComponentConfig",
         {"ChildTemplateName=", "GlobalScale=1.000000 1.000000 1.000000 1.000000"},
         "DravonComponent",
         {}},
    };
    for (const SpawnRecordCase& c : cases)
    {
        SCOPED_TRACE(c.className);
        const RTTIClass* record = RTTIClassRegistry::GetInstance().FindClass(c.className);
        // The ASSERT checks leave the whole test, so a class that is missing also keeps the later
        // rows from running.
        ASSERT_NE(record, nullptr) << "not registered";
        ASSERT_NE(record->GetBaseClass(), nullptr);
        EXPECT_STREQ(record->GetBaseClass()->GetClassName(), "DravonComponentConfig");

        std::unique_ptr<RTTIPolyBaseClass> made(ClassFactory::Create(c.className));
        auto* config = dynamic_cast<DravonComponentConfig*>(made.get());
        ASSERT_NE(config, nullptr);
        EXPECT_STREQ(config->GetClassName(), c.className);
        // The element has no children or attributes, so the text read back below can only be
        // defaults, such as 10.000000 for SpawnAfterTime.
        TiXmlElement element(c.className);
        config->XMLDeserialize(element, 0);
        std::vector<std::string> keys;
        for (const RTTIProperty* property : record->GetProperties())
        {
            EXPECT_EQ(property->GetHelpText(), nullptr) << property->GetName();
            const char* value = config->GetPropertyValueAsString(property->GetName());
            // Building a std::string from a null pointer is undefined, so a property without a
            // text form is recorded as (none) and fails the comparison instead.
            keys.push_back(std::string(property->GetName()) + "=" + (value != nullptr ? value : "(none)"));
        }
        EXPECT_EQ(keys, c.keys);

        DravonComponent* component = config->CreateComponent(0);
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->GetConfig(), config);
        EXPECT_STREQ(component->GetClassName().c_str(), c.componentClassName);
        EXPECT_FALSE(component->HasSavedState());
        std::vector<i32> events;
        for (const i32 eventId : component->GetEventIds())
            events.push_back(eventId);
        // Order and length both count, so an extra subscription fails just as a missing one does.
        EXPECT_EQ(events, c.events);
        // The component still refers to its configuration, which is destroyed at the end of this
        // pass, so the component's reference is given up first.
        component->Release();
    }
}
} // namespace
} // namespace spawntest
