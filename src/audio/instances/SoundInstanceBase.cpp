/*
 * Carries a sound instance through its life on the sound thread: the constructor turns the play
 * request into flags and an emitter and joins the list, and per-frame updates place the sound and
 * push changed volume and frequency to the voice. The fades are timed on the mix state's frame
 * time, so they move in step within a frame. Destruction gives back the voice, the list place and
 * the counted id, except that a replacement made through HandOverTo keeps the id counted.
 */
#include "audio/instances/SoundInstanceBase.h"

#include "audio/engine/PlayedSoundsRegistry.h"
#include "audio/engine/SoundMixState.h"
#include "audio/instances/SoundInstanceList.h"
#include "audio/instances/SoundInstanceZombie.h"
#include "audio/sources/SoundSource.h"
#include "audio/streams/DecodeBufferPool.h"
#include "core/log/GameConsole.h"
#include "core/log/repeated/RepeatedLineLog.h"
#include "platform/audio/AudioVoiceLayer.h"

#include <algorithm>

namespace
{
// The final ratio is clamped to these bounds, so a request faded to 0 still reaches the voice as
// 1/1024.
constexpr float kLowestFrequencyRatio = 1.0f / 1024.0f;
constexpr float kHighestFrequencyRatio = 1024.0f;

// Used for volume and frequency ratio alike: -0.5 gives 0, 0.4 stays 0.4 and 1.7 gives 1.
float HoldToUnit(float value)
{
    // NaN from a script becomes silence rather than reaching the voice.
    if (!(value > 0.0f))
        return 0.0f;
    return std::min(value, 1.0f);
}
} // namespace

SoundInstanceBase::SoundInstanceBase(SoundInstanceList& list, SoundSource* source, const char* fileName,
                                     u32 id, const SoundParamWrapper& params, const char* secondName)
    : m_list(list), m_id(id), m_fileName(fileName), m_volumeFade(params.Volume),
      m_frequencyFade(params.FrequencyRatio), m_params(params), m_source(source), m_secondName(secondName)
{
    // The cast makes a negative channel a huge number, so this single test catches -1 as well as
    // 16.
    if (static_cast<u32>(m_params.Channel) > kHighestChannel)
    {
        List().Lines().PrintErrorMessage(kChannelSound, "Audio channel out of range - %d (%s)",
                                         m_params.Channel, "Unknown");
        m_params.Channel = 0;
    }
    if (m_params.DopplerFactor != 0.0f)
        m_stateFlags |= kStateDoppler;
    if (m_source != nullptr)
    {
        // Instances are made on the sound thread, which owns the source's
        // placement.
        m_sourceMatrix = m_source->GetMatrix();
        m_emitter.Front = m_sourceMatrix[2];
        m_emitter.Top = m_sourceMatrix[1];
        m_emitter.Position = m_sourceMatrix[3];
        m_emitter.Velocity = m_source->GetVelocity();
        m_emitter.DopplerScaler = m_params.DopplerFactor;
        if ((m_params.Flags & SoundParamWrapper::kFlagNoPosition) == 0)
            m_stateFlags |= kStatePositioned;
    }
    if ((m_params.Flags & SoundParamWrapper::kFlagImportant) != 0)
        m_stateFlags |= kStateImportant;
    // With a full-volume range of 10 and a zero-volume range of 30 the curve runs from (10, 1) to
    // (30, 0). Without a zero-volume range no points are written and the scaler carries the
    // full-volume range instead.
    if (m_params.ZeroVolumeRange != 0.0f)
    {
        m_emitter.Curve[0] = {m_params.FullVolumeRange, 1.0f};
        m_emitter.Curve[1] = {m_params.ZeroVolumeRange, 0.0f};
        m_emitter.CurvePointCount = 2;
        m_emitter.CurveDistanceScaler = 1.0f;
    }
    else
    {
        m_emitter.CurveDistanceScaler = m_params.FullVolumeRange;
    }
    // The delay counts from the list's clock, not from the frame time that drives the fades.
    if (m_params.StartDelay > 0.0f)
        m_startTime = list.Now() + Time::FromSeconds(static_cast<double>(m_params.StartDelay));
    list.Append(this);
}

