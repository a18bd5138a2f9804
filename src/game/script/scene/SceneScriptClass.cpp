#include "game/entities/DravonGameEntity.h"
#include "game/script/scene/SceneScriptClasses.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/DravonSoundEntry.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaNilOr.h"

// FinishSound is written by hand: a released entry must read as nil there,
// where a bound row would refuse it.
namespace SceneScriptClass
{
NameString SceneRowName(const char* text)
{
    return NameString(text != nullptr ? text : "");
}

// A source that is no game entity makes the sound nobody's; without a
// position the sound is at its source.
DravonSoundEntry* StartSoundRow(DravonScene& self, const Vector* position, LuaNilOr<Entity> source,
                                const char* entryName, const char* playName)
{
    return self.StartSound(position != nullptr ? *position : Vector(0.0f, 0.0f, 0.0f, 0.0f),
                           DravonGameEntity::From(source.object), SceneRowName(entryName),
                           SceneRowName(playName));
}

// (self, entry): an entry that already ended (its value released by the
// scene) reads as nil here and finishes nothing, so a script may finish
// what it kept without asking whether it expired meanwhile; anything else
// but nil or a live entry is a script error.
int FinishSoundRow(lua_State* state)
{
    DravonScene* self = luabind::RequireObject<DravonScene>(state, 1, false);
    const LuaObjectRef entry = ToLuaObject(state, 2, DravonSoundEntry::kRTTIClassName, false);
    switch (entry.status)
    {
    case LuaObjectStatus::Live:
        self->FinishSound(static_cast<DravonSoundEntry*>(static_cast<ScriptObject*>(entry.address)));
        break;
    case LuaObjectStatus::Nil:
    case LuaObjectStatus::Released:
        break;
    default:
        RaiseLuaObjectError(state, luabind::FunctionName(state), 2, entry.status,
                            DravonSoundEntry::kRTTIClassName);
    }
    return 0;
}

u32 PlaySoundEntryWithTagsRow(DravonScene& self, const char* name, LuaNilOr<Entity> entity, i32 channel,
                              float startDelay, float volume)
{
    return self.PlaySoundEntryWithTags(name, DravonGameEntity::From(entity.object), channel, startDelay,
                                       volume);
}

void ChangeDwellerParameterRow(DravonScene& self, const char* schemeName, const char* dwellerTag)
{
    self.ChangeDwellerParameter(SceneRowName(schemeName), SceneRowName(dwellerTag));
}

void LogCharacterJoinShelterRow(DravonScene& self)
{
    self.LogCharacterJoinShelter();
}

void LogCharacterKilledRow(DravonScene& self, const char* characterName)
{
    self.LogCharacterKilled(SceneRowName(characterName));
}

void LogDwellerDiedRow(DravonScene& self, const char* cause)
{
    self.LogDwellerDied(SceneRowName(cause));
}

void LogDwellerLateFromScavengeRow(DravonScene& self)
{
    self.LogDwellerLateFromScavenge();
}

void LogDwellerSickRow(DravonScene& self, i32 level)
{
    self.LogDwellerSick(level);
}

void LogDwellerWoundedRow(DravonScene& self, i32 level)
{
    self.LogDwellerWounded(level);
}

void LogShelterAttackedRow(DravonScene& self, i32 value)
{
    self.LogShelterAttacked(value);
}

} // namespace SceneScriptClass

void RegisterSceneClass(LuaModuleScope& module)
{
    using namespace SceneScriptClass;
    module.DeclareType<Vector>("Vector");
    module.DeclareType<Entity>("Entity");
    LuaClassBinding<DravonScene> scene(module, DravonScene::kRTTIClassName, "LuaBaseClass", nullptr);
    scene.Method<&DravonScene::GetCurrentDay>("GetCurrentDay");
    scene.Method<&StartSoundRow>("StartSound", luabind::Defaults<const char*>{{""}});
    scene.NamedRawFunction("FinishSound", &FinishSoundRow);
    scene.Method<&PlaySoundEntryWithTagsRow>("PlaySoundEntryWithTags", luabind::Defaults<float>{{1.0f}});
    scene.Method<&ChangeDwellerParameterRow>("ChangeDwellerParameter");
    scene.Method<&LogCharacterJoinShelterRow>("LogCharacterJoinShelter");
    scene.Method<&LogCharacterKilledRow>("LogCharacterKilled");
    scene.Method<&LogDwellerDiedRow>("LogDwellerDied");
    scene.Method<&LogDwellerLateFromScavengeRow>("LogDwellerLateFromScavenge");
    scene.Method<&LogDwellerSickRow>("LogDwellerSick");
    scene.Method<&LogDwellerWoundedRow>("LogDwellerWounded");
    scene.Method<&LogShelterAttackedRow>("LogShelterAttacked");
}
