#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/content/DravonEventDef.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// The timeline's rules that log events and unlock scavenge locations: at
// day begin, when a story item is used, and at the end of a day once events
// have happened. The day flow applies them to the running game's copies;
// `IsUsed` changes on those copies only and is saved with the game.
//
// Each record registers its keys through RegisterKeys(builder, version),
// the keys a file of that class version holds, so that older files can be
// rebuilt.

// Logs `EventGroupId`/`EventId` at a day begin once: when the shelter holds
// `[Req] ItemId` (or none is asked), on the day `[Req] Day` (or any day when
// it is negative), unless one of the groups `[Req] Not EventName` has
// logged its "default" event.
class DravonEventOnDayBeginDef : public RTTIReflected<DravonEventOnDayBeginDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonEventOnDayBeginDef";
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonEventOnDayBeginDef>& builder);
    static void RegisterKeys(RTTIClassBuilder<DravonEventOnDayBeginDef>& builder, u32 classVersion);

    // "default", the id of a group's main event.
    DravonEventOnDayBeginDef();
    DravonEventOnDayBeginDef(const DravonEventOnDayBeginDef& other) : RTTIReflected(other) { *this = other; }
    DravonEventOnDayBeginDef& operator=(const DravonEventOnDayBeginDef& other);

    DynarraySafe<NameString> m_reqNotEventName;
    bool m_isUsed = false;
    i32 m_reqDay = -1;
    NameString m_eventId;
    NameString m_eventGroupId;
    NameString m_reqItemId;
};

// Logs `EventGroupName`/`EventName` once, when the story item
// `StoryItemName` is used.
class DravonEventOnStoryItemUseDef : public RTTIReflected<DravonEventOnStoryItemUseDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonEventOnStoryItemUseDef";
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonEventOnStoryItemUseDef>& builder);
    static void RegisterKeys(RTTIClassBuilder<DravonEventOnStoryItemUseDef>& builder, u32 classVersion);

    // "default", the id of a group's main event.
    DravonEventOnStoryItemUseDef();

    bool m_isUsed = false;
    NameString m_storyItemName;
    NameString m_eventName;
    NameString m_eventGroupName;
};

// Unlocks `LocationName` once, at the end of a day, when every set event of
// `Additionalevents` has happened and, with `EventId` and `LocationName`
// both set, the event `EventGroupId`/`EventId` has.
class DravonUnlockLocationOnEventDef
    : public RTTIReflected<DravonUnlockLocationOnEventDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonUnlockLocationOnEventDef";
    static constexpr u32 kClassVersion = 3;
    static void RegisterRTTI(RTTIClassBuilder<DravonUnlockLocationOnEventDef>& builder);
    static void RegisterKeys(RTTIClassBuilder<DravonUnlockLocationOnEventDef>& builder, u32 classVersion);

    DravonUnlockLocationOnEventDef() = default;
    DravonUnlockLocationOnEventDef(const DravonUnlockLocationOnEventDef& other) : RTTIReflected(other)
    {
        *this = other;
    }
    DravonUnlockLocationOnEventDef& operator=(const DravonUnlockLocationOnEventDef& other);

    bool m_isUsed = false;
    NameString m_eventId;
    NameString m_eventGroupId;
    NameString m_locationName;
    DynarraySafe<DravonEventDef> m_additionalEvents;
};

// Unlocks `LocationName` once, when the story item `StoryItemName` is used.
class DravonUnlockLocationOnStoryItemUseDef
    : public RTTIReflected<DravonUnlockLocationOnStoryItemUseDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonUnlockLocationOnStoryItemUseDef";
    static void RegisterRTTI(RTTIClassBuilder<DravonUnlockLocationOnStoryItemUseDef>& builder);

    bool m_isUsed = false;
    NameString m_storyItemName;
    NameString m_locationName;
};
