#pragma once
#include "audio/SoundParamWrapper.h"
#include "core/clock/InterpolatedFloat.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "core/time/Time.h"
#include "platform/Types.h"

namespace platform
{
class AudioVoice;
}
class SoundSource;
class SoundInstanceList;

// One playing (or waiting) sound on the sound thread: the parameter block of
// its play request, its voice and its place among the others. The playing
// kinds derive from it and feed the voice; the base holds what every kind
// shares: construction rules, the volume and frequency that reach the voice,
// pause, resume, stopping with a fade, and the clean-up at destruction.
// Sound thread only; instances are made and destroyed by the sound engine.
class SoundInstanceBase
{
public:
    // State flags.
    static constexpr u32 kStateStopping = 0x1; // fading out; destroyed once the fade ends
    static constexpr u32 kStateDoppler = 0x2;
    static constexpr u32 kStatePaused = 0x4;
    static constexpr u32 kStatePositioned = 0x8; // at a sound source and attenuated
    static constexpr u32 kStateImportant = 0x10; // never culled by distance
    // The highest channel group; a request naming a higher one plays on 0.
    static constexpr u32 kHighestChannel = 15;
    // The last applied volume before the first computation: any volume
    // differs from it, so the first one always reaches the voice.
    static constexpr float kNoVolumeApplied = 3.4028235e38f;

    // Appends the instance at the tail of `list`. `source` may be null (a
    // plain play); `fileName` may be a ';'-separated list; `secondName` (may
    // be null) is the sound-list or entry name the played-sounds limits count.
    SoundInstanceBase(SoundInstanceList& list, SoundSource* source, const char* fileName, u32 id,
                      const SoundParamWrapper& params, const char* secondName);
    // Destroys the voice, unlinks the instance and takes its id off the
    // played-sounds registry under its own block and second name, and off
    // its sound source's registry.
    virtual ~SoundInstanceBase();
    SoundInstanceBase(const SoundInstanceBase&) = delete;
    SoundInstanceBase& operator=(const SoundInstanceBase&) = delete;

    // Makes the decode blocks of `list` ("Sound decoders" of them); logs
    // when they cannot be had, and decoding sounds then fail to start.
    static void AllocateResources(SoundInstanceList& list, u32 decoderCount);
    // Frees them; call once no instance is left.
    static void FreeResources(SoundInstanceList& list);

    // Once per audio frame; false when the instance has finished and must be
    // destroyed. The base: false without a voice or once the voice has played
    // every buffer; otherwise the position and volume are brought up to date.
    virtual bool Update();
    // A looping sound finishes its current pass and ends; nothing here.
    virtual void ExitLoop() {}
    // The file a streamed sound continues with; nothing here.
    virtual void SetLoopFile(const char* text) { (void)text; }
    // For the instance list in the log.
    virtual const char* GetName() const { return "Unknown"; }
    virtual bool IsZombie() const { return false; }
    // Hands `volume` (at least 0; scene sounds once more times the zoom
    // correction) to the voice; false without a voice.
    virtual bool SetVoiceVolume(float volume);

    // Pause stops the voice where it is, keeping its buffers; resume starts it
    // again. Each does nothing when already in that state.
    void Pause();
    void Resume();
    // The instance's own volume and frequency ratio, held to 0..1, set at once
    // or faded from the current value over `fadeSeconds` with `kind`.
    void SetVolume(float volume, float fadeSeconds, u32 kind);
    void SetFrequencyRatio(float ratio, float fadeSeconds, u32 kind);
    // Marks the instance stopping and fades its volume to 0 over
    // `fadeSeconds`, linearly; the engine destroys it once the fade is over.
    void FadeOut(float fadeSeconds);
    // Volume: group x own fade x class x master (x zoom correction for scene
    // sounds); frequency: group x Doppler x own fade, held to 1/1024..1024.
    // Each reaches the voice only when it changed.
    void ApplyVolumeAndFrequency();
    // Brings the voice's placement up to date, then its volume and frequency.
    void UpdatePosition();
    // Every instance of `source` in `list` lets go of it. Without a fade they
    // stop and are destroyed; with one, keep-alive sounds play on where they
    // are, zombies are destroyed and the others fade out and stop.
    static void StopSourceSounds(SoundInstanceList& list, SoundSource* source, float fadeSeconds);
    // The data's channel count, for the output matrix.
    void SetChannelCount(u32 channels) { m_channelCount = channels; }

