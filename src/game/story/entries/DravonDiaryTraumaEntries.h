#pragma once
#include "game/flow/DravonSimpleItemListEntry.h"
#include "game/story/entries/DravonDiaryEntry.h"

// Entries of a trauma effect a dweller suffered.

// A dweller suffered a trauma effect, possibly with a second dweller. Filed in
// the group its trauma definition names (EventId) under the effect's name
// (Description). For the child-help effect the entry's own dweller sees the
// other dweller as its subject; texts take the forms of both dwellers, with
// "^CharacterName^" and "^OtherCharacterName^".
struct DravonDiaryEntryTraumaEffect : public RTTIReflected<DravonDiaryEntryTraumaEffect, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryTraumaEffect";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryTraumaEffect>& builder);

    explicit DravonDiaryEntryTraumaEffect(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 17; }
    const char* GetEventGroup() const override { return m_eventId.c_str(); }
    const char* GetEventID() const override { return m_description.c_str(); }
    SimpleGUID GetDwellerGuid(const SimpleGUID& viewer) const override;
    bool IsAboutCharacter(const NameString& name) const override;
    bool IsAboutKid() const override;
    bool IsAboutProtector() const override;
    bool IsDwellerGone() const override;
    // Ignores protectorMode; a missing record's form selector stays 2.
    void FormatText(const NameString& key, Dynarray<unichar>& out, bool protectorMode) const override;

    NameString m_eventId;
    NameString m_description;
    NameString m_otherDwellerName;
    u32 m_traumaEffectId = 0;
};

// A dweller left the shelter for good, robbing it when it took Items.
struct DravonDiaryEntryTraumaDwellerLeftShelter
    : public RTTIReflected<DravonDiaryEntryTraumaDwellerLeftShelter, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryTraumaDwellerLeftShelter";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryTraumaDwellerLeftShelter>& builder);

    explicit DravonDiaryEntryTraumaDwellerLeftShelter(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 17; }
    const char* GetEventID() const override
    {
        return m_items.IsEmpty() ? "LeftShelter" : "LeftAndRobbedShelter";
    }
    // -2 for a kid, else 0.
    i32 GetMarker() const override;
    bool IsDwellerGone() const override { return true; }

    DynarraySafe<DravonSimpleItemListEntry> m_items;
};
