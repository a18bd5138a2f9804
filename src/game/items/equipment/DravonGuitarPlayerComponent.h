#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class DravonGameEntity;
class DravonGuitarTrackConfig;

// A guitar player: the tags that choose what is played when a guitar action
// begins, and how likely a play is a good one that listeners can enjoy.
class DravonGuitarPlayerComponentConfig
    : public RTTIReflected<DravonGuitarPlayerComponentConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "DravonGuitarPlayerComponentConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonGuitarPlayerComponentConfig>& builder);

    const char* GetClassName() const override { return kRTTIClassName; }
    // A DravonGuitarPlayerComponent pointing at this configuration.
    DravonComponent* CreateComponent(i32 variant) override;

    // The guitar tags this player can play ("Guitar Tracks" of the
    // emotional configuration carry theirs).
    DynarraySafe<NameString> m_playerTags;
    // 0 to 1.
    float m_probabilityOfGoodPlay = 0.5f;
};

// The guitar player's component, on the character who plays. The player
// plays from the beginning of an item action tagged "GuitarAction" to its
// end (DRAVON_EVENT_BEGINITEMACTION, DRAVON_EVENT_FINISHITEMACTION):
// - beginning, one of the guitar tracks sharing a tag with the player
//   (chosen with the engine's Rand) plays at the player as its music, and
//   the sound-group player holds a music override for it while it plays;
//   the player carries the tag "GuitarPlayer", with or without a track;
// - finishing, the track fades out, its override goes and so does the tag.
// While it plays, DRAVON_EVENT_CANLISTENTOGUITARPLAY (a bool answer) is
// true when a fresh draw of the shared LCG generator is at most
// "ProbabilityOfGoodPlay", so every question may answer differently;
// otherwise false. Nothing is saved: a loaded game begins its actions again.
class DravonGuitarPlayerComponent : public RTTIReflected<DravonGuitarPlayerComponent, DravonComponent>
{
public:
    static constexpr const char* kRTTIClassName = "DravonGuitarPlayerComponent";
    static constexpr bool kRTTICreatable = false;
    static void RegisterRTTI(RTTIClassBuilder<DravonGuitarPlayerComponent>&) {}

    // The tag of the item action during which the character plays.
    static constexpr const char* kGuitarActionTag = "GuitarAction";
    // The tag the player carries while playing (movement keeps its
    // animation).
    static constexpr const char* kGuitarPlayerTag = "GuitarPlayer";
    // How the track plays: the sound channel kept for guitar music (effects
    // use 0, ambient sounds 1, the sound-group player 2), after a short
    // pause, at the entry's own volume; and how long it fades out.
    static constexpr i32 kTrackChannel = 3;
    static constexpr float kTrackStartDelaySeconds = 1.0f;
    static constexpr float kTrackVolumeFactor = 1.0f;
    static constexpr float kTrackFadeOutSeconds = 1.0f;

    // `config` may be null: no tags and a probability of 0.
    explicit DravonGuitarPlayerComponent(DravonGuitarPlayerComponentConfig* config);
    // A track still playing fades out and its music override goes; the
    // host, being destroyed, is not touched.
    ~DravonGuitarPlayerComponent() override;

    void HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result) override;

    // Between the guitar action's beginning and its end.
    bool IsPlaying() const { return m_isPlaying; }
    // The sound id of the track playing; 0 for none.
    u32 GetTrackSoundId() const { return m_trackSoundId; }

    // The tracks of `tracks` that list any of `playerTags` among their
    // guitar tags (interned identity), in their order, each once.
    static void CollectCandidateTracks(const DynarraySafe<DravonGuitarTrackConfig>& tracks,
                                       const DynarraySafe<NameString>& playerTags,
                                       Dynarray<const DravonGuitarTrackConfig*>& out);

private:
    void BeginPlaying(DravonGameEntity* player);
    void FinishPlaying(DravonGameEntity* player);
    // Fades the track out and takes back its override; nothing without one.
    void StopTrack();
    bool AnswerListener() const;

    DravonGuitarPlayerComponentConfig* m_guitarConfig = nullptr;
    u32 m_trackSoundId = 0;
    bool m_isPlaying = false;
};
