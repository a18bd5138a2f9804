#pragma once
#include "audio/SoundEngine.h"
#include "audio/engine/SoundEngineCore.h"
#include "audio/instances/SoundInstanceBase.h"
#include "audio/instances/SoundInstanceFactory.h"
#include "audio/instances/SoundInstanceList.h"
#include "support/RecordingVoiceLayer.h"

#include <atomic>
#include <memory>

// The sound engine driven by the test itself: the worker thread is never
// started, and the test runs the worker's tick on its own thread after
// queuing commands, at clock times it chooses.
class DrivenSoundEngine : public SoundEngine
{
public:
    using SoundEngine::Tick;
};

// The test clock, in hardware ticks.
inline std::atomic<i64> g_soundTestTicks{0};
inline Time SoundTestNow()
{
    return Time(g_soundTestTicks.load());
}
inline void SetSoundTestSeconds(double seconds)
{
    g_soundTestTicks.store(Time::FromSeconds(seconds).Ticks());
}

// The journal of the output the next engine start opens.
inline std::shared_ptr<RecordingVoiceLayer::Journal> g_soundTestJournal;
inline std::unique_ptr<platform::AudioVoiceLayer> OpenRecordingOutput()
{
    return std::make_unique<RecordingVoiceLayer>(g_soundTestJournal);
}

// An instance that plays: it makes a voice on the output, queues one buffer
// and starts, so the engine's stop, fade and pause paths reach a voice.
class VoicedTestInstance final : public SoundInstanceBase
{
public:
    VoicedTestInstance(SoundInstanceList& list, SoundSource* source, const char* fileName, u32 id,
                       const SoundParamWrapper& params, const char* secondName)
        : SoundInstanceBase(list, source, fileName, id, params, secondName)
    {
        platform::AudioVoiceLayer* output = list.Mix().Output;
        if (output == nullptr)
            return;
        platform::AudioFormat format;
        format.FormatTag = platform::kAudioFormatPcm;
        format.Channels = 1;
        SetVoice(output->CreateVoice(format, false, 2.0f));
        static const u8 kSilence[4] = {};
        output->SubmitBuffer(GetVoice(), {kSilence, sizeof(kSilence), true});
        output->Start(GetVoice());
        UpdatePosition();
    }
    void ExitLoop() override { ++ExitLoops; }
    const char* GetName() const override { return GetFileName().c_str(); }

    int ExitLoops = 0;
};

class VoicedTestFactory final : public SoundInstanceFactory
{
public:
    SoundInstanceBase* CreateStatic(SoundInstanceList& list, SoundSource* source, const char* fileName,
                                    u32 id, const SoundParamWrapper& params, const char* secondName) override
    {
        ++StaticCount;
        return new VoicedTestInstance(list, source, fileName, id, params, secondName);
    }
    SoundInstanceBase* CreateStreamed(SoundInstanceList& list, SoundSource* source, const char* fileName,
                                      u32 id, const SoundParamWrapper& params,
                                      const char* secondName) override
    {
        ++StreamedCount;
        return new VoicedTestInstance(list, source, fileName, id, params, secondName);
    }
    int StaticCount = 0;
    int StreamedCount = 0;
};
