/*
 * Registers the shelter's starting set-up with the reflection system and lets a used record be
 * emptied again.
 */
#include "game/content/DravonInitialShelterSetup.h"

#include "reflection/SerializationMode.h"

static const RTTIRegistration<DravonInitialShelterSetup> s_initialShelterSetupRegistration;

void DravonInitialShelterSetup::RegisterRTTI(RTTIClassBuilder<DravonInitialShelterSetup>& builder)
{
    using S = DravonInitialShelterSetup;
    builder.Add("Name", &S::m_name);
    builder.Add("LootGeneratorName", &S::m_lootGeneratorName);
    builder.Add("SceneSetupName", &S::m_sceneSetupName);
    builder.Add("InitialParameters", &S::m_initialParameters, kPropertyHintList);
}

// Resets the same four fields that RegisterRTTI lists; a field added there needs a line here, or
// it keeps its old value.
void DravonInitialShelterSetup::Clear()
{
    m_name = NameString();
    m_lootGeneratorName = NameString();
    m_sceneSetupName = NameString();
    m_initialParameters.Free();
}
