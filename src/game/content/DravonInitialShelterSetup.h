#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/config/DravonInitialCharacterParameterEntry.h"
#include "reflection/RTTIRegistration.h"

// How the shelter starts: its loot generator, its scene set-up and the
// levels the characters' parameters start at. Listed by the scenarios
// configuration ("ShelterSetups") and copied into a game set-up.
class DravonInitialShelterSetup : public RTTIReflected<DravonInitialShelterSetup, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonInitialShelterSetup";
    static void RegisterRTTI(RTTIClassBuilder<DravonInitialShelterSetup>& builder);

    // Empties the names and the parameters.
    void Clear();

    NameString m_name;
    NameString m_lootGeneratorName;
    NameString m_sceneSetupName;
    DynarraySafe<DravonInitialCharacterParameterEntry> m_initialParameters;
};
