#pragma once
#include "audio/engine/SoundEngineFixture.h"
#include "audio/sources/SoundSource.h"
#include "core/thread/CommandBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// The sound engine driven by the test on its clock, against a recording
// output, as the engine of the sound sources the test makes.
class SourceDrivenEngine : public DrivenSoundEngine
{
public:
    SourceDrivenEngine() { SetDrivenByOwner(true); }
};

inline Matrix SourcePlacedAt(float x, float y, float z)
{
    Matrix world = Matrix::ONE;
    world[3] = Vector(x, y, z, 1.0f);
    return world;
}

// One record at the head of the engine's ring, as written.
struct PeekedRecord
{
    u32 Id = 0;
    u32 Length = 0;
    std::vector<u8> Payload;

    template <typename T> T At(u32 offset) const
    {
        T value{};
        if (offset + sizeof(T) <= Payload.size())
            std::memcpy(&value, Payload.data() + offset, sizeof(T));
        return value;
    }
};

class SoundSourceFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_soundTestJournal = std::make_shared<RecordingVoiceLayer::Journal>();
        SetSoundTestSeconds(100.0);
        engine.SetClock(&SoundTestNow);
        engine.SetOutputFactory(&OpenRecordingOutput);
        engine.SetInstanceFactory(&factory);
        engine.PostCommand(kSoundCommandInit);
        engine.SetVolumes(1.0f, 1.0f, 1.0f);
        engine.Tick();
        SoundSource::SetEngine(&engine);
    }
    void TearDown() override
    {
        for (SoundSource* source : m_sources)
            SoundSource::Destroy(source);
        engine.Tick();
        SoundSource::SetEngine(nullptr);
        engine.PostCommand(kSoundCommandShutdown);
        engine.Tick();
    }

    // A source the fixture destroys at the end (unless the test says it did).
    SoundSource* MakeSource(float x = 0.0f, float y = 0.0f, float z = 0.0f)
    {
        m_sources.push_back(new SoundSource(SourcePlacedAt(x, y, z)));
        return m_sources.back();
    }
    void Forget(SoundSource* source) { std::erase(m_sources, source); }

    // One wake-up of the worker at `seconds` on the test clock.
    void TickAt(double seconds)
    {
        SetSoundTestSeconds(seconds);
        engine.Tick();
    }
    // The oldest record waiting, left in place for the worker.
    PeekedRecord PeekOldest()
    {
        PeekedRecord record;
        CommandBuffer& ring = engine.Ring();
        if (!ring.BeginRead())
            return record;
        record.Id = ring.ReadId();
        record.Length = ring.ReadLength();
        record.Payload.assign(ring.ReadCursor(), ring.ReadCursor() + ring.ReadRemaining());
        return record;
    }

    // The instances playing at `source` (or without one), in list order.
    std::vector<SoundInstanceBase*> InstancesOf(const SoundSource* source)
    {
        std::vector<SoundInstanceBase*> found;
        for (SoundInstanceBase* instance = engine.Core().Instances().Head(); instance != nullptr;
             instance = instance->Next())
            if (instance->GetSource() == source)
                found.push_back(instance);
        return found;
    }
    u32 InstanceCount() const { return engine.Core().Instances().Count(); }

    VoicedTestFactory factory;
    SourceDrivenEngine engine;

private:
    std::vector<SoundSource*> m_sources;
};
