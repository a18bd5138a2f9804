#include "game/ui/input/DravonGameInputModeshelterItemPlacement.h"

#include "core/math/BoundingBox4.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/ShaderPresetRecursive.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/input/DravonGameInputController.h"
#include "game/ui/input/DravonInputController.h"
#include "game/ui/input/DravonInputServices.h"
#include "game/ui/input/DravonInputTap.h"
#include "game/ui/input/ShelterItemModeSupport.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"

namespace DravonGameInputModeshelterItemPlacementDetail
{
// Whether the ground point lies within `radius` of the item's world box.
bool IsNear(const DravonItemEntity& item, const Vector& point, float radius)
{
    const BoundingBox4 bounds = item.ComputeWorldBounds();
    return point.x >= bounds.min.x - radius && point.x <= bounds.max.x + radius &&
           point.y >= bounds.min.y - radius && point.y <= bounds.max.y + radius &&
           point.z >= bounds.min.z - radius && point.z <= bounds.max.z + radius;
}
} // namespace DravonGameInputModeshelterItemPlacementDetail

DravonGameInputModeshelterItemPlacement::~DravonGameInputModeshelterItemPlacement() = default;

void DravonGameInputModeshelterItemPlacement::OnEnter()
{
    DravonGameInputModeShelterItemPlacementBase::OnEnter();
    UIElement* button = shelteritemmodes::CreateModeElement(kExitButtonSubRecipe);
    m_modeElement = button;
    if (button != nullptr)
        button->AddEventCallbackToSelf(this, &OnExitButton, UIEVENT_ACTION, 0, true);
    ApplyLookToMovableItems(shelteritemmodes::kGhostLook);
}

void DravonGameInputModeshelterItemPlacement::ApplyLookToMovableItems(const char* look)
{
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return;
    const NameString preset(look);
    for (const SafePointer<DravonItemEntity>& entry : scene->GetItemEntities())
    {
        DravonItemEntity* item = entry.Get();
        if (item != nullptr && shelteritemmodes::IsMovableItem(*item))
            SetShaderPresetRecursive(item, preset);
    }
}

void DravonGameInputModeshelterItemPlacement::OnExitButton(SafePointerRoot* target, UIEventInfo* info)
{
    (void)info;
    if (auto* mode = dynamic_cast<DravonGameInputModeshelterItemPlacement*>(target))
        mode->Leave();
}

void DravonGameInputModeshelterItemPlacement::Leave()
{
    GetOwner().RequestInputMode(DravonGameInputController::kModeStandard, 0);
    if (DravonGameEntity* dweller = GetWorkingDweller())
        dweller->SendGameEvent(DRAVON_EVENT_STOPCURRENTACTION, nullptr, true);
}

bool DravonGameInputModeshelterItemPlacement::OnTapBegin(DravonInputTap& tap, i32 index)
{
    (void)index;
    if (IsDragging())
        return false;
    Vector ground;
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr || !GetDravonInputServices().ScreenToGround(tap.current, ground))
        return false;
    DravonItemEntity* picked = nullptr;
    for (const SafePointer<DravonItemEntity>& entry : scene->GetItemEntities())
    {
        DravonItemEntity* item = entry.Get();
        if (item != nullptr && shelteritemmodes::IsMovableItem(*item) &&
            DravonGameInputModeshelterItemPlacementDetail::IsNear(*item, ground, kPickRadius))
        {
            picked = item;
            break;
        }
    }
    if (picked == nullptr)
        return false;
    shelteritemmodes::DeleteEntity(m_ghost.Get());
    m_movedItem = picked;
    DravonItemEntity* ghost =
        shelteritemmodes::CreateItem(picked->GetTemplate(), picked->GetGlobalLocationMatrix(), false);
    m_ghost = ghost;
    if (ghost != nullptr)
        shelteritemmodes::ApplyGhostLook(ghost, true);
    m_dragTapId = tap.tapId;
    m_dragStartGhost = picked->GetGlobalPosition();
    m_dragStartGround = ground;
    return true;
}

bool DravonGameInputModeshelterItemPlacement::ProcessKeys()
{
    DravonInputServices& services = GetDravonInputServices();
    if (services.IsKeyPressedForTheFirstTime(DravonInputController::kKeySpace))
        return true;
    if (services.IsKeyPressedForTheFirstTime(DravonInputController::kKeyEscape))
    {
        Leave();
        return true;
    }
    return false;
}

void DravonGameInputModeshelterItemPlacement::MoveGhostTo(bool valid, const Vector& position)
{
    DravonGameInputModeShelterItemPlacementBase::MoveGhostTo(valid, position);
    if (DravonItemEntity* item = m_movedItem.Get())
        item->SetGlobalPosition(position);
    shelteritemmodes::DeleteEntity(m_ghost.Get());
    m_ghost = nullptr;
    if (DravonScene* scene = GetRunningDravonScene())
        scene->UpdateRoomOccupation();
}

void DravonGameInputModeshelterItemPlacement::Cleanup()
{
    // The mode made the ghost: it never outlives the mode's stay.
    shelteritemmodes::DeleteEntity(m_ghost.Get());
    m_ghost = nullptr;
    DravonGameInputModeShelterItemPlacementBase::Cleanup();
    if (UIElement* button = m_modeElement.Get())
        button->Release();
    m_modeElement = nullptr;
    ApplyLookToMovableItems("");
}
