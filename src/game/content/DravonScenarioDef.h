#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// One scenario a new game can start from, as the scenarios configuration
// lists it ("Scenarios"): its tier, the dweller set, home scene, location
// pack and shelter set-up it names, the timelines a new game draws from, and
// its title and picture.
class DravonScenarioDef : public RTTIReflected<DravonScenarioDef, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonScenarioDef";
    static constexpr u32 kClassVersion = 3;
    static void RegisterRTTI(RTTIClassBuilder<DravonScenarioDef>& builder);
    // The keys files of `classVersion` hold, in file order.
    static void RegisterKeys(RTTIClassBuilder<DravonScenarioDef>& builder, u32 classVersion);

    NameString m_name;
    // The tier from which the scenario is available (0 = from the start).
    i32 m_complicationTier = 0;
    // The Name of a dweller set of the configuration.
    NameString m_dwellerSetName;
    NameString m_homeSceneName;
    // The pack a run plays when none was chosen for it.
    NameString m_locationPackName;
    // The Name of a shelter set-up of the configuration.
    NameString m_shelterSetupName;
    // A new game draws one of these timelines.
    DynarraySafe<NameString> m_timelineNames;
    NameString m_titleText;
    NameString m_textureName;
    // x = tile x, y = tile y, z = tiles across, w = tiles down.
    Vector m_textureTileData{0.0f, 0.0f, 1.0f, 1.0f};
};
