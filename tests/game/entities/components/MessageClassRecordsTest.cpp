/*
 * Checks component configurations through the reflection system: lookup by class name, creation by
 * the factory, reading from XML and listing of properties with their values. Each configuration
 * then makes its component, whose event ids and link back to the configuration are compared with
 * what the table and the test expect. A second test parses a nested record and checks that the
 * value inside it reaches the embedded object.
 */
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/GameEntityKinds.h"
#include "game/entities/components/DravonScavengeLocationListComponent.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

// The location, scavenge-location-list and world-message configurations as
// templates name them: made by class name, their keys in order without help
// texts, the defaults an entry without values reads, and the component each
// one makes.
namespace messageclassrecordstest
{
struct MessageRecordCase
{
    const char* className;
    // "Key=default" per property, in declaration order ("Key" alone for an
    // embedded record).
    std::vector<std::string> keys;
    // Ids the made component listens to, in the order GetEventIds yields them.
    std::vector<i32> events;
};

TEST(MessageClassRecords, TheConfigurationsReadTheirKeysAndMakeTheirComponents)
{
    // Comes before the lookups by name, which need the classes to be registered.
    LinkGameEntityKinds();
    const MessageRecordCase cases[] = {
        {"DravonLocationComponentConfig", {"Music=", "LocationTags="}, {DRAVON_EVENT_NEWSCENEPLAY}},
        {"DravonScavengeLocationListComponentConfig", {"ScavengeLocations"}, {DRAVON_EVENT_ONFIRSTINIT}},
        {"DravonWorldMessageConfig",
         {"LivingTime=5.000000", "UIEntityName=", "RecipeName=", "SubRecipeName=", "MessageElementName="},
         {DRAVON_EVENT_UPDATE}},
    };
    for (const MessageRecordCase& c : cases)
    {
        SCOPED_TRACE(c.className);
        const RTTIClass* record = RTTIClassRegistry::GetInstance().FindClass(c.className);
        ASSERT_NE(record, nullptr) << "not registered";
        ASSERT_NE(record->GetBaseClass(), nullptr);
        EXPECT_STREQ(record->GetBaseClass()->GetClassName(), "DravonComponentConfig");

        // Owns the object through its base type; config below only borrows it and stays valid
        // until the iteration ends, after the component's release.
        std::unique_ptr<RTTIPolyBaseClass> made(ClassFactory::Create(c.className));
        auto* config = dynamic_cast<DravonComponentConfig*>(made.get());
        ASSERT_NE(config, nullptr);
        EXPECT_STREQ(config->GetClassName(), c.className);
        // An element without children or attributes, so the values read afterwards are defaults,
        // such as 5.000000 for LivingTime.
        TiXmlElement element(c.className);
        config->XMLDeserialize(element, 0);
        std::vector<std::string> keys;
        for (const RTTIProperty* property : record->GetProperties())
        {
            EXPECT_EQ(property->GetHelpText(), nullptr) << property->GetName();
            // An embedded record is listed by its bare name, and its flags are checked in place of
            // a value text.
            if (std::string(property->GetName()) == "ScavengeLocations")
            {
                EXPECT_EQ(property->GetFlags(),
                          DravonScavengeLocationListComponentConfig::kScavengeLocationsFlags);
                keys.push_back(property->GetName());
                continue;
            }
            // A null value becomes "(none)", which no expected key contains, so it fails as a
            // readable mismatch; building a std::string from null would be undefined.
            const char* value = config->GetPropertyValueAsString(property->GetName());
            keys.push_back(std::string(property->GetName()) + "=" + (value != nullptr ? value : "(none)"));
        }
        // Comparing whole vectors also catches an extra, missing or reordered property.
        EXPECT_EQ(keys, c.keys);

        DravonComponent* component = config->CreateComponent(0);
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->GetConfig(), config);
        // All three components report this same class name, so it is the event ids that tell them
        // apart.
        EXPECT_STREQ(component->GetClassName().c_str(), "DravonComponent");
        EXPECT_FALSE(component->HasSavedState());
        std::vector<i32> events;
        for (const i32 eventId : component->GetEventIds())
            events.push_back(eventId);
        EXPECT_EQ(events, c.events);
        // Released while the configuration it points to is still alive.
        component->Release();
    }
}

TEST(MessageClassRecords, TheEmbeddedScavengeLocationsReadTheirAllUnlockedSwitch)
{
    LinkGameEntityKinds();
    TiXmlDocument document;
    // The ScavengeLocations property carries no Value of its own but a second Properties block
    // with its own ClassName, and AllUnlocked is set inside that.
    document.Parse(R"(<DravonScavengeLocationListComponentConfig>
  <Properties ClassName="DravonScavengeLocationListComponentConfig"><Prop Name="ScavengeLocations">
    <Properties ClassName="DravonScavengeLocationsConfig"><Prop Name="AllUnlocked" Value="1"/></Properties>
  </Prop></Properties>
</DravonScavengeLocationListComponentConfig>)");
    // Text that fails to parse may leave no root element; stopping here keeps the dereference
    // below valid.
    ASSERT_NE(document.RootElement(), nullptr);
    DravonScavengeLocationListComponentConfig config;
    config.XMLDeserialize(*document.RootElement(), 0);
    EXPECT_TRUE(config.m_scavengeLocations.m_allUnlocked);
}
} // namespace messageclassrecordstest
