/*
 * Runs the sound thread's side of the engine. HandleCommand decodes one record from the ring and
 * applies it to the mix state or to the matching instances; RunAudioFrame samples the fades into
 * that state, updates every instance and commits the output. The instance list is built on the
 * same m_mix, so its values must be current before UpdateInstances runs. Init attaches an output,
 * and Shutdown destroys the instances before letting it go.
 */
#include "audio/engine/SoundEngineCore.h"

#include "audio/SoundParamWrapper.h"
#include "audio/engine/SoundCommandIds.h"
#include "audio/instances/SoundInstanceBase.h"
#include "audio/instances/SoundInstanceFactory.h"
#include "core/log/GameConsole.h"
#include "core/log/repeated/RepeatedLineLog.h"
#include "core/profiler/Profiler.h"
#include "core/thread/CommandBuffer.h"
#include "platform/audio/AudioVoiceLayer.h"
#include "reflection/config/ProjectConfig.h"

#include <string>

namespace
{
// The sound thread's frame-statistics counters beside those the profiler
// names (instances, decoded bytes).
constexpr u32 kCounterZombieSoundInstances = 43;
constexpr u32 kCounterSoundRoundTime = 44;
// Time spent since the frame's `now`, whereas the round time above is the elapsed value that
// RunAudioFrame's caller passes in.
constexpr u32 kCounterSoundTick = 45;

// Reads consecutive little-endian values of a command's payload; a payload
// cut short leaves `ok` false and the values at zero.
struct PayloadReader
{
    CommandBuffer& ring;
    bool ok = true;

    template <typename T> T Take()
    {
        T value{};
        // The read stands left of `&& ok` so that it is made even after an earlier failure. `ok`
        // never turns true again, so one test after the last Take covers the whole record.
        ok = ring.ReadValue(value) && ok;
        return value;
    }
};

Time SystemNow()
{
    return Time::Now();
}

// The source's address is the owner word that commands carry. An instance without a source gives
// 0, which no command naming an owner matches.
u64 OwnerOf(const SoundInstanceBase& instance)
{
    return reinterpret_cast<u64>(instance.GetSource());
}
} // namespace

SoundEngineCore::SoundEngineCore() : m_instances(m_mix, m_registry, &SystemNow) {}

SoundEngineCore::~SoundEngineCore()
{
    Shutdown();
}

void SoundEngineCore::Init(std::unique_ptr<platform::AudioVoiceLayer> output)
{
    GameConsole::PrintMessage(kLogSuccess, kChannelSound, "SoundEngine::_Init");
    if (!output)
    {
        // The engine runs on without an output: commands are taken and every
        // start fails, quietly; this line is the one word of it.
        GameConsole::PrintWarningMessage(kChannelSound,
                                         "SoundEngine::_Init - no audio output device: the game runs silent");
        // Clears whatever an earlier Init left, so the mix ends with a null output and 0 channels.
        Shutdown();
        return;
    }
    m_output = std::move(output);
    // A second Init with no Shutdown between finds the buffers in place and keeps them.
    if (m_instances.DecodeBuffers() == nullptr)
        SoundInstanceBase::AllocateResources(m_instances, g_projectConfig.GetSoundDecoders());
    m_mix.Output = m_output.get();
    m_mix.OutputChannels = m_output->GetOutputChannels();
    // Glitches counted up to now are not reported, because RunAudioFrame logs only the growth from
    // this value.
    m_lastGlitchCount = m_output->GetGlitchCount();
}

void SoundEngineCore::Shutdown()
{
    // Instances first: they destroy their voices on the output.
    m_instances.DestroyAll();
    m_instances.Lines().SummariseHeldBack(true);
    SoundInstanceBase::FreeResources(m_instances);
    // The mix holds a plain pointer to the output, so it is cleared before m_output destroys the
    // object.
    m_mix.Output = nullptr;
    m_mix.OutputChannels = 0;
    m_output.reset();
}

void SoundEngineCore::StartFade(InterpolatedFloat& fade, float value, float fadeSeconds, i32 kind) const
{
    // FrameTime is the time RunAudioFrame stored last, so fades started by commands between two
    // frames all begin at the same moment.
    fade.Start(m_mix.FrameTime, value, fadeSeconds, static_cast<u32>(kind));
}

