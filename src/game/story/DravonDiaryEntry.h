#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"

// One entry of the diary: what happened (its type), to whom, on which day,
// with its flags. What the story events (DRAVON_EVENT_ONSTORYEVENT) carry
// to the dwellers.
//
// Least stand-in until the diary keeps its entries of every kind: a plain
// record with a type, whose event group is the type's name and whose event
// id is empty.
struct DravonDiaryEntry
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

    // The type's name ("INVALID_TYPE" outside the table).
    const char* GetEventGroup() const;
    const char* GetEventId() const { return ""; }
    // The text story-event listeners get beside the type name: the other
    // character's kind ("" for most kinds).
    const char* GetSecondaryText() const { return m_otherCharacterKind.c_str(); }
};
