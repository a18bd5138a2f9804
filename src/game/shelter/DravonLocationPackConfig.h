#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/shelter/DravonAditionalLocationDescriptionEntry.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// One scavenge location of a pack: its scene, the scene versions to play, its
// unlock group (0 = "A" to 25 = "Z") and its switches.
class DravonScavengeLocationEntry : public RTTIReflected<DravonScavengeLocationEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonScavengeLocationEntry";
    static constexpr u32 kClassVersion = 5;
    static void RegisterRTTI(RTTIClassBuilder<DravonScavengeLocationEntry>& builder);
    // The keys files of `classVersion` hold, in file order.
    static void RegisterKeys(RTTIClassBuilder<DravonScavengeLocationEntry>& builder, u32 classVersion);

    DravonScavengeLocationEntry() = default;
    DravonScavengeLocationEntry(const DravonScavengeLocationEntry& other) : RTTIReflected(other) { *this = other; }
    DravonScavengeLocationEntry& operator=(const DravonScavengeLocationEntry& other);

    NameString m_name;
    // Empty: a version drawn at random.
    NameString m_locationVersionName;
    NameString m_alternateLocationVersionName;
    u8 m_group = 0;
    bool m_disabledInWinter = false;
    bool m_blockingAvaliable = false;
    // A visit counts towards unlocking the next group.
    bool m_countVisits = true;
    // Extra paragraphs of the location's long description, shown under
    // their conditions (DravonLocationAdditionalDescription.h).
    DynarraySafe<DravonAditionalLocationDescriptionEntry> m_additionalDescription;
    bool m_disableChoppingComponentRemoval = false;
    i32 m_forcedThreatLevel = 0;
};

// How many counted visits unlock a group of a pack.
class DravonScavengeLocationGroup : public RTTIReflected<DravonScavengeLocationGroup, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonScavengeLocationGroup";
    static void RegisterRTTI(RTTIClassBuilder<DravonScavengeLocationGroup>& builder);

    u8 m_group = 0;
    u8 m_requiredUnlockedLocations = 2;
};

// A location pack: the set of scavenge locations a run can be played with,
// and the groups in which they unlock. A game set-up selects one by name.
class DravonLocationPackConfig : public RTTIReflected<DravonLocationPackConfig, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonLocationPackConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonLocationPackConfig>& builder);

    // Empties the name and both lists; the tier goes back to 0.
    void Clear();

    // The first entry whose Name is `locationName` and whose
    // LocationVersionName is `versionName` (handles compared; both must
    // match), or null.
    const DravonScavengeLocationEntry* FindEntry(const NameString& locationName, const NameString& versionName) const;

    u32 m_complicationTier = 0;
    NameString m_name;
    DynarraySafe<DravonScavengeLocationEntry> m_entries;
    DynarraySafe<DravonScavengeLocationGroup> m_groups;
};
