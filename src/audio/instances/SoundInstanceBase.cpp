#include "audio/instances/SoundInstanceBase.h"

#include "audio/engine/PlayedSoundsRegistry.h"
#include "audio/engine/SoundMixState.h"
#include "audio/instances/SoundInstanceList.h"
#include "audio/sources/SoundSource.h"
#include "audio/streams/DecodeBufferPool.h"
#include "core/log/GameConsole.h"
#include "platform/audio/AudioVoiceLayer.h"

#include <algorithm>

namespace
{
constexpr float kLowestFrequencyRatio = 1.0f / 1024.0f;
constexpr float kHighestFrequencyRatio = 1024.0f;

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
    if (static_cast<u32>(m_params.Channel) > kHighestChannel)
    {
        GameConsole::PrintErrorMessage(kChannelSound, "Audio channel out of range - %d (%s)",
                                       m_params.Channel, "Unknown");
        m_params.Channel = 0;
    }
    if (m_params.DopplerFactor != 0.0f)
        m_stateFlags |= kStateDoppler;
    if (m_source != nullptr)
    {
        // The source's own placement reaches the instance at its first
        // position update; until then it stands at the origin.
        m_emitterFront = m_sourceMatrix[2];
        m_emitterTop = m_sourceMatrix[1];
        m_emitterPosition = m_sourceMatrix[3];
        m_dopplerScaler = m_params.DopplerFactor;
        if ((m_params.Flags & SoundParamWrapper::kFlagNoPosition) == 0)
            m_stateFlags |= kStatePositioned;
    }
    if ((m_params.Flags & SoundParamWrapper::kFlagImportant) != 0)
        m_stateFlags |= kStateImportant;
    if (m_params.ZeroVolumeRange != 0.0f)
    {
        m_curvePoints[0] = {m_params.FullVolumeRange, 1.0f};
        m_curvePoints[1] = {m_params.ZeroVolumeRange, 0.0f};
        m_curvePointCount = 2;
        m_curveDistanceScaler = 1.0f;
    }
    else
    {
        m_curveDistanceScaler = m_params.FullVolumeRange;
    }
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
    m_list.Unlink(this);
    m_list.Registry().Unregister(m_params.PlayedSoundsLimit, m_secondName.GetText(), m_id);
    if (m_source != nullptr)
        m_source->OnInstanceEnded(m_id, m_params, m_secondName);
}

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
    m_stateFlags |= kStateStopping;
    m_volumeFade.Start(m_list.Mix().FrameTime, 0.0f, fadeSeconds, INTERPOLATION_LINEAR);
    ApplyVolumeAndFrequency();
}

void SoundInstanceBase::ApplyVolumeAndFrequency()
{
    const SoundMixState& mix = m_list.Mix();
    const SoundChannelGroup& group = mix.Group(GetChannel());
    float volume = group.Volume * m_volumeFade.GetValue(mix.FrameTime) * mix.ClassVolume(m_params.Class) *
                   mix.MasterVolume;
    if ((m_params.Flags & SoundParamWrapper::kFlagSceneSound) != 0)
        volume *= mix.SceneZoomCorrection;
    if (volume != m_lastVolume && SetVoiceVolume(volume))
        m_lastVolume = volume;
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

void SoundInstanceBase::UpdatePosition()
{
    // Placement against the listener belongs to the 3D mixing; without it
    // every voice keeps the output's default matrix.
    ApplyVolumeAndFrequency();
}

void SoundInstanceBase::AllocateResources(SoundInstanceList& list, u32 decoderCount)
{
    DecodeBufferPool* pool = DecodeBufferPool::Create(decoderCount);
    if (pool == nullptr)
        GameConsole::PrintErrorMessage(
            kChannelEngine, "[SoundInstanceBase::AllocateResources:DecodeBufferPool] Out of system "
                            "memory");
    list.SetDecodeBuffers(pool);
}

void SoundInstanceBase::FreeResources(SoundInstanceList& list)
{
    delete list.DecodeBuffers();
    list.SetDecodeBuffers(nullptr);
}

void SoundInstanceBase::TakeLifeFrom(const SoundInstanceBase& other)
{
    m_stateFlags = other.m_stateFlags;
    m_volumeFade = other.m_volumeFade;
    m_frequencyFade = other.m_frequencyFade;
    m_dopplerFrequencyFactor = other.m_dopplerFrequencyFactor;
    m_startTime = other.m_startTime;
}