SoundInstanceBase::~SoundInstanceBase()
{
    if (m_voice != nullptr)
    {
        if (platform::AudioVoiceLayer* output = m_list.Mix().Output)
            output->DestroyVoice(m_voice);
        m_voice = nullptr;
    }
    // The list links run through this object, so it must leave the list before its memory goes.
    m_list.Unlink(this);
    // A replacement plays on under the same id: it stays counted.
    if (m_handedOver)
        return;
    m_list.Registry().Unregister(m_params.PlayedSoundsLimit, m_secondName.GetText(), m_id);
    if (m_source != nullptr)
        m_source->OnInstanceEnded(m_id, m_params, m_secondName);
}

// Derived kinds must have queued their data before relying on this result, since an empty queue
// counts as the end of the sound. A paused voice keeps its buffers and therefore stays alive.
bool SoundInstanceBase::Update()
{
    platform::AudioVoiceLayer* output = m_list.Mix().Output;
    if (m_voice == nullptr || output == nullptr)
        return false;
    if (output->GetState(m_voice).BuffersQueued == 0)
        return false;
    UpdatePosition();
    return true;
}

bool SoundInstanceBase::SetVoiceVolume(float volume)
{
    platform::AudioVoiceLayer* output = m_list.Mix().Output;
    if (m_voice == nullptr || output == nullptr)
        return false;
    float heard = std::max(volume, 0.0f);
    if ((m_params.Flags & SoundParamWrapper::kFlagSceneSound) != 0)
        heard *= m_list.Mix().SceneZoomCorrection;
    output->SetVolume(m_voice, heard);
    return true;
}

void SoundInstanceBase::Pause()
{
    if (IsPaused())
        return;
    // The flag is set even without a voice, so the pause is remembered and a replacement inherits
    // it.
    m_stateFlags |= kStatePaused;
    if (m_voice != nullptr && m_list.Mix().Output != nullptr)
        m_list.Mix().Output->Stop(m_voice);
}

void SoundInstanceBase::Resume()
{
    if (!IsPaused())
        return;
    m_stateFlags &= ~kStatePaused;
    if (m_voice != nullptr && m_list.Mix().Output != nullptr)
        m_list.Mix().Output->Start(m_voice);
}

void SoundInstanceBase::SetVolume(float volume, float fadeSeconds, u32 kind)
{
    m_volumeFade.Start(m_list.Mix().FrameTime, HoldToUnit(volume), fadeSeconds, kind);
    ApplyVolumeAndFrequency();
}

void SoundInstanceBase::SetFrequencyRatio(float ratio, float fadeSeconds, u32 kind)
{
    m_frequencyFade.Start(m_list.Mix().FrameTime, HoldToUnit(ratio), fadeSeconds, kind);
    ApplyVolumeAndFrequency();
}

void SoundInstanceBase::FadeOut(float fadeSeconds)
{
    // The flag also keeps MakeZombieIfFar from replacing a sound that is on its way out.
    m_stateFlags |= kStateStopping;
    m_volumeFade.Start(m_list.Mix().FrameTime, 0.0f, fadeSeconds, INTERPOLATION_LINEAR);
    ApplyVolumeAndFrequency();
}

// Multiplies the factors afresh each time: group 0.5, own fade 0.8, class 1 and master 0.5 give
// 0.2. A change to any factor is thus picked up at the next call without being announced.
void SoundInstanceBase::ApplyVolumeAndFrequency()
{
    const SoundMixState& mix = m_list.Mix();
    const SoundChannelGroup& group = mix.Group(GetChannel());
    float volume = group.Volume * m_volumeFade.GetValue(mix.FrameTime) * mix.ClassVolume(m_params.Class) *
                   mix.MasterVolume;
    if ((m_params.Flags & SoundParamWrapper::kFlagSceneSound) != 0)
        volume *= mix.SceneZoomCorrection;
    // The value is remembered only once a voice took it, so a volume computed before the voice
    // exists is sent again later.
    if (volume != m_lastVolume && SetVoiceVolume(volume))
        m_lastVolume = volume;
    // Leaving before the ratio is recorded keeps a change pending until there is a voice to
    // receive it.
    if (m_voice == nullptr || mix.Output == nullptr)
        return;
    const float ratio =
        std::clamp(group.FrequencyRatio * m_dopplerFrequencyFactor * m_frequencyFade.GetValue(mix.FrameTime),
                   kLowestFrequencyRatio, kHighestFrequencyRatio);
    if (ratio != m_lastFrequencyRatio)
    {
        m_lastFrequencyRatio = ratio;
        mix.Output->SetFrequencyRatio(m_voice, ratio);
    }
}