void SoundEngineCore::ApplyToGroups(u32 channel, bool frequency, float value, float fadeSeconds, i32 kind)
{
    // The producer refuses other channels; a record that names one anyway
    // changes nothing.
    const bool all = channel == kSoundAllChannels;
    if (!all && channel >= kSoundChannelGroupCount)
        return;
    // For all channels the loop runs from 0 to 15; for channel 5 it runs from 5 to below 6, a
    // single pass.
    for (u32 i = all ? 0 : channel; i < (all ? kSoundChannelGroupCount : channel + 1); ++i)
    {
        SoundChannelGroup& group = m_mix.Groups[i];
        StartFade(frequency ? group.FrequencyFade : group.VolumeFade, value, fadeSeconds, kind);
    }
}

void SoundEngineCore::SetListener(const float* matrix, float screenAspect)
{
    for (int row = 0; row < 4; ++row)
        m_mix.Listener[row] =
            Vector(matrix[row * 4], matrix[row * 4 + 1], matrix[row * 4 + 2], matrix[row * 4 + 3]);
    m_mix.ListenerPosition = m_mix.Listener[3];
    // Only this copy of the position is scaled; Listener[3] keeps the original z. With an aspect
    // of 1.5, a z of 10 becomes 15 here.
    if (g_projectConfig.m_scaleSoundsPositionByAspect)
        m_mix.ListenerPosition.z *= screenAspect;
}

// Id and owner must both match. kSoundAnyId with owner 0 reaches every instance, and kSoundAnyId
// with an owner reaches all sounds of that source. The action may delete the instance it is given
// but no other, since the next one is already held for the walk.
template <typename Action> void SoundEngineCore::ForEachMatch(u32 id, u64 owner, Action&& action)
{
    for (SoundInstanceBase* instance = m_instances.Head(); instance != nullptr;)
    {
        // The action may destroy the instance.
        SoundInstanceBase* next = instance->Next();
        if ((id == kSoundAnyId || instance->GetId() == id) && (owner == 0 || OwnerOf(*instance) == owner))
            action(*instance);
        instance = next;
    }
}

void SoundEngineCore::StopMatching(u32 id, u64 owner, u32 channel, bool anyChannel, float fadeSeconds)
{
    ForEachMatch(id, owner,
                 [&](SoundInstanceBase& instance)
                 {
                     if (!anyChannel && instance.GetChannel() != channel)
                         return;
                     // A fade is only begun here; UpdateInstances deletes the instance once it is
                     // stopping and its volume no longer fades. Zombies, and any match when the
                     // fade is 0 or less, are deleted at once.
                     if (fadeSeconds > 0.0f && !instance.IsZombie())
                         instance.FadeOut(fadeSeconds);
                     else
                         delete &instance;
                 });
}

void SoundEngineCore::StopSounds(u32 id, u64 owner, float fadeSeconds)
{
    // The 0 is not a channel filter: with anyChannel true the channel is not looked at.
    StopMatching(id, owner, 0, true, fadeSeconds);
}

void SoundEngineCore::StopChannelSounds(u32 channel, float fadeSeconds)
{
    StopMatching(kSoundAnyId, 0, channel, false, fadeSeconds);
}

void SoundEngineCore::CreateSoundInstance(const char* fileName, u32 id, const SoundParamWrapper& params,
                                          const char* secondName)
{
    // Tested before kFlagStreamed, so an exclusive sound is created as a stream even when that
    // flag is not set.
    if ((params.Flags & SoundParamWrapper::kFlagExclusiveStream) != 0)
    {
        // One exclusive stream at a time: the new one replaces the others.
        for (SoundInstanceBase* instance = m_instances.Head(); instance != nullptr;)
        {
            // Read before the delete, which takes the link away with the instance.
            SoundInstanceBase* next = instance->Next();
            if ((instance->GetParams().Flags & SoundParamWrapper::kFlagExclusiveStream) != 0)
                delete instance;
            instance = next;
        }
        m_instances.Factory().CreateStreamed(m_instances, nullptr, fileName, id, params, secondName);
    }
    else if ((params.Flags & SoundParamWrapper::kFlagStreamed) != 0)
        m_instances.Factory().CreateStreamed(m_instances, nullptr, fileName, id, params, secondName);
    else
        m_instances.Factory().CreateStatic(m_instances, nullptr, fileName, id, params, secondName);
}

