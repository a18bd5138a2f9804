/*
 * Walks a table of class names through the reflection registry and the class factory. For every
 * row the registered record's keys are compared with an ordered list. Rows that name a component
 * go further: an instance is made by name, deserialised from an element without values, checked
 * for its default text and asked for its component, which must point back to that same
 * configuration. The remaining rows stop after the key check, and their multipliers are read from
 * plain instances at the end.
 */
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "game/entities/GameEntityKinds.h"
#include "game/entities/components/DravonOverrideSoundParamsEntries.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>

// The ambience configurations as templates name and store them: made by
// class name, their keys in order, the defaults an entry without values
// reads, and the components they make.
namespace ambiencerecordstest
{
// Joins the property names with single spaces in the record's own order, so a reordered key fails
// the comparison just as a missing one does.
std::string KeysOf(const RTTIClass& record)
{
    std::string keys;
    for (const RTTIProperty* property : record.GetProperties())
        keys += (keys.empty() ? "" : " ") + std::string(property->GetName());
    return keys;
}

TEST(AmbienceClassRecords, EachConfigurationIsMadeByNameReadsItsDefaultsAndMakesItsComponent)
{
    struct RecordCase
    {
        // A null key skips the default-text check, and a null component name ends the row after
        // its keys.
        const char* className;
        const char* keys;
        // One key and the text it reads from an entry without values.
        const char* key;
        const char* defaultText;
        const char* componentName;
    };
    const RecordCase cases[] = {
        {"DravonAmbientEffectComponentConfig", "SFXTable", nullptr, nullptr, "DravonAmbientEffectComponent"},
        {"DravonAmbientSoundComponentConfig", "SoundTableEntryName", "SoundTableEntryName", "",
         "DravonAmbientSoundComponent"},
        {"DravonAutoAnimationPlayComponentConfig", "AnimationName", "AnimationName", "Loop",
         "DravonAutoAnimationPlayComponent"},
        {"DravonOverrideSoundParamsComponentConfig", "HearableSoundsMultipliers GameplaySoundsMultipliers",
         nullptr, nullptr, "DravonOverrideSoundParamsComponent"},
        // Embedded by value: never made by name.
        {"DravonOverrideHearableSoundParamsEntry", "VolumeMultiplier Sounds", nullptr, nullptr, nullptr},
        {"DravonOverrideGameplaySoundParamsEntry", "RangeMultiplier Sounds", nullptr, nullptr, nullptr},
    };
    LinkGameEntityKinds();
    for (const RecordCase& c : cases)
    {
        SCOPED_TRACE(c.className);
        const RTTIClass* record = RTTIClassRegistry::GetInstance().FindClass(c.className);
        ASSERT_NE(record, nullptr) << "not registered";
        EXPECT_EQ(KeysOf(*record), c.keys);
        if (c.componentName == nullptr)
            continue;

        std::unique_ptr<RTTIPolyBaseClass> made(ClassFactory::Create(c.className));
        ASSERT_NE(made, nullptr);
        // The element has no attributes or children, so any text read afterwards is a default,
        // such as "Loop" for AnimationName.
        TiXmlElement element(c.className);
        made->XMLDeserialize(element, 0);
        if (c.key != nullptr)
        {
            const char* text = made->GetPropertyValueAsString(c.key);
            ASSERT_NE(text, nullptr);
            EXPECT_STREQ(text, c.defaultText);
        }
        auto* config = dynamic_cast<DravonComponentConfig*>(made.get());
        ASSERT_NE(config, nullptr);
        EXPECT_STREQ(config->GetClassName(), c.className);
        // Declared after the owner of the configuration, so the component is destroyed first and
        // its pointer to the configuration never dangles.
        std::unique_ptr<DravonComponent> component(config->CreateComponent(0));
        ASSERT_NE(component, nullptr);
        EXPECT_STREQ(component->GetRTTIClass()->GetClassName(), c.componentName);
        EXPECT_STREQ(component->GetClassName().c_str(), "DravonComponent")
            << "looked up under the base's name";
        EXPECT_EQ(component->GetConfig(), config);
        EXPECT_FALSE(component->HasSavedState());
    }
    EXPECT_EQ(DravonOverrideHearableSoundParamsEntry().m_volumeMultiplier, 1.0f);
    EXPECT_EQ(DravonOverrideGameplaySoundParamsEntry().m_rangeMultiplier, 1.0f);
}
} // namespace ambiencerecordstest