// Must run while the source still exists: an immediate stop deletes instances whose destructors
// report to it.
void SoundInstanceBase::StopSourceSounds(SoundInstanceList& list, const SoundSource* source,
                                         float fadeSeconds)
{
    if (source == nullptr)
        return;
    platform::AudioVoiceLayer* output = list.Mix().Output;
    for (SoundInstanceBase* instance = list.Head(); instance != nullptr;)
    {
        // The instance may be destroyed here; nothing else is.
        SoundInstanceBase* next = instance->Next();
        if (instance->m_source == source)
        {
            if (fadeSeconds <= 0.0f)
            {
                if (instance->m_voice != nullptr && output != nullptr)
                    output->Stop(instance->m_voice);
                delete instance;
            }
            else
            {
                // Cleared before the branches below, so neither a deletion here nor a later one at
                // the end of the fade calls into the source.
                instance->m_source = nullptr;
                if ((instance->m_params.Flags & SoundParamWrapper::kFlagKeepAlive) != 0)
                {
                    // Plays on at its last place: without a source its
                    // position is no longer brought up to date.
                }
                else if (instance->IsZombie())
                    delete instance;
                else
                    instance->FadeOut(fadeSeconds);
            }
        }
        instance = next;
    }
}

// The real count is kept for the output matrix while the emitter knows only one or two channels: 6
// channels are placed as a single point. It has to be set before UpdatePosition, which passes both
// on.
void SoundInstanceBase::SetChannelCount(u32 channels)
{
    m_channelCount = channels;
    const bool stereo = channels == 2;
    m_emitter.ChannelCount = stereo ? 2 : 1;
    m_emitter.ChannelRadius = stereo ? m_params.StereoSoundChannelDistance : 0.0f;
    m_emitter.Azimuths[0] = stereo ? kStereoEmitterAzimuths[0] : 0.0f;
    m_emitter.Azimuths[1] = stereo ? kStereoEmitterAzimuths[1] : 0.0f;
}

void SoundInstanceBase::UpdatePosition()
{
    if (m_source != nullptr && (m_stateFlags & kStatePositioned) != 0)
    {
        const SoundMixState& mix = m_list.Mix();
        m_sourceMatrix = m_source->GetMatrix();
        // Adjusted as a copy, so m_sourceMatrix keeps the source's own position for the distance
        // rules.
        Vector position = m_sourceMatrix[3];
        if ((m_params.Flags & SoundParamWrapper::kFlagSceneSound) != 0)
        {
            position.y = 0.0f;
            position.z *= mix.ScreenAspect;
        }
        m_emitter.Front = m_sourceMatrix[2];
        m_emitter.Top = m_sourceMatrix[1];
        m_emitter.Position = position;
        m_emitter.Velocity = m_source->GetVelocity();

        SpatialListener listener;
        listener.Front = mix.Listener[2];
        listener.Top = mix.Listener[1];
        listener.Position = mix.ListenerPosition;
        const bool doppler = (m_stateFlags & kStateDoppler) != 0;
        SpatialMixResult heard;
        const bool placed =
            CalculateSpatialMix(listener, m_emitter, m_channelCount, mix.OutputChannels, doppler, heard);
        // When no placement could be calculated, the voice keeps its previous matrix.
        if (placed && m_voice != nullptr && mix.Output != nullptr)
            mix.Output->SetOutputMatrix(m_voice, m_channelCount, heard.Matrix);
        if (doppler)
            m_dopplerFrequencyFactor = heard.DopplerFactor;
    }
    // Comes last because the frequency uses the Doppler factor just stored.
    ApplyVolumeAndFrequency();
}

