/*
 * Checks the combat configuration from three sides: the reflected class the registry knows, an
 * object made by class name together with the component it creates, and an object read from XML.
 * Names, defaults and the order of lists are compared literally, so a renamed property or a
 * reordered event subscription shows up here.
 */
#include "game/characters/DravonCombatComponent.h"
#include "game/characters/DravonCombatComponentConfig.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/GameEntityKinds.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

// The combat configuration as data files name it, its defaults (a cutoff of
// 0 among them, so that a file giving only an amplitude keeps the
// close-combat probability steady), and the component it makes.
TEST(CombatConfigRecord, TheConfigurationKeepsItsKeysAndDefaultsAndMakesTheCombatComponent)
{
    LinkGameEntityKinds();
    const RTTIClass* record = RTTIClassRegistry::GetInstance().FindClass("DravonCombatComponentConfig");
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->GetBaseClass(), nullptr);
    EXPECT_STREQ(record->GetBaseClass()->GetClassName(), "DravonComponentConfig");
    // Each name gets a space in front, so one comparison covers both the names and their order: a
    // property added, dropped or moved changes the string.
    std::string keys;
    for (const RTTIProperty* property : record->GetProperties())
    {
        keys += std::string(" ") + property->GetName();
        EXPECT_EQ(property->GetFlags(), 0u) << property->GetName();
    }
    EXPECT_EQ(
        keys,
        " BaseHitProbability BaseCloseCombatHitProbability CloseCombatHitProbabilityFluctuationPeriod "
        "CloseCombatHitProbabilityFluctuationAmplitude CloseCombatHitProbabilityFluctuationAmplitudeCutoff");

    std::unique_ptr<RTTIPolyBaseClass> made(ClassFactory::Create("DravonCombatComponentConfig"));
    // Only borrows the object that `made` owns, and the component created below points back to it.
    // Locals are destroyed in reverse order, so the component goes before its configuration.
    auto* config = dynamic_cast<DravonCombatComponentConfig*>(made.get());
    ASSERT_NE(config, nullptr);
    EXPECT_FLOAT_EQ(config->m_baseHitProbability, 0.5f);
    EXPECT_FLOAT_EQ(config->m_baseCloseCombatHitProbability, 0.5f);
    EXPECT_FLOAT_EQ(config->m_closeCombatHitProbabilityFluctuationPeriod, 1.0f);
    EXPECT_FLOAT_EQ(config->m_closeCombatHitProbabilityFluctuationAmplitude, 0.0f);
    EXPECT_FLOAT_EQ(config->m_closeCombatHitProbabilityFluctuationAmplitudeCutoff, 0.0f);

    std::unique_ptr<DravonComponent> component(config->CreateComponent(0));
    ASSERT_NE(dynamic_cast<DravonCombatComponent*>(component.get()), nullptr);
    // The component reports its base class's name, which is why its real type is checked by the
    // cast above and not by name.
    EXPECT_STREQ(component->GetClassName().c_str(), "DravonComponent");
    EXPECT_EQ(component->GetConfig(), config);
    EXPECT_FALSE(component->HasSavedState());
    // Copied so that the whole list can be compared at once, order included. A new subscription
    // has to be added to the expected list at the same place.
    std::vector<i32> events(component->GetEventIds().begin(), component->GetEventIds().end());
    EXPECT_EQ(events, (std::vector<i32>{DRAVON_EVENT_GETCOMBATINFO, DRAVON_EVENT_CALCULATEDISTANTCOMBAT,
                                        DRAVON_EVENT_BEGINCLOSECOMBAT, DRAVON_EVENT_FORCECLOSECOMBAT,
                                        DRAVON_EVENT_UPDATE, DRAVON_EVENT_GETCLOSECOMBATHITPROBINFO,
                                        DRAVON_EVENT_FINISHCLOSECOMBAT, DRAVON_EVENT_ISDURINGCLOSECOMBAT,
                                        DRAVON_EVENT_ISDURINGCOMBATCOOLDOWN, DRAVON_EVENT_REDUCEHP,
                                        DRAVON_EVENT_SHOTOCCURED, DRAVON_EVENT_TARGETTRULYINSIGHTRANGE,
                                        DRAVON_EVENT_TARGETTRULYOUTOFSIGHTRANGE,
                                        DRAVON_EVENT_GETTIMESINCEANYDWELLERINSIGHT,
                                        DRAVON_EVENT_NOTIFYCLOSECOMBAT, DRAVON_EVENT_SIMULATECLOSECOMBAT}));

    // Read from a file's form: what the file leaves out keeps its default.
    TiXmlDocument document;
    document.Parse(
        "<DravonCombatComponentConfig><Properties ClassName=\"DravonCombatComponentConfig\">"
        "<Prop Name=\"CloseCombatHitProbabilityFluctuationAmplitude\" Value=\"0.1\" />"
        "<Prop Name=\"BaseHitProbability\" Value=\"0.7\" /></Properties></DravonCombatComponentConfig>");
    // Asserted before the root element is dereferenced, since text that does not parse may leave
    // none.
    ASSERT_FALSE(document.Error());
    DravonCombatComponentConfig read;
    // The two keys stand in another order than in the record, so they have to be found by name.
    // Their values differ from the defaults of 0.5 and 0.0, which tells a value that was read from
    // one left alone.
    read.XMLDeserialize(*document.RootElement(), 0);
    EXPECT_FLOAT_EQ(read.m_baseHitProbability, 0.7f);
    EXPECT_FLOAT_EQ(read.m_closeCombatHitProbabilityFluctuationAmplitude, 0.1f);
    EXPECT_FLOAT_EQ(read.m_closeCombatHitProbabilityFluctuationAmplitudeCutoff, 0.0f);
    EXPECT_FLOAT_EQ(read.m_baseCloseCombatHitProbability, 0.5f);
}
