#include "game/entities/DravonGameEntity.h"
#include "game/script/scene/SceneScriptRows.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/DravonSoundEntry.h"

// FinishSound is written by hand: a released entry must read as nil there,
// where a bound row would refuse it.
namespace SceneSoundRows
{
// (position, source, entry name, sound name): the scene's new entry, which
// the scene keeps (the script does not own it); nil when the sound
// configuration has no entry of that name. A source that is no game entity
// makes the sound nobody's; without a position (w 0) the sound is at its
// source.
DravonSoundEntry* StartSoundRow(DravonScene& self, const Vector* position, Entity* source,
                                const char* entryName, const char* playName)
{
    return self.StartSound(position != nullptr ? *position : Vector(0.0f, 0.0f, 0.0f, 0.0f),
                           DravonGameEntity::From(source), NameString(entryName), NameString(playName));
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

// (entry name, entity, channel, start delay, volume 1): the sound's id, 0
// when nothing played.
u32 PlaySoundEntryWithTagsRow(DravonScene& self, const char* name, Entity* entity, i32 channel,
                              float startDelay, float volume)
{
    return self.PlaySoundEntryWithTags(name, DravonGameEntity::From(entity), channel, startDelay, volume);
}
} // namespace SceneSoundRows

void RegisterSceneSoundRows(LuaClassBinding<DravonScene>& scene)
{
    using namespace SceneSoundRows;
    scene.Method<&StartSoundRow>("StartSound");
    scene.NamedRawFunction("FinishSound", &FinishSoundRow);
    scene.Method<&PlaySoundEntryWithTagsRow>("PlaySoundEntryWithTags", luabind::Defaults<float>{{1.0f}});
}
