#include "game/ui/input/DravonGameInputModeshelterItemUpgrade.h"

#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/crafting/DravonCraftingRecords.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/input/ShelterItemModeSupport.h"
#include "ui/UIElement.h"

DravonGameInputModeshelterItemUpgrade::~DravonGameInputModeshelterItemUpgrade() = default;

void DravonGameInputModeshelterItemUpgrade::Setup(const DravonCraftRequest& request)
{
    DravonGameInputModeShelterItemPlacementBase::Setup(request);
    m_station = request.Crafter.Get();
}

void DravonGameInputModeshelterItemUpgrade::Cleanup()
{
    DravonGameInputModeShelterItemPlacementBase::Cleanup();
    m_target = nullptr;
    m_station = nullptr;
    m_candidates.Free();
}

void DravonGameInputModeshelterItemUpgrade::AddCandidate(DravonItemEntity* item)
{
    if (item != nullptr)
        m_candidates.Add(SafePointer<DravonItemEntity>(item));
}

void DravonGameInputModeshelterItemUpgrade::Confirm()
{
    DravonItemEntity* target = m_target.Get();
    DravonScene* scene = GetRunningDravonScene();
    if (target == nullptr || scene == nullptr)
        return;
    const DravonItemElementConfig* definition = shelteritemmodes::FindDefinition(m_itemDefinitionIndex);
    DravonGameEntity* station = m_station.Get();
    DravonGameEntity* dweller = GetWorkingDweller();
    // The old item goes only once its replacement has taken the order.
    if (definition != nullptr && station != nullptr && dweller != nullptr &&
        shelteritemmodes::PlaceIncompleteItemAndOrder(*definition, m_itemDefinitionIndex,
                                                      target->GetGlobalLocationMatrix(), station, nullptr,
                                                      dweller, nullptr))
    {
        // The order's handlers may have ended it meanwhile.
        if (DravonItemEntity* replaced = m_target.Get())
            scene->ScheduleKill(replaced);
    }
    scene->UpdateRoomOccupation();
}

void DravonGameInputModeshelterItemUpgrade::Cancel()
{
    if (DravonItemEntity* station = DravonItemEntity::From(m_station.Get()))
        station->CancelCrafting();
    Cleanup();
    DravonGameInputModeShelterItemPlacementBase::Cancel();
}

bool DravonGameInputModeshelterItemUpgrade::FindUpgradeTarget(const Vector& point, Vector& out, float radius)
{
    UIElement* panel = m_modeElement.Get();
    UIElement* message = panel != nullptr ? panel->FindElementByName(kInUseMessageName) : nullptr;
    UIElement* ok = panel != nullptr ? panel->FindElementByName(kOkButtonName) : nullptr;
    float limit = radius * radius;
    bool found = false;
    for (const SafePointer<DravonItemEntity>& entry : m_candidates)
    {
        DravonItemEntity* candidate = entry.Get();
        if (candidate == nullptr)
            continue;
        const Vector at = candidate->GetGlobalPosition();
        const float dx = at.x - point.x;
        const float dz = at.z - point.z;
        const float distanceSquared = dx * dx + dz * dz;
        if (distanceSquared >= limit)
            continue;
        const bool inUse = candidate->HasAnyRunningAction(nullptr);
        if (message != nullptr)
            message->SetVisible(inUse, true, true);
        if (ok != nullptr)
            ok->SetVisible(!inUse, true, true);
        if (DravonItemEntity* ghost = m_ghost.Get())
            shelteritemmodes::ApplyGhostLook(ghost, !inUse);
        if (!inUse)
        {
            m_target = candidate;
            limit = distanceSquared;
            out = at;
            found = true;
        }
    }
    return found;
}
