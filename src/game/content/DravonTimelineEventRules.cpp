/*
 * Describes the timeline's event and unlock rules to the reflection system and copies the two
 * rules that hold arrays. For the three versioned rules, RegisterRTTI sets the class version and
 * hands the same number to RegisterKeys, which can also be called with an older version. The rules
 * are not applied here; IsUsed is only registered and copied.
 */
#include "game/content/DravonTimelineEventRules.h"

#include "game/config/VersionedKeyList.h"
#include "game/content/DravonTimelineFlags.h"
#include "reflection/SerializationMode.h"

static const RTTIRegistration<DravonEventOnDayBeginDef> s_eventOnDayBeginDefRegistration;
static const RTTIRegistration<DravonEventOnStoryItemUseDef> s_eventOnStoryItemUseDefRegistration;
static const RTTIRegistration<DravonUnlockLocationOnEventDef> s_unlockLocationOnEventDefRegistration;
static const RTTIRegistration<DravonUnlockLocationOnStoryItemUseDef>
    s_unlockLocationOnStoryItemUseDefRegistration;

// Only the event id is preset; the group id starts empty and has to come from the data.
DravonEventOnDayBeginDef::DravonEventOnDayBeginDef() : m_eventId("default") {}

// The copy constructor also runs through this operator, so a member added to the class must be
// added here too, or copies would keep its initial value.
DravonEventOnDayBeginDef& DravonEventOnDayBeginDef::operator=(const DravonEventOnDayBeginDef& other)
{
    if (this == &other)
        return *this;
    m_reqNotEventName.Assign(other.m_reqNotEventName);
    m_isUsed = other.m_isUsed;
    m_reqDay = other.m_reqDay;
    m_eventId = other.m_eventId;
    m_eventGroupId = other.m_eventGroupId;
    m_reqItemId = other.m_reqItemId;
    return *this;
}

void DravonEventOnDayBeginDef::RegisterRTTI(RTTIClassBuilder<DravonEventOnDayBeginDef>& builder)
{
    // The version and the key list use one constant, so they cannot disagree for the current form.
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

void DravonEventOnDayBeginDef::RegisterKeys(RTTIClassBuilder<DravonEventOnDayBeginDef>& builder,
                                            u32 classVersion)
{
    using R = DravonEventOnDayBeginDef;
    VersionedKeyList<R> keys(builder, classVersion);
    keys.Key("EventGroupId", &R::m_eventGroupId, 2);
    keys.Key("EventId", &R::m_eventId);
    // The bracketed prefix is part of the key string itself.
    keys.Key("[Req] ItemId", &R::m_reqItemId);
    keys.Key("[Req] Day", &R::m_reqDay);
    keys.Key("[Req] Not EventName", &R::m_reqNotEventName, 0, kPropertyHintList);
    // In Key the hint flags are the fourth argument, so the third is written out as 0 to reach
    // them.
    keys.Key("IsUsed", &R::m_isUsed, 0, kTimelineRunTimeMarkFlags);
}

DravonEventOnStoryItemUseDef::DravonEventOnStoryItemUseDef() : m_eventName("default") {}

void DravonEventOnStoryItemUseDef::RegisterRTTI(RTTIClassBuilder<DravonEventOnStoryItemUseDef>& builder)
{
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

void DravonEventOnStoryItemUseDef::RegisterKeys(RTTIClassBuilder<DravonEventOnStoryItemUseDef>& builder,
                                                u32 classVersion)
{
    using R = DravonEventOnStoryItemUseDef;
    VersionedKeyList<R> keys(builder, classVersion);
    keys.Key("StoryItemName", &R::m_storyItemName);
    keys.Key("EventGroupName", &R::m_eventGroupName, 2);
    keys.Key("EventName", &R::m_eventName);
    keys.Key("IsUsed", &R::m_isUsed, 0, kTimelineRunTimeMarkFlags);
}

DravonUnlockLocationOnEventDef&
DravonUnlockLocationOnEventDef::operator=(const DravonUnlockLocationOnEventDef& other)
{
    // Self-assignment returns before Assign is asked to copy the array onto itself.
    if (this == &other)
        return *this;
    m_isUsed = other.m_isUsed;
    m_eventId = other.m_eventId;
    m_eventGroupId = other.m_eventGroupId;
    m_locationName = other.m_locationName;
    m_additionalEvents.Assign(other.m_additionalEvents);
    return *this;
}

void DravonUnlockLocationOnEventDef::RegisterRTTI(RTTIClassBuilder<DravonUnlockLocationOnEventDef>& builder)
{
    builder.SetVersion(kClassVersion);
    RegisterKeys(builder, kClassVersion);
}

void DravonUnlockLocationOnEventDef::RegisterKeys(RTTIClassBuilder<DravonUnlockLocationOnEventDef>& builder,
                                                  u32 classVersion)
{
    using R = DravonUnlockLocationOnEventDef;
    VersionedKeyList<R> keys(builder, classVersion);
    keys.Key("EventGroupId", &R::m_eventGroupId, 2);
    // This id has no "default" preset: an empty id means that no main event is required, leaving
    // the additional events as the condition.
    keys.Key("EventId", &R::m_eventId);
    keys.Key("Additionalevents", &R::m_additionalEvents, 0, kPropertyHintList);
    keys.Key("LocationName", &R::m_locationName);
    keys.Key("IsUsed", &R::m_isUsed, 0, kTimelineRunTimeMarkFlags);
}

void DravonUnlockLocationOnStoryItemUseDef::RegisterRTTI(
    RTTIClassBuilder<DravonUnlockLocationOnStoryItemUseDef>& builder)
{
    using R = DravonUnlockLocationOnStoryItemUseDef;
    builder.Add("StoryItemName", &R::m_storyItemName);
    builder.Add("LocationName", &R::m_locationName);
    // This record has no class version and registers directly; builder.Add takes the flags third,
    // where Key takes them fourth.
    builder.Add("IsUsed", &R::m_isUsed, kTimelineRunTimeMarkFlags);
}