// Unlike CreateSoundInstance, this binds the sound to a source and returns what the factory made.
// Only kFlagStreamed decides the kind, and kFlagExclusiveStream replaces no other stream here.
SoundInstanceBase* SoundEngineCore::CreateSourceInstance(SoundSource* source, const char* fileName, u32 id,
                                                         const SoundParamWrapper& params,
                                                         const char* secondName)
{
    if ((params.Flags & SoundParamWrapper::kFlagStreamed) != 0)
        return m_instances.Factory().CreateStreamed(m_instances, source, fileName, id, params, secondName);
    return m_instances.Factory().CreateStatic(m_instances, source, fileName, id, params, secondName);
}

void SoundEngineCore::LogActiveSoundInstances() const
{
    GameConsole::PrintMessage(kLogDefault, kChannelSound, "Active sound instances:");
    int index = 0;
    for (const SoundInstanceBase* instance = m_instances.Head(); instance != nullptr;
         instance = instance->Next())
    {
        // `l:1` marks an endless loop (LoopCount 0); a sound set to play 3 times prints `l:0`.
        GameConsole::PrintMessage(kLogDefault, kChannelSound, "%03d l:%d %s", index++,
                                  instance->GetParams().LoopCount == 0 ? 1 : 0, instance->GetName());
    }
}

bool SoundEngineCore::CanPlayFromList(const SoundParamWrapper& params, const char* name) const
{
    // Only the overall limit is checked; EmitterSoundsLimit plays no part.
    return m_registry.CanPlay(params.PlayedSoundsLimit, name);
}

void SoundEngineCore::RegisterPlayingSound(const SoundParamWrapper& params, const char* name, u32 id)
{
    m_registry.Register(params.PlayedSoundsLimit, name, id);
}

// Needs the same name and a non-zero limit, as at registration. With a limit of 0 the registry
// does nothing, and an id registered earlier would stay listed and go on using up a place.
void SoundEngineCore::UnregisterPlayingSound(const SoundParamWrapper& params, const char* name, u32 id)
{
    m_registry.Unregister(params.PlayedSoundsLimit, name, id);
}

