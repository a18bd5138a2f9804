#pragma once
#include "core/names/NameString.h"
#include "effects/sfx/SFXElementContext.h"
#include "effects/sfx/SFXElementDefinition.h"

class SFXSoundPlayer;
class SoundSource;

// An element that plays a sound entry while its start envelope is above 0,
// from where the element stands, at the volume its volume envelope gives.
class SFXSoundElementDefinition : public RTTIReflected<SFXSoundElementDefinition, SFXElementDefinition>
{
public:
    static constexpr const char* kRTTIClassName = "SFXSoundElementDefinition";
    static void RegisterRTTI(RTTIClassBuilder<SFXSoundElementDefinition>& builder);

    SFXSoundElementDefinition();

    const char* GetClassName() const override { return kRTTIClassName; }
    // Loads the entry's sounds.
    void PreloadResources() override;
    SFXElementContext* CreateContext() const override;
    // The base, then the start and the volume envelopes run.
    void Validate(bool blocking) override;

    const NameString& GetSoundEntryName() const { return m_soundEntryName; }
    void SetSoundEntryName(const char* name) { m_soundEntryName.Set(name); }
    u32 GetSoundChannel() const { return m_soundChannel; }
    void SetSoundChannel(u32 channel) { m_soundChannel = channel; }
    const TEnvelope<Vector>& GetStartEnvelope() const { return m_startEnvelope; }
    TEnvelope<Vector>& EditStartEnvelope() { return m_startEnvelope; }
    const TEnvelope<Vector>& GetVolume() const { return m_volume; }
    TEnvelope<Vector>& EditVolume() { return m_volume; }

private:
    NameString m_soundEntryName;
    u32 m_soundChannel = 0;
    // x > 0: the sound plays. Its keys are taken as they are (no constant).
    TEnvelope<Vector> m_startEnvelope;
    // x: the volume, times the entry's own.
    TEnvelope<Vector> m_volume;
};

// One playing sound element. The sound starts when the start envelope turns
// positive and fades out (0.3 s) when it falls to 0 or below; volume changes
// are sent only when the sampled value changed. The source follows the
// element's world matrix, sent only when it moved.
//
// Threads: made and initialised on the main thread (the source is made
// there); updated, stopped and deleted on the render thread.
class SFXSoundElementContext : public SFXElementContext
{
public:
    static constexpr float kStopFadeSeconds = 0.3f;

    // Talks to `player` for its whole life.
    explicit SFXSoundElementContext(SFXSoundPlayer& player);
    // Ends a playing sound at once and gives the source up.
    ~SFXSoundElementContext() override;

    void Init(const SFXElementDefinition& definition, const Matrix& placement, u32 renderFlags,
              u8 minimumQuality, u8 preview) override;
    // A non-zero `skip` makes the next start count as playing without a sound.
    void Start(u8 skip) override { m_skipNextSound = skip; }
    void StopSound(float fadeSeconds) override;
    void Stop() override { StopSound(0.0f); }
    void Update(Time clock, float dt, const SFXElementDefinition& definition,
                const Matrix& placement) override;
    // Takes the old context's playing sound over, with the source it plays
    // at (this one's sound ends at once).
    void CopyStateFrom(SFXElementContext& old) override;

    // kNoSound while nothing plays; 0 for a start that played nothing.
    u32 GetSoundId() const { return m_soundId; }
    float GetLastVolume() const { return m_lastVolume; }
    float GetBaseVolume() const { return m_baseVolume; }
    SoundSource* GetSource() const { return m_source; }

private:
    // Sends the source's matrix when it differs from the last one sent.
    void MoveSource(const Matrix& world);

    SFXSoundPlayer& m_player;
    SoundSource* m_source = nullptr;
    Matrix m_sourceMatrix = Matrix::ONE;
    u32 m_soundId;
    float m_lastVolume = 0.0f;
    float m_baseVolume = 1.0f;
    u8 m_skipNextSound = 0;
};
