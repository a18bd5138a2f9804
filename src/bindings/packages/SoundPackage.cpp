#include "bindings/packages/LuaPackageOpeners.h"
#include "bindings/sound/SoundBindings.h"
#include "script/LuaWrapper.h"
#include "script/binding/LuaBinder.h"

class Entity;

// The sound package: the sound engine, the sound-entry table, the two
// parameter records scripts fill in, and the start-flag and sound-class
// constants. An entity's sound source is the "EntityAudioStub" scripts may
// pass as an owner; it and Entity get no rows here.
void OpenSoundPackage(LuaWrapper& host)
{
    LuaModuleScope module(host.GetState());
    module.DeclareType<EntityAudioStub>("EntityAudioStub");
    module.DeclareType<Entity>("Entity");

    BindSoundConstants(module);
    BindSoundParamWrapperClass(module);
    BindSoundEngineClass(module);
    BindSoundEntryParamsClass(module);
    BindSoundEntriesContainerClass(module);
}
