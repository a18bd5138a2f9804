#pragma once
#include "audio/instances/SoundInstanceFixture.h"
#include "audio/sources/SoundSource.h"

#include <vector>

// Sounds at sound sources, made on the test's thread (standing in for the
// sound thread, which never runs here) through the engine's instance
// factory. Sources stay where they were made, as nothing on the sound thread
// moves them; the tests move the listener instead. Every source the test
// made has its sounds stopped and goes away before the engine shuts down.
class PlacedSoundFixture : public SoundInstanceFixture
{
protected:
    void TearDown() override
    {
        for (SoundSource* source : sources)
        {
            SoundInstanceBase::StopSourceSounds(engine.Core().Instances(), source, 0.0f);
            SoundSource::Destroy(source);
        }
        sources.clear();
        SoundInstanceFixture::TearDown();
    }

    static Matrix At(float x, float y, float z)
    {
        Matrix place = Matrix::ONE;
        place[3] = Vector(x, y, z, 1.0f);
        return place;
    }
    SoundSource* SourceAt(float x, float y, float z)
    {
        sources.push_back(new SoundSource(At(x, y, z)));
        return sources.back();
    }
    // The listener at (x, y, z), facing `front` with `top` up; handled at
    // once.
    void ListenerAt(float x, float y, float z, const Vector& front = Vector(0.0f, 0.0f, 1.0f, 0.0f),
                    const Vector& top = Vector(0.0f, 1.0f, 0.0f, 0.0f))
    {
        Matrix listener = Matrix::ONE;
        listener[0] = Vector::Cross3(top, front);
        listener[1] = top;
        listener[2] = front;
        listener[3] = Vector(x, y, z, 1.0f);
        engine.SetListener(listener);
        engine.Tick();
    }
    // A play of `file` at `source` with a fresh id; streamed with the
    // streamed flag, else held in memory.
    SoundInstanceBase* PlayAt(SoundSource* source, const char* file, const SoundParamWrapper& params,
                              const char* entryName = nullptr)
    {
        SoundInstanceList& list = engine.Core().Instances();
        const u32 id = engine.TakePlayId();
        if ((params.Flags & SoundParamWrapper::kFlagStreamed) != 0)
            return list.Factory().CreateStreamed(list, source, file, id, params, entryName);
        return list.Factory().CreateStatic(list, source, file, id, params, entryName);
    }
    // The instance of the list with that id, or null.
    SoundInstanceBase* Find(u32 id) const
    {
        for (SoundInstanceBase* i = engine.Core().Instances().Head(); i != nullptr; i = i->Next())
            if (i->GetId() == id)
                return i;
        return nullptr;
    }
    // What the layer made of a voice.
    static const RecordedVoice* Recorded(const SoundInstanceBase* instance)
    {
        return instance != nullptr ? RecordingVoiceLayer::Of(instance->GetVoice()) : nullptr;
    }
    // The 3D calculation against the engine's listener, for an emitter as
    // the instance holds it.
    SpatialMixResult Expected(const SoundInstanceBase& instance) const
    {
        const SoundMixState& mix = engine.Core().Mix();
        SpatialListener listener;
        listener.Front = mix.Listener[2];
        listener.Top = mix.Listener[1];
        listener.Position = mix.ListenerPosition;
        SpatialMixResult result;
        EXPECT_TRUE(CalculateSpatialMix(listener, instance.GetEmitter(), instance.GetChannelCount(), 2, false,
                                        result));
        return result;
    }

    std::vector<SoundSource*> sources;
};
