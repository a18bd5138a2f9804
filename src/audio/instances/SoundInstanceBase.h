#pragma once
#include "audio/SoundParamWrapper.h"
#include "audio/mixing/SpatialMix.h"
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
// where a sound at a sound source is heard from and what happens to it far
// from the listener, pause, resume, stopping with a fade, and the clean-up
// at destruction. Sound thread only; instances are made and destroyed by the
// sound engine.
//
// Distance rules, for sounds at a sound source that are attenuated and not
// important: with R = max(2 x full-volume range, zero-volume range) and D
// the distance from the listener, a finite sound ends once D > 1.8 R; an
// endless loop gives way to a zombie (no voice, no data, same id) once
// D > 1.2 R, which plays the sound again from its start once D <= 1.1 R.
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
    // played-sounds registry under its own block and second name, and off its
    // sound source's registry (unless the id lives on in a replacement, see
    // HandOverTo).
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
    // The sounds of `source` when it goes away. Without a fade (<= 0) each
    // is stopped and destroyed now. With one, each leaves the source: a
    // keep-alive sound plays on where it was heard last, a zombie is
    // destroyed, any other fades out (FadeOut). Nothing of the list refers
    // to the source afterwards, so it may be deleted.
    static void StopSourceSounds(SoundInstanceList& list, const SoundSource* source, float fadeSeconds);
    // Volume: group x own fade x class x master (x zoom correction for scene
    // sounds); frequency: group x Doppler x own fade, held to 1/1024..1024.
    // Each reaches the voice only when it changed.
    void ApplyVolumeAndFrequency();
    // At a sound source and attenuated: takes the source's matrix and
    // velocity, and gives the voice the output matrix and the instance the
    // Doppler factor that the listener hears them with. Scene sounds are
    // heard on the ground (height 0) with their depth stretched by the
    // window's aspect. Then, for every instance, the volume and frequency.
    void UpdatePosition();
    // The data's channel count: two channels make a stereo emitter (its
    // channels StereoSoundChannelDistance apart from its centre), any other
    // count a mono one.
    void SetChannelCount(u32 channels);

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
    u32 GetVolumeCurvePointCount() const { return m_emitter.CurvePointCount; }
    float GetCurveDistanceScaler() const { return m_emitter.CurveDistanceScaler; }
    // The emitter as the last position update left it.
    const SpatialEmitter& GetEmitter() const { return m_emitter; }
    u32 GetChannelCount() const { return m_channelCount; }
    float GetDopplerFrequencyFactor() const { return m_dopplerFrequencyFactor; }
    // The source's matrix as last taken (identity without a source).
    const Matrix& GetSourceMatrix() const { return m_sourceMatrix; }
    // R of the distance rules: max(2 x full-volume range, zero-volume range).
    float GetCullRange() const;
    // Squared distance from the listener to the source's position.
    float GetListenerDistanceSquared() const;

    SoundInstanceBase* Next() const { return m_next; }
    SoundInstanceBase* Previous() const { return m_previous; }

protected:
    // Multiples of R (squared) of the distance rules.
    static constexpr float kEndRangeSquared = 1.8f * 1.8f;
    static constexpr float kZombieRangeSquared = 1.2f * 1.2f;
    static constexpr float kReviveRangeSquared = 1.1f * 1.1f;

    // An endless loop beyond 1.2 R that is not stopping gives way to a
    // zombie of `kind` (SoundInstanceZombie::kRevive...): true, and the
    // caller's update returns false so that this instance ends.
    bool MakeZombieIfFar(u32 kind);
    // A finite sound beyond 1.8 R: its update returns false.
    bool IsBeyondEndRange();
    // Whether the distance rules apply: at a source, attenuated, not
    // important.
    bool IsDistanceCulled() const;
    // Takes the source's current matrix, when there is a source to follow.
    void RefreshSourceMatrix();
    // Takes over the life of `other` (flags, fades, Doppler factor, start
    // time, the source's last place) when one kind of instance replaces
    // another for the same play.
    void TakeLifeFrom(const SoundInstanceBase& other);
    // `successor` continues this play (same id): it takes over the life, and
    // this instance, which the caller ends, leaves the id counted under the
    // played-sounds limits and the source to it.
    void HandOverTo(SoundInstanceBase& successor);

    SoundInstanceList& List() const { return m_list; }
    void SetVoice(platform::AudioVoice* voice) { m_voice = voice; }
    // The instance's ended loop count, lowered as passes are played.
    SoundParamWrapper& Params() { return m_params; }

private:
    friend class SoundInstanceList;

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
    // The emitter as the placement reads it (its position is the emitter
    // position, scene sounds' adjusted).
    SpatialEmitter m_emitter;
    platform::AudioVoice* m_voice = nullptr;
    Matrix m_sourceMatrix = Matrix::ONE;
    SoundSource* m_source = nullptr;
    u32 m_channelCount = 0;
    Time m_startTime;
    SoundInstanceBase* m_previous = nullptr;
    SoundInstanceBase* m_next = nullptr;
    NameString m_secondName;
    // Set once a replacement continues the play under the same id.
    bool m_handedOver = false;
};
