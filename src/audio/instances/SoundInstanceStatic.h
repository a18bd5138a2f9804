#pragma once
#include "audio/instances/SoundInstanceDecodableBase.h"
#include "audio/streams/SoundStreamStaticDataSource.h"
#include "core/containers/Dynarray.h"

class ResourceSound;

// A sound held whole in memory: one or more sound resources (the file name
// lists them, ';'-separated) played one after another as the loop count
// says. Waves go to the voice as they are; Ogg Vorbis is decoded from the
// resource's bytes. Sound thread only.
class SoundInstanceStatic final : public SoundInstanceDecodableBase
{
public:
    static constexpr u32 kStateNoData = 0;
    static constexpr u32 kStateLoading = 1;
    static constexpr u32 kStatePlaying = 2;
    // Longest piece of the file name that names one resource.
    static constexpr u32 kMaxPieceLength = 1'023;

    // Asks the resource manager for every named sound and has it load them.
    SoundInstanceStatic(SoundInstanceList& list, SoundSource* source, const char* fileName, u32 id,
                        const SoundParamWrapper& params, const char* secondName);
    // Releases the resources.
    ~SoundInstanceStatic() override;

    bool Update() override;
    // The first resource's name, "Unknown" without one.
    const char* GetName() const override;

    u32 GetState() const { return m_state; }
    i32 GetResourceCount() const { return m_resources.Size(); }

protected:
    bool Rewind(bool first) override;
    bool SubmitStaticBuffer(bool first) override;

private:
    // Starts the voice for the resources' kind; false when it cannot play.
    bool StartStatic();
    // The resource a pass plays: with first-sound-first the first one first
    // and the others at random afterwards, else any at random.
    ResourceSound* ChooseResource(bool first) const;

    u32 m_state = kStateNoData;
    Dynarray<ResourceSound*> m_resources;
    SoundStreamStaticDataSource m_dataSource;
};
