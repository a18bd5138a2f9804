#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonGameEntity;

// The records of the biography ("bio log"): per character, tiers of history
// texts, each text earned by the diary events (or the trauma) it requires,
// and the texts of the end-of-game log.

// One requirement of a history text. With "EventID": a diary entry of that
// event group (and, when "EventSubID" is not empty, that event id; with
// "EventHero", about the dweller itself) happened, or with
// "InvertCondition" did not. Without "EventID": the dweller's trauma is not
// above "TraumaLimit" (a negative limit is never met).
class DravonBioLogRequiredEventsEntry
    : public RTTIReflected<DravonBioLogRequiredEventsEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonBioLogRequiredEventsEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonBioLogRequiredEventsEntry>& builder);

    // Whether `dweller` meets the requirement. Reads the game's diary
    // (every entry from day 0, newest first, leaving out entries flagged
    // 0x8) or asks the dweller for its trauma (DRAVON_GET_TRAUMAINFO); a null
    // dweller matches no hero and has no trauma to ask.
    bool IsSatisfied(DravonGameEntity* dweller) const;

    NameString m_eventId;
    NameString m_eventSubId;
    i32 m_traumaLimit = -1;
    bool m_eventHero = false;
    bool m_invertCondition = false;
};

// One history text (a text key) and what it requires.
class DravonBioLogDwellerHistoryEntry
    : public RTTIReflected<DravonBioLogDwellerHistoryEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonBioLogDwellerHistoryEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonBioLogDwellerHistoryEntry>& builder);

    DravonBioLogDwellerHistoryEntry() = default;
    DravonBioLogDwellerHistoryEntry(const DravonBioLogDwellerHistoryEntry& other) { *this = other; }
    DravonBioLogDwellerHistoryEntry& operator=(const DravonBioLogDwellerHistoryEntry& other);

    // Whether every requirement is satisfied (true without any).
    bool IsEarnedBy(DravonGameEntity* dweller) const;

    NameString m_text;
    DynarraySafe<DravonBioLogRequiredEventsEntry> m_requiredEvents;
};

// One tier of a character's history: its candidate texts, in preference
// order.
class DravonBioLogDwellerHistory : public RTTIReflected<DravonBioLogDwellerHistory, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonBioLogDwellerHistory";
    static void RegisterRTTI(RTTIClassBuilder<DravonBioLogDwellerHistory>& builder);

    DravonBioLogDwellerHistory() = default;
    DravonBioLogDwellerHistory(const DravonBioLogDwellerHistory& other) { *this = other; }
    DravonBioLogDwellerHistory& operator=(const DravonBioLogDwellerHistory& other);

    DynarraySafe<DravonBioLogDwellerHistoryEntry> m_dwellerHistoryEntries;
};

// The biography of the character whose "BioLogID" is "DwellerID": its end
// log texts and its history tiers, in tier order.
class DravonBioLogSettingsEntry : public RTTIReflected<DravonBioLogSettingsEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonBioLogSettingsEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonBioLogSettingsEntry>& builder);

    DravonBioLogSettingsEntry() = default;
    DravonBioLogSettingsEntry(const DravonBioLogSettingsEntry& other) { *this = other; }
    DravonBioLogSettingsEntry& operator=(const DravonBioLogSettingsEntry& other);

    // Appends to `texts`, for every tier (a negative `tier`) or the one tier
    // given, in ascending order, the Text of the tier's first entry that
    // `dweller` has earned; a tier without one adds nothing, a tier beyond
    // the list neither.
    void CollectHistoryTexts(DravonGameEntity* dweller, DynarraySafe<NameString>& texts, i32 tier) const;

    NameString m_dwellerId;
    NameString m_endLogDeathLocalizedText;
    NameString m_endLogSuicideLocalizedText;
    NameString m_endLogLeftLocalizedText;
    NameString m_endLogChildLeftLocalizedText;
    DynarraySafe<DravonBioLogDwellerHistory> m_dwellerHistory;
};
