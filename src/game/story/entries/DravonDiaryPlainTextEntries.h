#pragma once
#include "game/flow/DravonSimpleItemListEntry.h"
#include "game/story/entries/DravonDiaryEntry.h"

// Entries named by their own keys: the event group is Title and the id
// Description.

// A scripted or story text. Only a text logged for the day log
// (ShowInDayLog) writes day-log texts; an empty description text falls back
// to the configuration's day-log text.
struct DravonDiaryEntryPlainText : public RTTIReflected<DravonDiaryEntryPlainText, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryPlainText";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryPlainText>& builder);

    explicit DravonDiaryEntryPlainText(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 0; }
    const char* GetEventGroup() const override { return m_title.c_str(); }
    const char* GetEventID() const override { return m_description.c_str(); }
    void WriteDayLogTitle(Dynarray<unichar>& out) const override;
    NameString GetDayLogTitleKey() const override;
    void WriteDayLogText(Dynarray<unichar>& out) const override;

    NameString m_title;
    NameString m_description;
    // Set by the diary from its caller; not saved.
    bool m_showInDayLog = false;
};

// A quest step; a major shelter step is titled by its configuration.
struct DravonDiaryEntryQuest : public RTTIReflected<DravonDiaryEntryQuest, DravonDiaryEntryPlainText>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryQuest";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryQuest>& builder);

    // Adds DRAVON_DIARYFLAG_SCAVENGE.
    explicit DravonDiaryEntryQuest(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 1; }
    // With both the shelter and the major bits, the configuration's day-log
    // title when it has one; otherwise as a plain text.
    void WriteDayLogTitle(Dynarray<unichar>& out) const override;
};

// A plain text with items.
struct DravonDiaryEntryPlainTextWithItems
    : public RTTIReflected<DravonDiaryEntryPlainTextWithItems, DravonDiaryEntryPlainText>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryPlainTextWithItems";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryPlainTextWithItems>& builder);

    explicit DravonDiaryEntryPlainTextWithItems(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 21; }

    DynarraySafe<DravonSimpleItemListEntry> m_items;
};

// A dilemma was answered; the base day-log texts.
struct DravonDiaryEntryDillema : public RTTIReflected<DravonDiaryEntryDillema, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryDillema";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryDillema>& builder);

    explicit DravonDiaryEntryDillema(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 47; }
    const char* GetEventGroup() const override { return m_title.c_str(); }
    const char* GetEventID() const override { return m_description.c_str(); }

    NameString m_title;
    NameString m_description;
};
