#pragma once
#include "game/story/entries/DravonDiaryEntry.h"

// Entries of a character parameter's level: the id is the level in decimal,
// so a kind's group holds one event per level ("1", "2", ...).

// The base of the leveled kinds. Its id is written into one buffer that all
// leveled entries share and the next call overwrites: intern it at once.
struct DravonDiaryLeveledParamEntry : public RTTIReflected<DravonDiaryLeveledParamEntry, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryLeveledParamEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryLeveledParamEntry>& builder);

    explicit DravonDiaryLeveledParamEntry(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 0; }
    const char* GetEventID() const override;

    u32 m_level = 0;
};

// The base of the leveled kinds of several dwellers, built by the day-begin
// grouping: about its own dweller and every listed one.
struct DravonDiaryGroupLeveledParamEntry
    : public RTTIReflected<DravonDiaryGroupLeveledParamEntry, DravonDiaryLeveledParamEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryGroupLeveledParamEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryGroupLeveledParamEntry>& builder);

    explicit DravonDiaryGroupLeveledParamEntry(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    bool IsAboutCharacter(const NameString& name) const override;
    bool IsAboutKid() const override;
    bool IsAboutProtector() const override;

    DynarraySafe<NameString> m_characterNames;
};

// A dweller's sickness rose to Level.
struct DravonDiaryEntryDwellerSickness
    : public RTTIReflected<DravonDiaryEntryDwellerSickness, DravonDiaryLeveledParamEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryDwellerSickness";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryDwellerSickness>& builder);

    explicit DravonDiaryEntryDwellerSickness(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 12; }
};

// A dweller's wounds rose to Level.
struct DravonDiaryEntryDwellerWounded
    : public RTTIReflected<DravonDiaryEntryDwellerWounded, DravonDiaryLeveledParamEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryDwellerWounded";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryDwellerWounded>& builder);

    explicit DravonDiaryEntryDwellerWounded(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 13; }
};

// The shelter's temperature level of the day.
struct DravonDiaryEntryShelterHeatLevel
    : public RTTIReflected<DravonDiaryEntryShelterHeatLevel, DravonDiaryLeveledParamEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryShelterHeatLevel";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryShelterHeatLevel>& builder);

    explicit DravonDiaryEntryShelterHeatLevel(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 14; }
};

// A dweller's hunger rose to Level.
struct DravonDiaryEntryDwellerHungry
    : public RTTIReflected<DravonDiaryEntryDwellerHungry, DravonDiaryLeveledParamEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryDwellerHungry";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryDwellerHungry>& builder);

    explicit DravonDiaryEntryDwellerHungry(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 20; }
};

// A dweller's morale passed the highest level logged before.
struct DravonDiaryEntryDwellerMorale
    : public RTTIReflected<DravonDiaryEntryDwellerMorale, DravonDiaryLeveledParamEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryDwellerMorale";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryDwellerMorale>& builder);

    explicit DravonDiaryEntryDwellerMorale(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 38; }
};

// Several dwellers are wounded; Level is the highest.
struct DravonDiaryEntryGroupWounded
    : public RTTIReflected<DravonDiaryEntryGroupWounded, DravonDiaryGroupLeveledParamEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryGroupWounded";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryGroupWounded>& builder);

    explicit DravonDiaryEntryGroupWounded(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 29; }
};

// Several dwellers are sick; Level is the highest.
struct DravonDiaryEntryGroupSick
    : public RTTIReflected<DravonDiaryEntryGroupSick, DravonDiaryGroupLeveledParamEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryGroupSick";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryGroupSick>& builder);

    explicit DravonDiaryEntryGroupSick(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 30; }
};

// Several dwellers are hungry; Level is the highest.
struct DravonDiaryEntryGroupHungry
    : public RTTIReflected<DravonDiaryEntryGroupHungry, DravonDiaryGroupLeveledParamEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryGroupHungry";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryGroupHungry>& builder);

    explicit DravonDiaryEntryGroupHungry(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 31; }
};
