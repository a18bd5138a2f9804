#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonConfigBase.h"
#include "game/shelter/DravonComfortClassEntry.h"
#include "game/shelter/DravonShelterTextDefinition.h"

#include <array>

// One comfort band: a night whose comfort points lie in [FromComfort,
// ToComfort] (both inclusive, signed) lowers a dweller's "Depressed" by
// DepressionLoss, never below DepressionThreshold; a dweller at or below the
// threshold is left as he is.
class DravonComfortEntry : public RTTIReflected<DravonComfortEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonComfortEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonComfortEntry>& builder);

    i32 m_fromComfort = 0;
    i32 m_toComfort = 10;
    i32 m_depressionLoss = 2;
    i32 m_depressionThreshold = 65;
};

// What the shelter's comfort means: the comfort bands and their effect on a
// night's depression, the per-class caps of the comfort tally, the comfort a
// night in a bed adds, and the five variants of the shelter description.
//
// Class version 2 added the second story's description, version 3 the third
// story's two; a file of an earlier version leaves them empty.
//
// Main thread only: loaded with the other configurations and read-only
// during play.
class DravonComfortConfig : public RTTIReflected<DravonComfortConfig, DravonConfigBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonComfortConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static constexpr u32 kClassVersion = 3;
    // The key of the third story's house description, named after the
    // house's owner.
    static constexpr const char* kStoryThreeHouseKey = "Shelter Hollis house(ZK_Story3)";
    static void RegisterRTTI(RTTIClassBuilder<DravonComfortConfig>& builder);
    // Adds the keys a file of class version `classVersion` holds, in file
    // order. Tools and tests build records of older versions with it.
    static void RegisterKeys(RTTIClassBuilder<DravonComfortConfig>& builder, u32 classVersion);

    // The defaults, with the single-dweller mark set in the description of
    // one person and clear in the other four.
    DravonComfortConfig();
    ~DravonComfortConfig() override = default;
    DravonComfortConfig(const DravonComfortConfig&) = delete;
    DravonComfortConfig& operator=(const DravonComfortConfig&) = delete;

    const char* GetFileName() const override { return "ComfortConfig"; }
    const char* GetDisplayName() const override { return "Comfort Config"; }
    // Empties the five descriptions (their marks stay) and both tables; the
    // bed bonus keeps its value.
    void Reset() override;

    // The first band, in stored order, whose range holds `comfort`; null
    // when none does (the night then changes nothing).
    const DravonComfortEntry* FindComfortEntry(i32 comfort) const;
    // The first class entry named `className` (compared by handle); null
    // when the table has none: that class has no cap.
    const DravonComfortClassEntry* FindComfortClass(const NameString& className) const;

    // "ComfortEntries": bands, neither sorted nor disjoint; the first match wins.
    DynarraySafe<DravonComfortEntry> m_comfortEntries;
    // "ComfortClasses": the most comfort all items of a class add together.
    DynarraySafe<DravonComfortClassEntry> m_comfortClasses;
    // "ComfortAddAfterSleepInBed": comfort a dweller who slept in a bed adds.
    i32 m_comfortAddAfterSleepInBed = 5;
    // "Shelter description(One)": one person lives in the shelter.
    DravonShelterTextDefinition m_shelterDescriptionOne;
    // "Shelter description(Many)": any other household.
    DravonShelterTextDefinition m_shelterDescriptionMany;
    // "Shelter description(ZK_Story2)": the second story.
    DravonShelterTextDefinition m_shelterDescriptionStory2;
    // "Shelter museum(ZK_Story3)": the third story away from the house.
    DravonShelterTextDefinition m_shelterMuseumStory3;
    // kStoryThreeHouseKey: the third story's house scene.
    DravonShelterTextDefinition m_shelterDescriptionStory3House;

private:
    // The five descriptions, in member order.
    std::array<DravonShelterTextDefinition*, 5> Descriptions();
};

// The game's one comfort configuration, built before main and destroyed at
// exit.
DravonComfortConfig& GetDravonComfortConfig();
