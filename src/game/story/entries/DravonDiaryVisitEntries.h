#pragma once
#include "game/flow/DravonSimpleItemListEntry.h"
#include "game/story/entries/DravonDiaryEntry.h"
#include "game/story/entries/DravonDiaryEntryTables.h"

// Entries of visits at the shelter door; the id is the visit's name, "default"
// without one.

// A visit ended; filed in the group of its Result ("INVALID_TYPE" outside
// the four results).
struct DravonDiaryEntryVisitor : public RTTIReflected<DravonDiaryEntryVisitor, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryVisitor";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryVisitor>& builder);

    explicit DravonDiaryEntryVisitor(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 19; }
    const char* GetEventGroup() const override { return GetDiaryVisitResultName(m_result); }
    const char* GetEventID() const override
    {
        return m_visitName.IsEmpty() ? "default" : m_visitName.c_str();
    }

    u32 m_result = 0;
    NameString m_visitName;
};

// A visit ended with items handed over.
struct DravonDiaryEntryReturnFromVisit
    : public RTTIReflected<DravonDiaryEntryReturnFromVisit, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryReturnFromVisit";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryReturnFromVisit>& builder);

    // Adds DRAVON_DIARYFLAG_TYPE_SHELTER.
    explicit DravonDiaryEntryReturnFromVisit(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 24; }
    const char* GetEventID() const override
    {
        return m_visitName.IsEmpty() ? "default" : m_visitName.c_str();
    }

    NameString m_visitName;
    DynarraySafe<DravonSimpleItemListEntry> m_items;
};
