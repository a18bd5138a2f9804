/*
 * Declares the child entries as thin classes over the common diary entry, each supplying a class
 * name and a fixed entry type. What sets them apart is that identity alone: they add no fields and
 * leave the event id and the IsAbout queries to the base.
 */
#pragma once
#include "game/story/entries/DravonDiaryEntry.h"

// Entries of the shelter's children.

// A child was given a new home.
struct DravonDiaryEntryChildNewHome : public RTTIReflected<DravonDiaryEntryChildNewHome, DravonDiaryEntry>
{
    // One constant serves both the static name and GetClassName, so the two cannot drift apart.
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryChildNewHome";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryChildNewHome>& builder);

    // With both arguments defaulted, the entry can be created without a character or flags. The
    // explicit keyword stops a bare entity pointer from turning into an entry by implicit
    // conversion.
    explicit DravonDiaryEntryChildNewHome(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    // The entry type is a constant here, independent of any state, and differs from the numbers
    // returned by the sibling classes. A new class needs a number of its own to stay
    // distinguishable by type.
    u32 GetEntryType() const override { return 36; }
};

// The shelter was attacked while a child was alone.
struct DravonDiaryEntryShelterAttackedWithChildAlone
    : public RTTIReflected<DravonDiaryEntryShelterAttackedWithChildAlone, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryShelterAttackedWithChildAlone";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryShelterAttackedWithChildAlone>& builder);

    explicit DravonDiaryEntryShelterAttackedWithChildAlone(DravonGameEntity* character = nullptr,
                                                           u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    // Child entry types are not one unbroken run: the new-home entry returns 36, while this one
    // starts the group 40 to 43.
    u32 GetEntryType() const override { return 40; }
};

// A child was left alone.
struct DravonDiaryEntryChildLeftAlone : public RTTIReflected<DravonDiaryEntryChildLeftAlone, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryChildLeftAlone";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryChildLeftAlone>& builder);

    explicit DravonDiaryEntryChildLeftAlone(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    // Separate from type 40: this entry records the child being alone, without an attack on the
    // shelter.
    u32 GetEntryType() const override { return 41; }
};

// A child was lonely.
struct DravonDiaryEntryChildLonely : public RTTIReflected<DravonDiaryEntryChildLonely, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryChildLonely";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryChildLonely>& builder);

    explicit DravonDiaryEntryChildLonely(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 42; }
};

// A child worked hard.
struct DravonDiaryEntryChildWorkHard : public RTTIReflected<DravonDiaryEntryChildWorkHard, DravonDiaryEntry>
{
    static constexpr const char* kRTTIClassName = "DravonDiaryEntryChildWorkHard";
    static void RegisterRTTI(RTTIClassBuilder<DravonDiaryEntryChildWorkHard>& builder);

    explicit DravonDiaryEntryChildWorkHard(DravonGameEntity* character = nullptr, u32 flags = 0);

    const char* GetClassName() const override { return kRTTIClassName; }
    u32 GetEntryType() const override { return 43; }
};