// Returns true for every id that has a case, even when its payload is cut short or refused, and
// false for the rest, which include kSoundCommandInit and kSoundCommandShutdown. Each case reads
// and checks its values before it applies them, so a cut record changes nothing.
bool SoundEngineCore::HandleCommand(CommandBuffer& ring, u32 id, float screenAspect)
{
    PayloadReader in{ring};
    switch (id)
    {
    case kSoundCommandSetListener:
    {
        float matrix[16];
        if (ring.Read(matrix, sizeof(matrix)))
            SetListener(matrix, screenAspect);
        return true;
    }
    case kSoundCommandSetSceneZoomCorrection:
    {
        const float factor = in.Take<float>();
        if (in.ok)
            m_mix.SceneZoomCorrection = factor;
        return true;
    }
    case kSoundCommandApplyVolumes:
    {
        // All three are read before the first is stored, so a short record cannot leave the
        // classes half updated.
        float volumes[kSoundClassCount];
        for (float& volume : volumes)
            volume = in.Take<float>();
        if (in.ok)
            for (u32 i = 0; i < kSoundClassCount; ++i)
                m_mix.ClassVolumes[i] = volumes[i];
        return true;
    }
    case kSoundCommandSetChannelVolume:
    case kSoundCommandSetChannelFrequency:
    {
        // Each value is taken in a statement of its own: C++ does not fix the order in which call
        // arguments are evaluated, and the payload has to be read in order.
        const u32 channel = in.Take<u32>();
        const float value = in.Take<float>();
        const float fade = in.Take<float>();
        const i32 kind = in.Take<i32>();
        if (in.ok)
            ApplyToGroups(channel, id == kSoundCommandSetChannelFrequency, value, fade, kind);
        return true;
    }
    case kSoundCommandSetMasterVolume:
    {
        const float value = in.Take<float>();
        const float fade = in.Take<float>();
        const i32 kind = in.Take<i32>();
        // The master fade stands apart from the groups; RunAudioFrame samples it into
        // m_mix.MasterVolume.
        if (in.ok)
            StartFade(m_masterFade, value, fade, kind);
        return true;
    }
    case kSoundCommandPlay:
    {
        const u32 playId = in.Take<u32>();
        const SoundParamWrapper params = in.Take<SoundParamWrapper>();
        const u32 secondLength = in.Take<u32>();
        const u32 fileLength = in.Take<u32>();
        // The length comes from the record, so it is held against the bytes left before a string
        // is built from them.
        if (!in.ok || secondLength > ring.ReadRemaining())
            return true;
        // Copied because the second name has no terminator in the record; the file name's bytes
        // follow it directly.
        std::string secondName(reinterpret_cast<const char*>(ring.ReadCursor()), secondLength);
        ring.SkipRead(secondLength);
        // The file name is used in place; it must end where the record says.
        const char* fileName = reinterpret_cast<const char*>(ring.ReadCursor());
        // The terminator at index fileLength must lie inside the ring's remaining bytes too, hence
        // `>=`: with 5 bytes left, a length of 4 passes and 5 is refused. The bound is tested
        // first so that the byte is read only when it is there.
        if (fileLength >= ring.ReadRemaining() || fileName[fileLength] != '\0')
            return true;
        CreateSoundInstance(fileName, playId, params, secondLength != 0 ? secondName.c_str() : nullptr);
        // Skipped only after the instance is created, because fileName points at these bytes.
        ring.SkipRead(fileLength + 1);
        return true;
    }
    case kSoundCommandStop:
    {
        const u32 playId = in.Take<u32>();
        const u64 owner = in.Take<u64>();
        const float fade = in.Take<float>();
        if (in.ok)
            StopSounds(playId, owner, fade);
        return true;
    }
    case kSoundCommandExitLoop:
    {
        const u32 playId = in.Take<u32>();
        const u64 owner = in.Take<u64>();
        if (in.ok)
            ForEachMatch(playId, owner,
                         [](SoundInstanceBase& instance)
                         {
                             // Deleting inside the walk is allowed, as ForEachMatch has already
                             // fetched the next instance.
                             if (instance.IsZombie())
                                 delete &instance;
                             else
                                 instance.ExitLoop();
                         });
        return true;
    }
    case kSoundCommandPause:
    case kSoundCommandResume:
    {
        const u32 playId = in.Take<u32>();
        const u64 owner = in.Take<u64>();
        // Still taken, so that the next read lands on the channel filter.
        in.Take<float>(); // pausing is immediate
        const i32 channelFilter = in.Take<i32>();
        if (in.ok)
            ForEachMatch(playId, owner,
                         [&](SoundInstanceBase& instance)
                         {
                             // The sign is tested before the cast: -1 as u32 would be 4294967295
                             // and match no channel group.
                             if (channelFilter >= 0 &&
                                 instance.GetChannel() != static_cast<u32>(channelFilter))
                                 return;
                             if (id == kSoundCommandPause)
                                 instance.Pause();
                             else
                                 instance.Resume();
                         });
        return true;
    }
    case kSoundCommandSetVolume:
    case kSoundCommandSetFrequencyRatio:
    {
        const u32 playId = in.Take<u32>();
        const u64 owner = in.Take<u64>();
        const float value = in.Take<float>();
        const float fade = in.Take<float>();
        const u32 kind = static_cast<u32>(in.Take<i32>());
        if (in.ok)
            ForEachMatch(playId, owner,
                         [&](SoundInstanceBase& instance)
                         {
                             if (id == kSoundCommandSetVolume)
                                 instance.SetVolume(value, fade, kind);
                             else
                                 instance.SetFrequencyRatio(value, fade, kind);
                         });
        return true;
    }
    case kSoundCommandSetLoopFile:
    {
        const u32 playId = in.Take<u32>();
        const u32 length = in.Take<u32>();
        if (!in.ok || length > ring.ReadRemaining())
            return true;
        // Stays null for a length of 0, and SetLoopFile then receives null instead of an empty
        // string.
        const char* text = nullptr;
        if (length != 0)
        {
            // A name must end inside its record.
            text = reinterpret_cast<const char*>(ring.ReadCursor());
            // The length includes the terminator: "a.ogg" arrives as 6, and text[5] must be 0.
            if (text[length - 1] != '\0')
                return true;
        }
        // Runs before SkipRead, while `text` still points at unread bytes of the ring.
        ForEachMatch(playId, 0, [text](SoundInstanceBase& instance) { instance.SetLoopFile(text); });
        ring.SkipRead(length);
        return true;
    }
    case kSoundCommandLogInstances:
        LogActiveSoundInstances();
        return true;
    case kSoundCommandAppDeactivate:
    case kSoundCommandAppActivate:
        // Their senders flush behind them; nothing changes here.
        return true;
    case kSoundCommandStopChannel:
    {
        const u32 channel = in.Take<u32>();
        const float fade = in.Take<float>();
        if (in.ok)
            StopChannelSounds(channel, fade);
        return true;
    }
    default:
        return false;
    }
}

