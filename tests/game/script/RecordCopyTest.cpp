// The hand-written copies of the records that hold lists: each record is
// filled so that every registered property differs from a new record's,
// then copied by assignment, by construction and onto itself. A member the
// copy forgets shows as a property that differs.
#include "game/config/DravonRadioEvent.h"
#include "game/content/DravonCustomEndingDef.h"
#include "game/content/DravonCustomTraumaOnDwellerDeathDef.h"
#include "game/content/DravonItemPriceDefinition.h"
#include "game/content/DravonTimelineDayRules.h"
#include "game/content/DravonTimelineEventRules.h"
#include "game/flow/DravonTimelineRecords.h"
#include "game/shelter/DravonLocationConfig.h"
#include "game/shelter/DravonLocationPackConfig.h"
#include "game/shelter/ShelterAttackRule.h"
#include "reflection/RTTIProperty.h"
#include "reflection/RTTIRegistration.h"

#include <gtest/gtest.h>

#include <string>

namespace recordcopytest
{
NameString Name(const char* text)
{
    return NameString(text);
}

template <class T> T& AddTo(DynarraySafe<T>& list)
{
    return list[list.Grow(1, true)];
}

DravonEventDef Event(const char* group, const char* id)
{
    DravonEventDef event;
    event.m_eventGroupId = Name(group);
    event.m_eventId = Name(id);
    return event;
}

// The properties of `a` equal to those of `b`, by name ("" when none).
template <class T> std::string EqualProperties(const T& a, const T& b)
{
    std::string equal;
    for (const RTTIProperty* property : GetRTTIClassOf<T>()->GetProperties())
    {
        if (dynamic_cast<const RTTIPropertyGroup*>(property) == nullptr && property->Equals(&a, &b))
            equal += std::string(" '") + property->GetName() + "'";
    }
    return equal;
}

template <class T> void CheckCopies(void (*fill)(T&))
{
    const RTTIClass* record = GetRTTIClassOf<T>();
    ASSERT_NE(record, nullptr);
    SCOPED_TRACE(record->GetClassName());
    T source;
    fill(source);
    const T fresh;
    ASSERT_EQ(EqualProperties(source, fresh), "") << "the fill leaves these at their defaults";

    T assigned;
    assigned = source;
    EXPECT_TRUE(record->PropertiesEqual(&assigned, &source));
    const T constructed(source);
    EXPECT_TRUE(record->PropertiesEqual(&constructed, &source));

    T& self = assigned;
    assigned = self;
    EXPECT_TRUE(record->PropertiesEqual(&assigned, &source)) << "self-assignment changed the record";

    // Over a filled record, the lists shrink to the source's.
    T over;
    fill(over);
    fill(over);
    over = source;
    EXPECT_TRUE(record->PropertiesEqual(&over, &source));
}

TEST(RecordCopy, EveryPropertyOfAListHoldingRecordIsCopied)
{
    CheckCopies<DravonTimelineDwellerDisappearDef>(
        [](DravonTimelineDwellerDisappearDef& r)
        {
            r.m_disappearDwellerName = Name("Ada");
            r.m_tagToAddForDwellers = Name("Grieving");
            r.m_requiredEventGroupId = Name("Story");
            r.m_requiredEventId = Name("Left");
            r.m_registerEventGroupId = Name("Story");
            r.m_registerEventId = Name("Gone");
            r.m_daysAfterRequiredEvent = 3;
            r.m_parameterChangeSchemeName = Name("Sad");
            r.m_layerToShow = Name("Empty");
            r.m_layerToHide = Name("Bed");
            AddTo(r.m_disapearItemNames) = Name("Knife");
            r.m_active = false;
        });
    CheckCopies<DravonVariousOptionsDef>(
        [](DravonVariousOptionsDef& r)
        {
            r.m_disableScavengeButton = true;
            r.m_disableSleepInBedButton = true;
            r.m_disableSleepButton = true;
            r.m_disableWeaponGuardButton = true;
            r.m_reqDay = 4;
            AddTo(r.m_parameterChangeSchemes).m_dwellerTag = Name("Kid");
            AddTo(r.m_requiredEvents) = Event("Story", "Start");
            AddTo(r.m_dissableByEvents) = Event("Story", "End");
        });
    CheckCopies<DravonEventOnDayBeginDef>(
        [](DravonEventOnDayBeginDef& r)
        {
            AddTo(r.m_reqNotEventName) = Name("Siege");
            r.m_isUsed = true;
            r.m_reqDay = 2;
            r.m_eventId = Name("Dawn");
            r.m_eventGroupId = Name("Story");
            r.m_reqItemId = Name("Radio");
        });
    CheckCopies<DravonUnlockLocationOnEventDef>(
        [](DravonUnlockLocationOnEventDef& r)
        {
            r.m_isUsed = true;
            r.m_eventId = Name("Map");
            r.m_eventGroupId = Name("Story");
            r.m_locationName = Name("Port");
            AddTo(r.m_additionalEvents) = Event("Story", "Boat");
        });
    CheckCopies<DravonCustomTraumaOnDwellerDeathDef>(
        [](DravonCustomTraumaOnDwellerDeathDef& r)
        {
            r.m_deadDwellerName = Name("Ada");
            DravonTraumaDwellerPairDef& pair = AddTo(r.m_dwellers);
            pair.m_dwellerName = Name("Bo");
            pair.m_effectId = 3;
        });
    CheckCopies<DravonCustomEndingDef>(
        [](DravonCustomEndingDef& r)
        {
            r.m_endingIndex = 2;
            r.m_isVictory = true;
            r.m_eventName = Name("Rescued");
            r.m_eventGroupName = Name("Ending");
            AddTo(r.m_texts) = Name("EndingText");
        });
    CheckCopies<DravonItemPriceChangeRule>(
        [](DravonItemPriceChangeRule& r)
        {
            AddTo(r.m_itemNames) = Name("Water");
            r.m_from = 3;
            r.m_to = 9;
            r.m_priceMult = 1.5f;
        });
    CheckCopies<DravonItemPriceDefinition>(
        [](DravonItemPriceDefinition& r)
        {
            AddTo(r.m_itemNames) = Name("Water");
            r.m_from = 3;
            r.m_to = 9;
            r.m_priceMult = 1.5f;
        });
    CheckCopies<ShelterAttackRule>(
        [](ShelterAttackRule& r)
        {
            r.m_validFromDay = 5;
            r.m_validToDay = 40;
            r.m_nextAttackOn = 7;
            r.m_minIntervalBetweenAttacks = 2;
            r.m_maxIntervalBetweenAttacks = 4;
            AddTo(r.m_powerRules).m_attackPower = 3;
            AddTo(r.m_noStealableItems) = Name("Gun");
            r.m_enabledAfterEvent = Event("War", "Riots");
            r.m_validFromDayAfterEvent = 1;
            r.m_validToDayAfterEvent = 6;
            r.m_wasEventOccured = true;
            MaxStealableItemPair& pair = AddTo(r.m_maxStealableItemCount);
            pair.m_name = Name("Food");
            pair.m_maxCount = 2;
        });
    CheckCopies<DravonRadioChannelEvents>(
        [](DravonRadioChannelEvents& r)
        {
            r.m_isAmChannel = true;
            r.m_channelName = Name("AM1");
            AddTo(r.m_events).m_localizedText = Name("News");
        });
    CheckCopies<DravonScavengeLocationEntry>(
        [](DravonScavengeLocationEntry& r)
        {
            r.m_name = Name("Port");
            r.m_locationVersionName = Name("Night");
            r.m_alternateLocationVersionName = Name("Flooded");
            r.m_group = 2;
            r.m_disabledInWinter = true;
            r.m_blockingAvaliable = true;
            r.m_countVisits = false;
            AddTo(r.m_additionalDescription).m_minCountVisits = 2;
            r.m_disableChoppingComponentRemoval = true;
            r.m_forcedThreatLevel = 1;
        });
    CheckCopies<DravonLocationCharacterSetDef>(
        [](DravonLocationCharacterSetDef& r)
        {
            r.m_name = Name("Bandits");
            DravonLocationCharacterSpawnDef& spawn = AddTo(r.m_characterSpawnList);
            spawn.m_occuranceProbability = 0.5f;
            AddTo(spawn.m_characters) = Name("Bandit");
            AddTo(r.m_characterAdditionalInfo).m_trader = true;
        });
}

// Not a stored property, so only a direct look shows that it is copied.
TEST(RecordCopy, VanishRuleCopiesItsRunShareWithItsProperties)
{
    CheckCopies<DravonVanishItemRule>(
        [](DravonVanishItemRule& r)
        {
            AddTo(r.m_itemTags) = Name("Food");
            r.m_value = 40;
            r.m_from = 2;
            r.m_to = 8;
            r.m_valuePercentage = 0.25f;
        });
    DravonVanishItemRule source;
    source.m_valuePercentage = 0.25f;
    DravonVanishItemRule copy;
    copy = source;
    EXPECT_FLOAT_EQ(copy.m_valuePercentage, 0.25f);
}
} // namespace recordcopytest
