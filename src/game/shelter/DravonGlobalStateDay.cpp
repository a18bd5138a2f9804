// The day counter, the shelter's statistics and the campaign's bookkeeping.

#include "game/shelter/DravonGlobalState.h"

#include "game/flow/GameSystemCallLog.h"

void DravonGlobalState::SetCurrentDay(i32 day)
{
    if (day < 0)
        m_currentDay += 1;
    else
        m_currentDay = static_cast<u32>(day);
}

void DravonGlobalState::UpdateOverallState()
{
}

float DravonGlobalState::GetAverageDepressionChange() const
{
    return 0.0f;
}

void DravonGlobalState::UpdateHeadquartersNewEntry()
{
}

void DravonGlobalState::AddConstantGlobalItemModifier(const NameString& itemName)
{
    m_constantGlobalItemModifiers.Add(itemName);
}

void DravonGlobalState::ApplyConstantModifiers(DravonGameEntity* character, bool remove)
{
    (void)character;
    (void)remove;
    RecordGameSystemCall("DravonGlobalState::ApplyConstantModifiers");
}

const DravonLevelSequencesDef* DravonGlobalState::FindActiveLevelSequence() const
{
    return nullptr;
}

void DravonGlobalState::AppendLevelSequences(const DynarraySafe<DravonLevelSequencesDef>& sequences)
{
    (void)sequences;
}

void DravonGlobalState::AddLayerVisibility(const NameString& layerName, bool visible)
{
    const i32 index = m_layerVisibilityData.Grow(1, true);
    if (index < 0)
        return;
    DravonLayerVisibilityData& entry = m_layerVisibilityData[index];
    entry.m_layerName = layerName;
    entry.m_visibility = visible;
}

void DravonGlobalState::ApplyLayerVisibility(bool withAmbientSounds) const
{
    (void)withAmbientSounds;
}
