#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonConfigStandIn.h"
#include "game/shelter/DravonComfortClassEntry.h"

// One comfort band: a night whose comfort points lie in [FromComfort,
// ToComfort] lowers the character's "Depressed" by DepressionLoss, never
// below DepressionThreshold.
class DravonComfortEntry : public RTTIReflected<DravonComfortEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonComfortEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonComfortEntry>& builder);

    i32 m_fromComfort = 0;
    i32 m_toComfort = 0;
    i32 m_depressionLoss = 0;
    i32 m_depressionThreshold = 0;
};

// What the shelter's comfort means: the comfort bands and their effect on
// depression, the per-class caps, and the five shelter descriptions. The game
// reads the comfort bands ("ComfortEntries") and the bonus of a night in a
// bed ("ComfortAddAfterSleepInBed"); the other keys are not read yet, and it
// already holds what its Reset empties, so that emptying the table can be
// checked.
class DravonComfortConfig : public RTTIReflected<DravonComfortConfig, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonComfortConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonComfortConfig>& builder);

    const char* GetFileName() const override { return "ComfortConfig"; }
    const char* GetDisplayName() const override { return "Comfort Config"; }
    // Remembers the request, then empties the five descriptions and both
    // tables, and the bed bonus is 0 again.
    void Reset() override;

    // The first band whose range holds `comfort`; null when none does.
    const DravonComfortEntry* FindComfortEntry(i32 comfort) const;
    // The first class entry named `className` (compared by handle); null
    // when the table has none: that class has no cap.
    const DravonComfortClassEntry* FindComfortClass(const NameString& className) const;

    // Each shelter description stands as the list of its text entries, and
    // the class table as a list of names, until their records come with the
    // configuration's keys.
    DynarraySafe<NameString> m_shelterDescriptionOne;
    DynarraySafe<NameString> m_shelterDescriptionMany;
    DynarraySafe<NameString> m_shelterDescriptionStory2;
    DynarraySafe<NameString> m_shelterDescriptionStory3House;
    DynarraySafe<NameString> m_shelterMuseumStory3;
    DynarraySafe<DravonComfortEntry> m_comfortEntries;
    i32 m_comfortAddAfterSleepInBed = 0;
    DynarraySafe<DravonComfortClassEntry> m_comfortClasses;
};

// The game's one comfort configuration, built before main and destroyed at
// exit.
DravonComfortConfig& GetDravonComfortConfig();
