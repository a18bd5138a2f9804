#include "game/shelter/DravonGlobalState.h"

#include "game/flow/GameSystemCallLog.h"

static const RTTIRegistration<DravonGlobalState> s_globalStateRegistration;

namespace
{
DravonGlobalState g_globalState;
} // namespace

void DravonGlobalState::RegisterRTTI(RTTIClassBuilder<DravonGlobalState>& builder)
{
    builder.Add("CurrentDay", &DravonGlobalState::m_currentDay);
    builder.Add("IsWinterEffects", &DravonGlobalState::m_winterEffects);
    builder.Add("UnlockedLocations", &DravonGlobalState::m_unlockedLocations);
    builder.Add("Victory", &DravonGlobalState::m_victory);
    builder.Add("Escaped", &DravonGlobalState::m_escaped);
    builder.Add("ZK1_AlternateVictory", &DravonGlobalState::m_zk1AlternateVictory);
    builder.Add("Finished", &DravonGlobalState::m_finished);
}

void DravonGlobalState::OnAfterSavedGameLoad()
{
    RecordGameSystemCall("DravonGlobalState::OnAfterSavedGameLoad");
}

DravonGlobalState& GetDravonGlobalState()
{
    return g_globalState;
}

void DravonGlobalState::Clear()
{
    RecordGameSystemCall("DravonGlobalState::Clear");
    m_gameSetup.Clear();
    // The stock's stacks go; its slots, accepted kinds, owner and listeners
    // stay.
    m_globalInventory.GetElements().Clear();
    m_globalInventory.GetEquippedIndices().Clear();
    m_unlockedLocations.Clear();
    m_shelterItems.Clear();
    m_setUpLocations.Clear();
    m_currentDay = 1;
    m_winterEffects = false;
    m_finished = false;
    m_victory = false;
    m_escaped = false;
    m_zk1AlternateVictory = false;
    m_scavengeLocationStates.Clear();
}

const DravonScavengeLocationState* DravonGlobalState::FindScavengeSceneState(const NameString& locationName) const
{
    for (const DravonScavengeLocationState& state : m_scavengeLocationStates)
    {
        if (state.m_locationId == locationName)
            return &state;
    }
    return nullptr;
}

DravonLocationStateInfo* DravonGlobalState::FindScavengeLocationState(const NameString& sceneName) const
{
    (void)sceneName;
    return nullptr;
}

void DravonGlobalState::UnlockLocation(const NameString& location)
{
    for (const NameString& unlocked : m_unlockedLocations)
    {
        if (unlocked == location)
            return;
    }
    m_unlockedLocations.Add(location);
}

void DravonGlobalState::RemoveUnlockedLocation(const NameString& location)
{
    for (i32 i = 0; i < m_unlockedLocations.Size(); ++i)
    {
        if (m_unlockedLocations[i] == location)
        {
            m_unlockedLocations.RemoveAt(i);
            return;
        }
    }
}

void DravonGlobalState::ResetLocationStates(bool rebuild)
{
    RecordGameSystemCall("DravonGlobalState::ResetLocationStates");
    m_unlockedLocations.Clear();
    (void)rebuild;
}

void DravonGlobalState::RegisterShelterItem(const NameString& definitionName)
{
    RecordGameSystemCall("DravonGlobalState::RegisterShelterItem");
    for (const NameString& registered : m_shelterItems)
    {
        if (registered == definitionName)
            return;
    }
    m_shelterItems.Add(definitionName);
}

void DravonGlobalState::AddShelterItemInfluences(DravonItemEntity* character)
{
    (void)character;
    RecordGameSystemCall("DravonGlobalState::AddShelterItemInfluences");
}

void DravonGlobalState::ApplyConstantModifiers(DravonGameEntity* character, bool remove)
{
    (void)character;
    (void)remove;
    RecordGameSystemCall("DravonGlobalState::ApplyConstantModifiers");
}

void DravonGlobalState::ForgetDeadDweller(DravonGameEntity* dweller)
{
    (void)dweller;
    RecordGameSystemCall("DravonGlobalState::ForgetDeadDweller");
}

bool DravonGlobalState::RecordLocationSetUp(const NameString& location)
{
    if (location.IsEmpty())
        return true;
    for (const NameString& setUp : m_setUpLocations)
    {
        if (setUp == location)
            return false;
    }
    m_setUpLocations.Add(location);
    return true;
}
