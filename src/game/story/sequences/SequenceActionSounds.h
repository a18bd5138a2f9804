#pragma once
#include "sequences/SequenceAction.h"

// Music and sounds of a cutscene. Sounds a sequence plays itself go on one
// channel group of their own, so that a cutscene can end them together.
inline constexpr i32 kSequenceSoundChannel = 8;
// The channel group of music.
inline constexpr i32 kSequenceMusicChannel = 6;

// Plays a music file for as long as the action lasts and fades it out when
// the action finishes (at once while skipping). The file is preloaded with
// the sequence's resources.
class SequenceActionPlayMusic : public RTTIReflected<SequenceActionPlayMusic, SequenceAction>
{
public:
    static constexpr const char* kRTTIClassName = "SequenceActionPlayMusic";
    static void RegisterRTTI(RTTIClassBuilder<SequenceActionPlayMusic>& builder);

    SequenceActionPlayMusic() : RTTIReflected(false) {}

    const char* GetClassName() const override { return kRTTIClassName; }
    void ReportResources(DynarraySafe<NameString>& names) override;
    void OnBegin(Sequence* sequence, bool skipping) override;
    void OnFinish(Sequence* sequence, bool skipping) override;

    // The sound engine's id of the music this action started; 0 for none.
    u32 GetInstance() const { return m_instance; }

    NameString m_musicFilePath;
    float m_fadeOutTime = 1.0f;

private:
    u32 m_instance = 0;
};

// Plays one entry of the sound table, without position, on the sequence
// channel. Its sounds are preloaded with the sequence's resources.
class SequenceActionPlaySingleSound : public RTTIReflected<SequenceActionPlaySingleSound, SequenceAction>
{
public:
    static constexpr const char* kRTTIClassName = "SequenceActionPlaySingleSound";
    static void RegisterRTTI(RTTIClassBuilder<SequenceActionPlaySingleSound>& builder);

    SequenceActionPlaySingleSound() : RTTIReflected(true) {}

    const char* GetClassName() const override { return kRTTIClassName; }
    void ReportResources(DynarraySafe<NameString>& names) override;
    void OnBegin(Sequence* sequence, bool skipping) override;

    NameString m_soundName;
};

// Hands the sound back to the game after a cutscene: the place's music
// (scavenging or shelter) and its ambience, then the special ambience.
class SequenceActionStartMusic : public RTTIReflected<SequenceActionStartMusic, SequenceAction>
{
public:
    static constexpr const char* kRTTIClassName = "SequenceActionStartMusic";
    static constexpr const char* kScavengeAmbience = "Ambient_SCAVENGE";
    static constexpr const char* kShelterAmbience = "Ambient_SHELTER";
    static constexpr const char* kSpecialAmbience = "Ambient_SPECIAL";
    static void RegisterRTTI(RTTIClassBuilder<SequenceActionStartMusic>& builder);

    SequenceActionStartMusic() : RTTIReflected(true) {}

    const char* GetClassName() const override { return kRTTIClassName; }
    void OnBegin(Sequence* sequence, bool skipping) override;
};

// Ends every sound on the sequence channel, faded over "Sound fade out
// time" (0 or less: at once).
class SequenceActionStopAllSequenceSounds
    : public RTTIReflected<SequenceActionStopAllSequenceSounds, SequenceAction>
{
public:
    static constexpr const char* kRTTIClassName = "SequenceActionStopAllSequenceSounds";
    static void RegisterRTTI(RTTIClassBuilder<SequenceActionStopAllSequenceSounds>& builder);

    SequenceActionStopAllSequenceSounds() : RTTIReflected(true) {}

    const char* GetClassName() const override { return kRTTIClassName; }
    void OnBegin(Sequence* sequence, bool skipping) override;

    float m_soundFadeOutTime = 0.0f;
};

// Fades the current music out over a second and lets the radio's group
// take over the ambience.
class SequenceActionStopMusic : public RTTIReflected<SequenceActionStopMusic, SequenceAction>
{
public:
    static constexpr const char* kRTTIClassName = "SequenceActionStopMusic";
    static constexpr float kFadeSeconds = 1.0f;
    static void RegisterRTTI(RTTIClassBuilder<SequenceActionStopMusic>& builder);

    SequenceActionStopMusic() : RTTIReflected(true) {}

    const char* GetClassName() const override { return kRTTIClassName; }
    void OnBegin(Sequence* sequence, bool skipping) override;
};
