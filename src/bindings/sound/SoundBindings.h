#pragma once

class LuaModuleScope;
class SoundSource;

// What scripts hold a sound source as (the class "EntityAudioStub"): an
// entity's SoundSource, which stays opaque to the bindings.
struct EntityAudioStub
{
};

inline SoundSource* ToSoundSource(EntityAudioStub* stub)
{
    return reinterpret_cast<SoundSource*>(stub);
}

// The sound package, one function per class or constant block, each in its
// own file. SoundPackage.cpp calls them in registration order. Scripts reach
// the one sound engine and the one sound-entry table through gSoundEngine and
// gSoundEntriesContainer and never create or delete them; the two parameter
// records are theirs to make, and their collectors free them.

// SOUNDSTARTFLAG_ and SOUNDCLASS_.
void BindSoundConstants(LuaModuleScope& module);
void BindSoundParamWrapperClass(LuaModuleScope& module);
void BindSoundEngineClass(LuaModuleScope& module);
void BindSoundEntryParamsClass(LuaModuleScope& module);
void BindSoundEntriesContainerClass(LuaModuleScope& module);