    u32 GetId() const { return m_id; }
    const SoundParamWrapper& GetParams() const { return m_params; }
    u32 GetChannel() const { return static_cast<u32>(m_params.Channel); }
    u32 GetStateFlags() const { return m_stateFlags; }
    bool IsStopping() const { return (m_stateFlags & kStateStopping) != 0; }
    bool IsPaused() const { return (m_stateFlags & kStatePaused) != 0; }
    bool IsVolumeFading() const { return m_volumeFade.IsActive(); }
    SoundSource* GetSource() const { return m_source; }
    platform::AudioVoice* GetVoice() const { return m_voice; }
    const NameString& GetFileName() const { return m_fileName; }
    const NameString& GetSecondName() const { return m_secondName; }
    // 0: no start delay; otherwise the clock time the voice may start at.
    Time GetStartTime() const { return m_startTime; }
    float GetLastAppliedVolume() const { return m_lastVolume; }
    float GetLastAppliedFrequencyRatio() const { return m_lastFrequencyRatio; }
    // The emitter's volume curve: two points (full-volume range, 1) and
    // (zero-volume range, 0) when the block names a zero-volume range, none
    // for the standard inverse-distance curve.
    u32 GetVolumeCurvePointCount() const { return m_curvePointCount; }
    float GetCurveDistanceScaler() const { return m_curveDistanceScaler; }

    SoundInstanceBase* Next() const { return m_next; }
    SoundInstanceBase* Previous() const { return m_previous; }

protected:
    // Distance rules of the 3D mixing, not built yet. An endless loop far
    // from the listener is to be replaced by a zombie of `kind` (true: the
    // caller ends); a finite sound far beyond its range is to end. Both
    // answer false until the mixing decides by distance.
    bool MakeZombieIfFar(u32 kind) { return (void)kind, false; }
    bool IsBeyondEndRange() const { return false; }
    // Takes over the life of `other` (flags, fades, Doppler factor, start
    // time) when one kind of instance replaces another for the same play.
    void TakeLifeFrom(const SoundInstanceBase& other);

    SoundInstanceList& List() const { return m_list; }
    void SetVoice(platform::AudioVoice* voice) { m_voice = voice; }
    // The instance's ended loop count, lowered as passes are played.
    SoundParamWrapper& Params() { return m_params; }

private:
    friend class SoundInstanceList;

    struct CurvePoint
    {
        float Distance = 0.0f;
        float Value = 0.0f;
    };

    SoundInstanceList& m_list;
    u32 m_id = 0;
    NameString m_fileName;
    InterpolatedFloat m_volumeFade;
    InterpolatedFloat m_frequencyFade;
    float m_dopplerFrequencyFactor = 1.0f;
    float m_lastVolume = kNoVolumeApplied;
    float m_lastFrequencyRatio = 1.0f;
    SoundParamWrapper m_params;
    u32 m_stateFlags = 0;
    // The emitter as the placement reads it.
    Vector m_emitterFront;
    Vector m_emitterTop;
    Vector m_emitterVelocity;
    float m_dopplerScaler = 0.0f;
    CurvePoint m_curvePoints[2];
    u32 m_curvePointCount = 0;
    float m_curveDistanceScaler = 1.0f;
    platform::AudioVoice* m_voice = nullptr;
    Matrix m_sourceMatrix = Matrix::ONE;
    Vector m_emitterPosition;
    SoundSource* m_source = nullptr;
    u32 m_channelCount = 0;
    Time m_startTime;
    SoundInstanceBase* m_previous = nullptr;
    SoundInstanceBase* m_next = nullptr;
    NameString m_secondName;
};
