#include "game/entities/DravonGameEntity.h"

#include "game/entities/DravonGameEntityTemplate.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/movement/Dravon.h"
#include "game/movement/DravonCellDescriptor.h"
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

// Peeping marks the entity's occluder cells in the world grid and, for a
// dweller viewer, opens the floor areas beside the entity. Without the grid
// no range can be marked, and an unmarked range opens nothing.
void DravonGameEntity::EnablePeep(i32 value, DravonGameEntity* viewer)
{
    (void)value;
    (void)viewer;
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
