#include "game/entities/DravonGameEntity.h"
#include "game/script/scene/SceneScriptRows.h"
#include "game/shelter/DravonScene.h"

namespace SceneStoryRows
{
void ChangeDwellerParameterRow(DravonScene& self, const char* schemeName, const char* dwellerTag)
{
    self.ChangeDwellerParameter(NameString(schemeName), NameString(dwellerTag));
}

void LogCharacterKilledRow(DravonScene& self, const char* characterName)
{
    self.LogCharacterKilled(NameString(characterName));
}

void LogDwellerDiedRow(DravonScene& self, const char* cause)
{
    self.LogDwellerDied(NameString(cause));
}

bool DebugStartSequenceRow(DravonScene& self, const char* sequenceName)
{
    return self.DebugStartSequence(NameString(sequenceName));
}

// (first, second, distance 1, turn, first stays, second stays, reserved,
// value): the fifth flag is the value handed on in both requests (1 or 0).
void TryToRepositionRow(DravonScene& self, Entity* first, Entity* second, float distance, bool turn,
                        bool firstStays, bool secondStays, bool reserved, bool value)
{
    self.TryToReposition(DravonGameEntity::From(first), DravonGameEntity::From(second), distance, turn,
                         firstStays, secondStays, reserved, value ? 1 : 0);
}
} // namespace SceneStoryRows

void RegisterSceneStoryRows(LuaClassBinding<DravonScene>& scene)
{
    using namespace SceneStoryRows;
    scene.Method<&ChangeDwellerParameterRow>("ChangeDwellerParameter");
    // The diary shortcuts write about the character whose script runs (the
    // diary's current script entity), else the focused dweller.
    scene.Method<&DravonScene::LogCharacterJoinShelter>("LogCharacterJoinShelter");
    scene.Method<&LogCharacterKilledRow>("LogCharacterKilled");
    scene.Method<&LogDwellerDiedRow>("LogDwellerDied");
    scene.Method<&DravonScene::LogDwellerLateFromScavenge>("LogDwellerLateFromScavenge");
    scene.Method<&DravonScene::LogDwellerSick>("LogDwellerSick");
    scene.Method<&DravonScene::LogDwellerWounded>("LogDwellerWounded");
    scene.Method<&DravonScene::LogShelterAttacked>("LogShelterAttacked");
    scene.Method<&DebugStartSequenceRow>("DebugStartSequence");
    scene.Method<&TryToRepositionRow>(
        "TryToReposition",
        luabind::Defaults<float, bool, bool, bool, bool, bool>{{1.0f, false, false, false, false, false}});
}
