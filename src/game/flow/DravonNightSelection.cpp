/*
 * Lists the evening's dwellers, keeps the choice made among them and turns it into a confirmed
 * one. BuildNightList fills the list that SelectScavengerByIndex and SetNightJob index into, so it
 * has to run before them. The selection calls change only the selected values, and
 * ConfirmSelection carries these over to the confirmed ones. The confirmed scavenger's GUID then
 * feeds the next BuildNightList, which scores that dweller down.
 */
#include "game/flow/DravonNightSelection.h"

#include "core/names/NameString.h"
#include "game/characters/DravonDwellerControllerComponent.h"
#include "game/content/DravonGameSetup.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "resources/templates/EntityTemplate.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
// What a sender leaves in the night-job question: nobody answered.
constexpr i32 kNightSelectionNoJobAnswer = -1;

// The answer comes back through the pointer to the local, so kNightSelectionNoJobAnswer is
// returned when no receiver writes to it.
i32 NightSelectionAskJob(DravonGameEntity& dweller)
{
    i32 job = kNightSelectionNoJobAnswer;
    dweller.SendGameEvent(DRAVON_EVENT_GET_DWELLER_STATE_INFO, &job, true);
    return job;
}

// The sort key of a score: a score that is not a number sorts as the
// lowest, so that the order stays a strict one whatever the parameters say.
float NightSelectionSortKey(float score)
{
    return std::isnan(score) ? -std::numeric_limits<float>::infinity() : score;
}
} // namespace

void DravonNightSelection::Reset()
{
    // The confirmed scavenger's GUID has to outlive this, because BuildNightList bases its penalty
    // on it.
    m_selectedLocation = kNoLocation;
    m_selectedScavenger = nullptr;
    m_selectedScavengerGUID = kNullGUID;
    m_selectedScavengerTemplateGUID = kNullGUID;
}

void DravonNightSelection::SelectScavenger(DravonGameEntity* dweller)
{
    if (dweller == nullptr)
        return;
    m_selectedScavenger = dweller;
    m_selectedScavengerGUID = dweller->GetGUID();
    const EntityTemplate* entityTemplate = dweller->GetTemplate();
    m_selectedScavengerTemplateGUID = entityTemplate != nullptr ? entityTemplate->GetGUID() : kNullGUID;
}

void DravonNightSelection::SelectScavengerByIndex(i32 index)
{
    DravonGameEntity* dweller =
        index >= 0 && index < m_nightList.Size() ? m_nightList[index].Dweller : nullptr;
    if (dweller != nullptr)
    {
        SelectScavenger(dweller);
        return;
    }
    // SelectScavenger ignores null and would keep the old choice, so the clearing is done here.
    m_selectedScavenger = nullptr;
    m_selectedScavengerGUID = kNullGUID;
    m_selectedScavengerTemplateGUID = kNullGUID;
}

u32 DravonNightSelection::SelectLocation(i32 index)
{
    const u32 count = GetDravonGlobalState().GetGameSetup().GetLocationCount();
    // Negative values are ruled out before the cast to unsigned. With 3 locations, 0 to 2 are
    // accepted, while 3 or -1 gives kNoLocation.
    m_selectedLocation = index >= 0 && static_cast<u32>(index) < count ? index : kNoLocation;
    return count;
}

void DravonNightSelection::ConfirmSelection()
{
    m_confirmedLocation = m_selectedLocation;
    // Asks the entity itself and not m_selectedScavengerGUID, which keeps its value after the
    // entity is gone.
    const DravonGameEntity* scavenger = m_selectedScavenger.Get();
    m_confirmedScavengerGUID = scavenger != nullptr ? scavenger->GetGUID() : kNullGUID;
}

void DravonNightSelection::SetNightJob(i32 index, i32 job)
{
    if (index < 0 || index >= m_nightList.Size() || m_nightList[index].Dweller == nullptr)
        return;
    DravonGameEntity& dweller = *m_nightList[index].Dweller;
    static const NameString s_controllerClass(DravonDwellerControllerComponent::kRTTIClassName);
    if (auto* controller = dynamic_cast<DravonDwellerControllerComponent*>(
            dweller.FindComponentByClassName(s_controllerClass, true)))
        controller->SetDwellerState(job);
    // A negative job passes this test as well and sends kComfortNone.
    if (job > kLastComfortJob)
        return;
    i32 comfort = kComfortNone;
    if (job == DravonItemEntity::kNightJobSleepInBed)
        comfort = kComfortBed;
    else if (job == DravonItemEntity::kNightJobScavenge)
        comfort = kComfortScavenging;
    dweller.SendGameEvent(DRAVON_EVENT_SETCOMFORTSTATE, &comfort, true);
}

void DravonNightSelection::BuildNightList()
{
    m_nightList.Clear();
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return;
    static const NameString s_tired(kTiredParameter);
    std::vector<DravonNightListEntry> working;
    for (i32 i = 0; i < scene->GetDwellerCount(); ++i)
    {
        DravonGameEntity* dweller = scene->GetDweller(i);
        if (dweller == nullptr)
            continue;
        const DravonItemEntity* item = DravonItemEntity::From(dweller);
        float score = item != nullptr ? item->GetParameterValue(s_tired) : 0.0f;
        const i32 job = NightSelectionAskJob(*dweller);
        // The bed is tested first, so last night's scavenger gets the bonus and no penalty when in
        // a bed. The null test keeps a dweller without a GUID from matching when nobody was
        // confirmed.
        if (job == DravonItemEntity::kNightJobSleepInBed)
            score += kBedBonus;
        else if (!m_confirmedScavengerGUID.IsNull() && dweller->GetGUID() == m_confirmedScavengerGUID)
            score -= kLastScavengerPenalty;
        working.push_back({dweller, score});
    }
    if (working.empty())
        return;
    std::sort(working.begin(), working.end(),
              [](const DravonNightListEntry& a, const DravonNightListEntry& b)
              { return NightSelectionSortKey(a.Score) > NightSelectionSortKey(b.Score); });
    // Sorted scores of 1002, 3, 1 and -1998 are listed as -1998, 1002, 3, 1. A lone dweller is
    // added here and the loop below adds nothing. Dwellers with equal scores come in no fixed
    // order, since std::sort is not stable.
    m_nightList.Add(working.back());
    for (size_t i = 0; i + 1 < working.size(); ++i)
        m_nightList.Add(working[i]);
}

u32 DravonNightSelection::GetAmmoCount() const
{
    static const NameString s_ammo(kAmmoItem);
    return GetDravonGlobalState().GetGlobalItemCount(s_ammo);
}
