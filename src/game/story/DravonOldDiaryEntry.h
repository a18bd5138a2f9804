#pragma once
#include "core/names/NameString.h"
#include "game/flow/DravonTime.h"
#include "platform/Types.h"
#include "reflection/SimpleGUID.h"

// One entry of the diary: what happened (its type), to whom, on which day,
// with its flags. What the story events (DRAVON_EVENT_ONSTORYEVENT) carry
// to the dwellers.
//
// Least stand-in until the diary keeps its entries of every kind: a plain
// record with a type, whose event group is the type's name and whose event
// id is empty.
struct DravonOldDiaryEntry
{
    u32 m_type = 0;
    NameString m_characterName;
    u32 m_flags = 0;
    u32 m_day = 0;

    // ---- Entries about one character's state ----
    // What the character of a "DwellerDied" entry died of; empty for the
    // other kinds.
    NameString m_cause;
    // The parameter level of a "DwellerWounded", "DwellerSickness" or
    // "DwellerHungry" entry; 0 for the other kinds.
    i32 m_level = 0;
    // The other character's kind of a kill or combat entry; empty for the
    // other kinds.
    NameString m_otherCharacterKind;

    // ---- What the emotions read ----
    // Flag bits of m_flags: an entry the emotions do not remember, one made
    // during a scavenge, and one they ignore altogether.
    static constexpr u32 kFlagNotRemembered = 0x8;
    static constexpr u32 kFlagScavenge = 0x10;
    static constexpr u32 kFlagIgnored = 0x20;

    // The entry's own identity; the diary gives a null one a fresh GUID
    // when it adds the entry, so each added entry is told apart.
    SimpleGUID m_guid;
    // The event group id when it is not the type's name; empty: the type's.
    NameString m_eventGroupId;
    // The event id inside the group; empty for most kinds.
    NameString m_eventId;
    // The character's GUID, and the GUID of the child it protects (null:
    // none), from its personal information.
    SimpleGUID m_characterGUID;
    SimpleGUID m_characterChildGUID;
    // The time of day the diary added it (the game clock's).
    DravonTime m_time;
    // The loss of a "ShelterAttacked" entry; 0 for the other kinds.
    float m_lossValue = 0.0f;
    // The biography flags of the story event that made the entry; false
    // when none did.
    bool m_forceInBioLog = false;
    bool m_forceInBioLogForChildProtectorRelation = false;

    bool CharacterHasChild() const { return !m_characterChildGUID.IsNull(); }
    // ---- End of what the emotions read ----

    // m_eventGroupId when set, else the type's name ("INVALID_TYPE" outside
    // the table).
    const char* GetEventGroup() const;
    const char* GetEventId() const { return m_eventId.c_str(); }
    // The text story-event listeners get beside the type name: the other
    // character's kind ("" for most kinds).
    const char* GetSecondaryText() const { return m_otherCharacterKind.c_str(); }
};
