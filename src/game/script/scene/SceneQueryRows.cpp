#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/Dravon.h"
#include "game/script/scene/SceneScriptRows.h"
#include "game/shelter/DravonLocationStateInfo.h"
#include "game/shelter/DravonScene.h"

namespace SceneQueryRows
{
void ScheduleKillRow(DravonScene& self, Entity* entity)
{
    self.ScheduleKill(DravonGameEntity::From(entity));
}

void AddSceneSetupLayerGroupRow(DravonScene& self, const char* groupName)
{
    self.AddSceneSetupLayerGroup(NameString(groupName));
}

void SetSceneSetupParentGroupNameRow(DravonScene& self, const char* groupName)
{
    self.SetSceneSetupParentGroupName(NameString(groupName));
}

DravonGameEntity* GetDwellerByNameRow(const DravonScene& self, const char* characterName)
{
    return self.GetDwellerByName(NameString(characterName));
}

DravonGameEntity* GetDwellerByTagRow(const DravonScene& self, const char* tag)
{
    return self.GetDwellerByTag(NameString(tag));
}

DravonItemEntity* GetAnyItemWithTagRow(const DravonScene& self, const char* tag)
{
    return self.GetAnyItemWithTag(NameString(tag));
}

DravonGameEntity* GetCharacterByNameRow(const DravonScene& self, const char* characterName)
{
    return self.GetCharacterByName(NameString(characterName));
}
} // namespace SceneQueryRows

void RegisterSceneQueryRows(LuaClassBinding<DravonScene>& scene)
{
    using namespace SceneQueryRows;
    scene.Method<&DravonScene::GetDravonObject>("GetDravonObject");
    scene.Method<&ScheduleKillRow>("ScheduleKill");
    scene.Method<&DravonScene::IsThereAClimableItemNextTo>("IsThereAClimableItemNextTo");
    scene.Method<&DravonScene::AddEntity>("AddEntity");
    scene.Method<&AddSceneSetupLayerGroupRow>("AddSceneSetupLayerGroup");
    scene.Method<&SetSceneSetupParentGroupNameRow>("SetSceneSetupParentGroupName");
    scene.Method<&DravonScene::GetHomeEntity>("GetHomeEntity");
    scene.Method<&DravonScene::GetHourDurationInSeconds>("GetHourDurationInSeconds");
    scene.Method<&DravonScene::GetCurrentDay>("GetCurrentDay");
    scene.Method<&DravonScene::GetCurrentHour>("GetCurrentHour");
    scene.Method<&DravonScene::IsWinterEffects>("IsWinterEffects");
    scene.Method<&DravonScene::ApplyFSE>("ApplyFSE");
    scene.Method<&DravonScene::IsAnyDwellerAlive>("IsAnyDwellerAlive");
    scene.Method<&DravonScene::IsAnyChildAlive>("IsAnyChildAlive");
    scene.Method<&DravonScene::GetDwellerCount>("GetDwellerCount");
    // Nil outside the list and for an entity that is gone.
    scene.Method<&DravonScene::GetDweller>("GetDweller");
    scene.Method<&GetDwellerByNameRow>("GetDwellerByName");
    scene.Method<&GetDwellerByTagRow>("GetDwellerByTag");
    scene.Method<&GetAnyItemWithTagRow>("GetAnyItemWithTag");
    scene.Method<&DravonScene::UpdateRoomOccupation>("UpdateRoomOccupation");
    scene.Method<&GetCharacterByNameRow>("GetCharacterByName");
    scene.Method<&DravonScene::GetLocationState>("GetLocationState");
    // A view of the scene's own centre.
    scene.Method<&DravonScene::GetSceneCenter>("GetSceneCenter");
}