// Ranges of 10 and 30 give max(20, 30) = 30: a finite sound then ends beyond 54, and a loop
// becomes a zombie beyond 36 and returns at 33.
float SoundInstanceBase::GetCullRange() const
{
    return std::max(2.0f * m_params.FullVolumeRange, m_params.ZeroVolumeRange);
}

float SoundInstanceBase::GetListenerDistanceSquared() const
{
    return (m_list.Mix().ListenerPosition - m_sourceMatrix[3]).LengthSquared3();
}

// Both bits are masked and compared with the positioned one alone: 0x8 passes, while 0x18 (also
// important) and 0x10 do not.
bool SoundInstanceBase::IsDistanceCulled() const
{
    return (m_stateFlags & (kStatePositioned | kStateImportant)) == kStatePositioned;
}

void SoundInstanceBase::RefreshSourceMatrix()
{
    if (m_source != nullptr && (m_stateFlags & kStatePositioned) != 0)
        m_sourceMatrix = m_source->GetMatrix();
}

bool SoundInstanceBase::IsBeyondEndRange()
{
    if (!IsDistanceCulled())
        return false;
    RefreshSourceMatrix();
    const float range = GetCullRange();
    // Squares are compared to spare a root: with a range of 30 the limit is 3.24 x 900 = 2916,
    // which is 54 squared.
    return GetListenerDistanceSquared() > kEndRangeSquared * range * range;
}

// Whether the sound loops endlessly is not tested here, so the caller must ask only for such
// loops. After true, this instance no longer owns the play and has to be ended.
bool SoundInstanceBase::MakeZombieIfFar(u32 kind)
{
    if (!IsDistanceCulled() || IsStopping())
        return false;
    RefreshSourceMatrix();
    const float range = GetCullRange();
    if (!(GetListenerDistanceSquared() > kZombieRangeSquared * range * range))
        return false;
    SoundInstanceZombie* zombie = new SoundInstanceZombie(m_list, *this, kind);
    if (zombie == nullptr)
        return false; // out of memory: the sound plays on where it is
    HandOverTo(*zombie);
    return true;
}

void SoundInstanceBase::AllocateResources(SoundInstanceList& list, u32 decoderCount)
{
    DecodeBufferPool* pool = DecodeBufferPool::Create(decoderCount);
    if (pool == nullptr)
        GameConsole::PrintErrorMessage(
            kChannelEngine, "[SoundInstanceBase::AllocateResources:DecodeBufferPool] Out of system "
                            "memory");
    // Stored even when null, so the list shows that there are no decode blocks.
    list.SetDecodeBuffers(pool);
}

void SoundInstanceBase::FreeResources(SoundInstanceList& list)
{
    delete list.DecodeBuffers();
    // Cleared so that the list does not keep a pointer to the freed pool.
    list.SetDecodeBuffers(nullptr);
}

// Flags are replaced as a whole, so a pause or a running fade carries on. The voice and the last
// applied volume are not taken: the successor gets its own voice, and its first computed volume
// still counts as a change.
void SoundInstanceBase::TakeLifeFrom(const SoundInstanceBase& other)
{
    m_stateFlags = other.m_stateFlags;
    m_volumeFade = other.m_volumeFade;
    m_frequencyFade = other.m_frequencyFade;
    m_dopplerFrequencyFactor = other.m_dopplerFrequencyFactor;
    m_startTime = other.m_startTime;
    // Where it was heard last, until its own source says otherwise.
    m_sourceMatrix = other.m_sourceMatrix;
    m_emitter.Front = other.m_emitter.Front;
    m_emitter.Top = other.m_emitter.Top;
    m_emitter.Position = other.m_emitter.Position;
    m_emitter.Velocity = other.m_emitter.Velocity;
}

void SoundInstanceBase::HandOverTo(SoundInstanceBase& successor)
{
    successor.TakeLifeFrom(*this);
    // Makes the destructor skip both registries, where the id now stands for the successor. The
    // successor was built with its own source pointer, so clearing this one does not detach it.
    m_handedOver = true;
    m_source = nullptr;
}
