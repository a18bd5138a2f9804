#include "audio/SoundEngine.h"
#include "bindings/sound/SoundBindings.h"
#include "script/binding/LuaBinder.h"
#include "script/binding/LuaNilOr.h"

// SoundEngine rows (gSoundEngine). No "new", "delete" or collector: the
// engine owns its one sound engine. Each row queues one request for the sound
// thread and returns at once. An owner argument is a sound source
// ("EntityAudioStub") or nil: only that source's sounds are addressed; a
// value of another type is the script's mistake and raises.
namespace
{
constexpr u32 kEverySound = SoundEngine::kAllSounds;
// Pause and resume reach every channel group.
constexpr u32 kAnyChannel = 0xFFFFFFFFu;

u32 PlaySystemSound(SoundEngine& self, const char* name, const SoundParamWrapper* params, const char* tag)
{
    return self.PlaySystemSound(name, params, tag);
}

void StopSound(SoundEngine& self, u32 id, float fadeTime)
{
    self.StopSound(id, fadeTime, nullptr);
}

void ExitLoop(SoundEngine& self, u32 id)
{
    self.ExitLoop(id, nullptr);
}

void PauseSound(SoundEngine& self, u32 id, float fadeTime, LuaNilOr<EntityAudioStub> owner)
{
    self.PauseSound(id, fadeTime, ToSoundSource(owner.object), kAnyChannel);
}

void ResumeSound(SoundEngine& self, u32 id, float fadeTime, LuaNilOr<EntityAudioStub> owner)
{
    self.ResumeSound(id, fadeTime, ToSoundSource(owner.object), kAnyChannel);
}

void SetVolume(SoundEngine& self, u32 id, float volume, float fadeTime, u32 flags)
{
    self.SetVolume(id, volume, fadeTime, flags, nullptr);
}

void SetFrequencyRatio(SoundEngine& self, u32 id, float ratio, float fadeTime, u32 flags,
                       LuaNilOr<EntityAudioStub> owner)
{
    self.SetFrequencyRatio(id, ratio, fadeTime, flags, ToSoundSource(owner.object));
}

// The range check logs; scripts get no result.
void SetChannelVolume(SoundEngine& self, i32 channel, float volume, float fadeTime, u32 flags)
{
    self.SetChannelVolume(channel, volume, fadeTime, flags);
}

void SetChannelFrequencyRatio(SoundEngine& self, i32 channel, float ratio, float fadeTime, u32 flags)
{
    self.SetChannelFrequencyRatio(channel, ratio, fadeTime, flags);
}
} // namespace

void BindSoundEngineClass(LuaModuleScope& module)
{
    LuaClassBinding<SoundEngine> rows(module, "SoundEngine", nullptr, nullptr);
    rows.Method<&PlaySystemSound>("PlaySystemSound");
    // A block given is changed: it leaves with the voice's flags and class.
    rows.Method<&SoundEngine::PlayLocalizedVoice>("PlayLocalizedVoice");
    rows.Method<&StopSound>("StopSound", luabind::Defaults<u32, float>{{kEverySound, 0.0f}});
    rows.Method<&ExitLoop>("ExitLoop", luabind::Defaults<u32>{{kEverySound}});
    rows.Method<&PauseSound>("PauseSound");
    rows.Method<&ResumeSound>("ResumeSound");
    rows.Method<&SetVolume>("SetVolume");
    rows.Method<&SetFrequencyRatio>("SetFrequencyRatio");
    rows.Method<&SoundEngine::SetLoopFile>("SetLoopFile");
    rows.Method<&SetChannelVolume>("SetChannelVolume");
    rows.Method<&SetChannelFrequencyRatio>("SetChannelFrequencyRatio");
    rows.Method<&SoundEngine::SetSceneZoomCorrection>("SetSceneZoomCorrection");
    rows.Method<&SoundEngine::LogActiveSoundInstances>("LogActiveSoundInstances");
    rows.Method<&SoundEngine::LogSoundMemoryPool>("LogSoundMemoryPool");
    rows.Method<&SoundEngine::EvictSoundMemoryPool>("EvictSoundMemoryPool");
}
