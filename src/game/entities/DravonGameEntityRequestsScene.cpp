#include "game/entities/DravonGameEntity.h"

#include "game/entities/DravonGameEntityTemplate.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonCellDescriptor.h"
#include "game/movement/DravonFieldOfVision.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "script/LuaWrapper.h"

bool DravonGameEntity::IsSavable() const
{
    const DravonScene* scene = GetRunningDravonScene();
    const DravonGameEntityTemplate* gameTemplate = GetGameTemplate();
    if (scene != nullptr && scene->HasHomeEntity() && gameTemplate != nullptr &&
        gameTemplate->IsSavableInShelter())
        return true;
    return m_savableFlag;
}

void DravonGameEntity::LogSpecialEnding()
{
    GetDravonDiary().LogSpecialDwellerEnding(this, 0);
}

void DravonGameEntity::Unfocus()
{
    DravonFocusData& focus = GetDravonGameDelegate().GetFocusData();
    if (focus.GetFocusedDweller() == this)
        focus.SelectNextDweller(1);
}

// The in-game icon display is told of the change once it exists; until
// then the flag is only stored.
void DravonGameEntity::SetIconFocusing(bool on)
{
    if (on == m_iconFocusing)
        return;
    m_iconFocusing = on;
}

// The flag is kept for the saved state and, with a range of the scene's
// dynamic occluders, switches them.
void DravonGameEntity::EnableDynamicOccluder(bool on)
{
    m_dynamicOccluderEnabled = on;
    ApplyDynamicOccluderEnabled();
}

void DravonGameEntity::ApplyDynamicOccluderEnabled() const
{
    DravonScene* scene = GetRunningDravonScene();
    if (scene != nullptr && HasOccluderCells())
        scene->SetDynamicOccludersEnabled(m_occluderFirst, m_occluderEnd, m_dynamicOccluderEnabled ? 1 : 0);
}

// Peeping marks the entity's range of the scene's dynamic occluders with the
// peep key (a negative value clears it), so sight passes through their gap.
// When the marking changed a rectangle and a dweller peeps, the floor areas
// 1 unit before and 2 units after the entity's centre along x become seen;
// when one did, the field of vision sends its hidden areas again.
void DravonGameEntity::EnablePeep(i32 value, DravonGameEntity* viewer)
{
    DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr || !HasOccluderCells())
        return;
    const bool peeping = value >= 0;
    const bool marked = scene->SetDynamicOccludersState(m_occluderFirst, m_occluderEnd, peeping ? 1 : 0);
    if (!peeping || !marked || viewer == nullptr || !viewer->IsInGroups(DRAVON_GROUP_DWELLER))
        return;
    Vector centre;
    ComputeWorldBounds().GetCenter(centre);
    const float offsets[] = {-1.0f, 2.0f};
    bool opened = false;
    for (const float offset : offsets)
    {
        if (DravonFieldOfVision::MarkSeen(*scene, Vector(centre.x + offset, centre.y, centre.z, 1.0f)))
            opened = true;
    }
    if (opened)
        GetDravonFieldOfVision().SubmitVisibilityAreas();
}

// As deinitialisation leaves its cell: the cell's occupants and its first
// owner hear that this entity left. The cell is forgotten first, so a
// listener that asks again finds none.
void DravonGameEntity::LeaveWorldCell()
{
    DravonCellDescriptor* cell = m_currentCell.Get();
    m_currentCell.SetNull();
    const DravonScene* scene = GetRunningDravonScene();
    Dravon* world = scene != nullptr ? scene->GetDravonObject() : nullptr;
    if (world != nullptr && cell != nullptr)
        world->LeaveCell(this, cell);
}

void DravonGameEntity::SetCurrentCell(DravonCellDescriptor* cell)
{
    m_currentCell = cell;
}

DravonCellDescriptor* DravonGameEntity::GetCurrentCell() const
{
    return m_currentCell.Get();
}

void DravonGameEntity::RecreateWalkingLinkEvaluators(ScriptObject* evaluators)
{
    if (evaluators == nullptr)
        return;
    g_luaWrapper.CallObjectMethod(evaluators, "RecreateWalkingLinkEvaluators", 0, 0);
}
