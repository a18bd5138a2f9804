#pragma once
#include "audio/SoundEngine.h"
#include "audio/SoundParamWrapper.h"
#include "audio/engine/SoundEngineCore.h"
#include "audio/instances/SoundInstanceBase.h"
#include "audio/instances/SoundInstanceFactory.h"
#include "audio/sources/SoundSource.h"

#include <string>
#include <vector>

// A play as it reached the sound thread: what the instance factory was asked
// to make.
struct SourcePlay
{
    SoundSource* Source = nullptr;
    std::string FileName;
    // The second name (the entry name); empty for none.
    std::string EntryName;
    u32 Id = 0;
    SoundParamWrapper Params;
    bool Streamed = false;
};

// A sound engine whose worker side runs on the test's own thread, without an
// output: while it lives, the sound sources made meanwhile send their
// commands to it. HandleQueued handles what was queued as the worker would,
// then runs an audio frame, which ends the plays it made (without an output
// nothing plays on). Every play that reached the instance factory is kept.
// Declare it before the entities of a test, so that their sources' last
// commands still find it.
class SoundSourceTestEngine : public SoundEngine
{
public:
    SoundSourceTestEngine()
    {
        SetDrivenByOwner(true);
        SetInstanceFactory(&m_factory);
        SoundSource::SetEngine(this);
    }
    // Handles what is left, so that destroyed sources are deleted.
    ~SoundSourceTestEngine() override
    {
        HandleQueued();
        Core().Shutdown();
        SoundSource::SetEngine(nullptr);
    }

    void HandleQueued() { Tick(); }
    const std::vector<SourcePlay>& Plays() const { return m_factory.Plays; }
    void ClearPlays() { m_factory.Plays.clear(); }

private:
    class RecordingFactory final : public SoundInstanceFactory
    {
    public:
        SoundInstanceBase* CreateStatic(SoundInstanceList& list, SoundSource* source, const char* fileName,
                                        u32 id, const SoundParamWrapper& params,
                                        const char* secondName) override
        {
            return Keep(list, source, fileName, id, params, secondName, false);
        }
        SoundInstanceBase* CreateStreamed(SoundInstanceList& list, SoundSource* source, const char* fileName,
                                          u32 id, const SoundParamWrapper& params,
                                          const char* secondName) override
        {
            return Keep(list, source, fileName, id, params, secondName, true);
        }
        std::vector<SourcePlay> Plays;

    private:
        SoundInstanceBase* Keep(SoundInstanceList& list, SoundSource* source, const char* fileName, u32 id,
                                const SoundParamWrapper& params, const char* secondName, bool streamed)
        {
            Plays.push_back(
                {source, fileName, secondName != nullptr ? secondName : "", id, params, streamed});
            return new SoundInstanceBase(list, source, fileName, id, params, secondName);
        }
    };

    RecordingFactory m_factory;
};
