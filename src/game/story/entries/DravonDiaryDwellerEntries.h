#pragma once
#include "game/flow/DravonSimpleItemListEntry.h"
#include "game/story/entries/DravonDiaryEntry.h"
#include "game/story/entries/DravonDiaryEntryTables.h"

// Entries about a dweller's own fate: death, anger, shortages, endings.

// A dweller died of DeathCause. The big picture is the dweller's closed-eyes
// portrait; the end log shows it too for a death by sickness or during a
// visit, unless a kid's or protector's picture applies first.
struct DravonDiaryEntryDwellerDied : public RTTIReflected<DravonDiaryEntryDwellerDied, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryDwellerDied";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryDwellerDied>& builder);

    // Adds DRAVON_DIARYFLAG_TYPE_MAJOR.
    explicit DravonDiaryEntryDwellerDied(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 4; }
    const char* GetEventID() const override { return m_deathCause.c_str(); }
    i32 GetMarker() const override { return -1; }
    bool IsDwellerGone() const override { return true; }
    NameString GetBigPictureTextureName() const override;
    Vector GetBigPictureTileData() const override;
    bool GetEndLogPicture(DravonTextureData& picture) const override;

    NameString m_deathCause;
};

// A dweller got angry, or ran away (with Items) and is gone.
struct DravonDiaryEntryDwellerAngry : public RTTIReflected<DravonDiaryEntryDwellerAngry, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryDwellerAngry";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryDwellerAngry>& builder);

    explicit DravonDiaryEntryDwellerAngry(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 34; }
    const char* GetEventID() const override { return m_runAway ? "RunAway" : "Angry"; }
    bool IsDwellerGone() const override { return m_runAway; }

    // Filled only when the dweller ran away.
    DynarraySafe<DravonSimpleItemListEntry> m_items;
    bool m_runAway = false;
};

// A dweller's history; no operation creates it.
struct DravonDiaryEntryDwellerHistory : public RTTIReflected<DravonDiaryEntryDwellerHistory, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryDwellerHistory";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryDwellerHistory>& builder);

    explicit DravonDiaryEntryDwellerHistory(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 18; }
};

// A dweller was cheered up; no operation creates it.
struct DravonDiaryEntryDwellerForceCheerUp
    : public RTTIReflected<DravonDiaryEntryDwellerForceCheerUp, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryDwellerForceCheerUp";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryDwellerForceCheerUp>& builder);

    explicit DravonDiaryEntryDwellerForceCheerUp(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 23; }
};

// A sickness passed without effect; the empty id.
struct DravonDiaryEntryDwellerSicknessNoEffect
    : public RTTIReflected<DravonDiaryEntryDwellerSicknessNoEffect, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryDwellerSicknessNoEffect";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryDwellerSicknessNoEffect>& builder);

    explicit DravonDiaryEntryDwellerSicknessNoEffect(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 33; }
    const char* GetEventID() const override { return ""; }
};

// A dweller lacked a stimulant; the id is the stimulant's name ("INVALID"
// outside the table).
struct DravonDiaryEntryStimulantShortage
    : public RTTIReflected<DravonDiaryEntryStimulantShortage, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryStimulantShortage";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryStimulantShortage>& builder);

    explicit DravonDiaryEntryStimulantShortage(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 25; }
    const char* GetEventID() const override { return GetDiaryStimulantName(m_stimulantID); }

    u32 m_stimulantID = 0;
};

// A dweller's special ending.
struct DravonDiarySpecialDwellerEnding
    : public RTTIReflected<DravonDiarySpecialDwellerEnding, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiarySpecialDwellerEnding";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiarySpecialDwellerEnding>& builder);

    explicit DravonDiarySpecialDwellerEnding(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 48; }

    NameString m_ending;
};

// The war ended with Ending.
struct DravonDiaryEntryWarEnded : public RTTIReflected<DravonDiaryEntryWarEnded, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryWarEnded";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryWarEnded>& builder);

    explicit DravonDiaryEntryWarEnded(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 22; }

    NameString m_ending;
};
