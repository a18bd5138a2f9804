#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonConfigStandIn.h"

// What the shelter's comfort means: the comfort bands and their effect on
// depression, the per-class caps, and the five shelter descriptions. The game
// does not read its keys yet; it already holds what its Reset empties, so that
// emptying the table can be checked.
class DravonComfortConfig : public RTTIReflected<DravonComfortConfig, DravonConfigStandIn>
{
public:
    static constexpr const char* kRTTIClassName = "DravonComfortConfig";
    static constexpr const char* kRTTIRecordBaseName = kRootBaseClassName;
    // A file is read into a fresh object first, so the class is created by
    // name.
    static constexpr bool kRTTICreatable = true;
    static void RegisterRTTI(RTTIClassBuilder<DravonComfortConfig>& builder) { (void)builder; }

    const char* GetFileName() const override { return "ComfortConfig"; }
    const char* GetDisplayName() const override { return "Comfort Config"; }
    // Remembers the request, then empties the five descriptions and both
    // tables.
    void Reset() override;

    // Each shelter description stands as the list of its text entries, and
    // each table as a list of names, until their records come with the
    // configuration's keys.
    DynarraySafe<NameString> m_shelterDescriptionOne;
    DynarraySafe<NameString> m_shelterDescriptionMany;
    DynarraySafe<NameString> m_shelterDescriptionStory2;
    DynarraySafe<NameString> m_shelterDescriptionStory3House;
    DynarraySafe<NameString> m_shelterMuseumStory3;
    DynarraySafe<NameString> m_comfortEntries;
    DynarraySafe<NameString> m_comfortClasses;
};

// The game's one comfort configuration, built before main and destroyed at
// exit.
DravonComfortConfig& GetDravonComfortConfig();
