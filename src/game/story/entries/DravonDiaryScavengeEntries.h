#pragma once
#include "game/flow/DravonSimpleItemListEntry.h"
#include "game/story/entries/DravonDiaryEntry.h"

// Entries of the scavenging nights.

// A location was scavenged.
struct DravonDiaryEntryLocationVisited
    : public RTTIReflected<DravonDiaryEntryLocationVisited, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryLocationVisited";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryLocationVisited>& builder);

    explicit DravonDiaryEntryLocationVisited(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 2; }

    NameString m_locationName;
};

// Items of Value were stolen. The id is that of the configuration's
// "ItemsStolen" event with the lowest threshold at or above Value (the
// highest threshold's above them all); none without such events.
struct DravonDiaryEntryItemsStolen : public RTTIReflected<DravonDiaryEntryItemsStolen, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryItemsStolen";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryItemsStolen>& builder);

    // Adds DRAVON_DIARYFLAG_SCAVENGE.
    explicit DravonDiaryEntryItemsStolen(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 3; }
    const char* GetEventID() const override;

    float m_value = 0.0f;
};

// A scavenger came back late.
struct DravonDiaryEntryLateFromScavenge
    : public RTTIReflected<DravonDiaryEntryLateFromScavenge, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryLateFromScavenge";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryLateFromScavenge>& builder);

    explicit DravonDiaryEntryLateFromScavenge(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 10; }
};

// A scavenger came back: "WithItems" or "NoItems".
struct DravonDiaryEntryReturnedFromScavenge
    : public RTTIReflected<DravonDiaryEntryReturnedFromScavenge, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryReturnedFromScavenge";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryReturnedFromScavenge>& builder);

    explicit DravonDiaryEntryReturnedFromScavenge(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 11; }
    const char* GetEventID() const override { return m_items.IsEmpty() ? "NoItems" : "WithItems"; }

    DynarraySafe<DravonSimpleItemListEntry> m_items;
};