void SoundEngineCore::UpdateInstances()
{
    u32 playing = 0;
    u32 zombies = 0;
    for (SoundInstanceBase* instance = m_instances.Head(); instance != nullptr;)
    {
        // Read before Update, so the frame's counts show the state in which each instance entered
        // the frame.
        const bool zombie = instance->IsZombie();
        // Instances made during the walk join at the tail, after `next`.
        SoundInstanceBase* next = instance->Next();
        ++(zombie ? zombies : playing);
        const bool keep = instance->Update();
        // An instance leaves in one of two ways: its Update returns false, or it is stopping and
        // its volume fade has run out. One that is stopping but still fading stays for another
        // frame.
        if (!keep || (instance->IsStopping() && !instance->IsVolumeFading()))
        {
            // The voice is stopped while the instance still exists, since deleting the instance
            // destroys the voice. Without an output there is nothing to stop.
            if (instance->GetVoice() != nullptr && m_output)
                m_output->Stop(instance->GetVoice());
            delete instance;
        }
        instance = next;
    }
    Profiler& profiler = GetProfiler();
    profiler.SetCounterValue(kCounterSoundInstances, static_cast<float>(playing), kProfilerModeOtherThread);
    profiler.SetCounterValue(kCounterZombieSoundInstances, static_cast<float>(zombies),
                             kProfilerModeOtherThread);
}

void SoundEngineCore::RunAudioFrame(Time now, float elapsedMs, u32 tickCount)
{
    Profiler& profiler = GetProfiler();
    profiler.SetCounterValue(kCounterSoundRoundTime, elapsedMs, kProfilerModeOtherThread);
    // One `now` serves the master fade, every group and the instances' frame time, so all fades
    // are sampled at the same instant. This precedes UpdateInstances, which would otherwise work
    // with the previous frame's volumes.
    m_mix.FrameTime = now;
    m_mix.MasterVolume = m_masterFade.GetValue(now);
    for (SoundChannelGroup& group : m_mix.Groups)
        group.Sample(now);
    UpdateInstances();
    if (m_output)
    {
        // Once per frame, after every instance has been updated and the finished ones stopped.
        m_output->Commit();
        const u32 glitches = m_output->GetGlitchCount();
        // The output reports a running total, so the difference is what gets logged: from 7 to 10
        // prints 3. Storing the new total keeps the same glitches from being logged again next
        // frame.
        if (glitches != m_lastGlitchCount)
        {
            m_instances.Lines().PrintWarningMessage(kChannelSound, "%d sound glithes during %d audio frame",
                                                    static_cast<int>(glitches - m_lastGlitchCount),
                                                    static_cast<int>(tickCount));
            m_lastGlitchCount = glitches;
        }
    }
    m_instances.Lines().SummariseHeldBack(false);
    // The total less its value at the previous frame's end, so bytes decoded between two frames,
    // while commands are handled, count towards the later one.
    profiler.SetCounterValue(kCounterSoundBytesDecoded,
                             static_cast<float>(m_instances.DecodedBytes() - m_decodedBytesAtLastFrame),
                             kProfilerModeOtherThread);
    m_decodedBytesAtLastFrame = m_instances.DecodedBytes();
    // Measured last so that it covers the updates, the commit and the log summary.
    profiler.SetCounterValue(kCounterSoundTick, Time::ToMilliseconds(Now() - now), kProfilerModeOtherThread);
}
