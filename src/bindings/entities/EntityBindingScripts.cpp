// Entity rows for sets and triggers, script calls and sounds. The sound rows
// address the entity's own emitter: only a play, the altitude and the Doppler
// velocity make one; the others do nothing on an entity that has none. The
// id default, all bits set, means every sound of the emitter.
#include "bindings/entities/EntityBindingRows.h"

#include "audio/SoundParamWrapper.h"
#include "scene/hooks/EntityScriptHooks.h"

namespace
{
constexpr u32 kEverySound = Entity::kAllEntitySounds;

const char* GetSetName(Entity& self, i32 index)
{
    const char* name = self.GetSetName(index);
    if (!name)
        CheckRowIndex("GetSetName", index, self.GetSetsCount());
    return name;
}

// The script method runs only while the game delegate is script-backed.
void ExecuteScript(Entity& self, const char* method)
{
    if (method)
        EntityScriptHooks::ExecuteScript(&self, method);
}
void EnableTickCallback(Entity& self)
{
    EntityScriptHooks::EnableTickCallback(&self);
}
void DisableTickCallback(Entity& self)
{
    EntityScriptHooks::DisableTickCallback(&self);
}
// Flags AND 12 choose the clock: 4 gameplay, 8 system, anything else the
// game clock; without a running game the game clocks' calls are refused with
// a logged error.
void ScheduleScriptCall(Entity& self, const char* method, float delay, u32 flags)
{
    EntityScriptHooks::ScheduleScriptCall(&self, method, delay, flags);
}
void DeleteScriptCalls(Entity& self, const char* method)
{
    EntityScriptHooks::DeleteScriptCalls(&self, method);
}
} // namespace

void BindEntitySetScriptAndSoundRows(EntityRows& entity)
{
    entity.Method<&Entity::AddToSet>("AddToSet", luabind::Defaults<bool>{{true}});
    entity.Method<&Entity::RemoveFromSet>("RemoveFromSet");
    entity.Method<&Entity::GetSetsCount>("GetSetsCount");
    entity.Method<&GetSetName>("GetSetName");
    entity.Method<&Entity::GetRadiusForTrigger>("GetRadiusForTrigger");
    entity.Method<&Entity::SetRadiusForTrigger>("SetRadiusForTrigger");

    entity.Method<&ExecuteScript>("ExecuteScript");
    entity.Method<&EnableTickCallback>("EnableTickCallback");
    entity.Method<&DisableTickCallback>("DisableTickCallback");
    entity.Method<&ScheduleScriptCall>("ScheduleScriptCall", luabind::Defaults<u32>{{0}});
    entity.Method<&DeleteScriptCalls>("DeleteScriptCalls");

    entity.Method<&Entity::PlaySound>("PlaySound");
    entity.Method<&Entity::StopAllSounds>("StopAllSounds", luabind::Defaults<float>{{0.0f}});
    entity.Method<&Entity::StopSound>("StopSound", luabind::Defaults<u32, float>{{kEverySound, 0.0f}});
    entity.Method<&Entity::ExitLoop>("ExitLoop", luabind::Defaults<u32>{{kEverySound}});
    const luabind::Defaults<u32, float, u32> pauseDefaults{{0, 0.0f, 0xFFFFFFFFu}};
    entity.Method<&Entity::PauseSound>("PauseSound", pauseDefaults);
    entity.Method<&Entity::ResumeSound>("ResumeSound", pauseDefaults);
    entity.Method<&Entity::SetVolume>("SetVolume",
                                      luabind::Defaults<float, u32, u32>{{0.0f, 0, kEverySound}});
    entity.Method<&Entity::SetVelocityForDopplerEffect>("SetVelocityForDopplerEffect");
    entity.Method<&Entity::SetSoundAltitudeOverride>("SetSoundAltitudeOverride");
}
