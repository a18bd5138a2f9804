#include "game/ui/input/DravonGameInputModeShelterItemPlacementBase.h"

#include "game/items/crafting/DravonCraftingRecords.h"

// Least form: the modes' shared work (snapping, spots, drags, the panel) is
// not built yet; nothing is consumed.
DravonGameInputModeShelterItemPlacementBase::DravonGameInputModeShelterItemPlacementBase(
    DravonGameInputController& owner)
    : DravonInputMode(owner)
{
}

DravonGameInputModeShelterItemPlacementBase::~DravonGameInputModeShelterItemPlacementBase() = default;

void DravonGameInputModeShelterItemPlacementBase::OnEnter() {}

void DravonGameInputModeShelterItemPlacementBase::OnExit()
{
    Cleanup();
}

bool DravonGameInputModeShelterItemPlacementBase::OnTapHeld(DravonInputTap&)
{
    return false;
}

bool DravonGameInputModeShelterItemPlacementBase::OnTapBegin(DravonInputTap&, i32)
{
    return false;
}

bool DravonGameInputModeShelterItemPlacementBase::OnTapEnd(DravonInputTap&)
{
    return false;
}

bool DravonGameInputModeShelterItemPlacementBase::ProcessKeys()
{
    return false;
}

bool DravonGameInputModeShelterItemPlacementBase::ProcessGamepad()
{
    return false;
}

void DravonGameInputModeShelterItemPlacementBase::Setup(const DravonCraftRequest& request)
{
    m_itemDefinitionIndex = request.ItemIndex;
    m_workingDweller = request.Operator;
}

void DravonGameInputModeShelterItemPlacementBase::MoveGhostTo(bool, const Vector&) {}

void DravonGameInputModeShelterItemPlacementBase::Cleanup()
{
    m_movedItem = nullptr;
    m_ghost = nullptr;
    m_workingDweller = nullptr;
}

bool DravonGameInputModeShelterItemPlacementBase::FindPlacementSpot(const Vector&, Vector&)
{
    return false;
}

void DravonGameInputModeShelterItemPlacementBase::Cancel() {}

void DravonGameInputModeShelterItemPlacementBase::SetPlacementValid(bool) {}

void DravonGameInputModeShelterItemPlacementBase::OnButton(i32) {}

void DravonGameInputModeShelterItemPlacementBase::BuildSpotList() {}

void DravonGameInputModeShelterItemPlacementBase::MoveToNearestSpot(const Vector&) {}

void DravonGameInputModeShelterItemPlacementBase::CycleSpotAlongFloor(i32) {}

void DravonGameInputModeShelterItemPlacementBase::CycleSpotAcrossFloors(i32) {}

void DravonGameInputModeShelterItemPlacementBase::ReleaseSpots() {}
