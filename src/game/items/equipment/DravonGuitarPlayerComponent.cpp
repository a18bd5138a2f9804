/*
 * Plays a random matching music track while its host performs a guitar action, and answers whether
 * a listener enjoys it. The begin event leads to BeginPlaying and the finish event to
 * FinishPlaying, and both go through StopTrack, as does destruction. m_trackSoundId and
 * m_isPlaying are separate because a player without a matching track still counts as playing. A
 * nonzero sound id means that a music override is held and must be given back.
 */
#include "game/items/equipment/DravonGuitarPlayerComponent.h"

#include "audio/SoundEngine.h"
#include "audio/SoundEntriesContainer.h"
#include "core/random/Rand.h"
#include "core/random/RandomLCG.h"
#include "game/characters/DravonCheerRecords.h"
#include "game/characters/DravonEmotionalInfluenceConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/VCDravonItemAction.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"

static const RTTIRegistration<DravonGuitarPlayerComponentConfig> s_guitarPlayerConfigRegistration;
static const RTTIRegistration<DravonGuitarPlayerComponent> s_guitarPlayerComponentRegistration;

namespace GuitarPlayerParts
{
// A null action, as a SafePointer may yield, counts as no guitar action.
bool IsGuitarAction(const VCDravonItemAction* action)
{
    return action != nullptr && action->HasTag(DravonGuitarPlayerComponent::kGuitarActionTag);
}

const NameString& GuitarPlayerTag()
{
    static const NameString s_tag(DravonGuitarPlayerComponent::kGuitarPlayerTag);
    return s_tag;
}
} // namespace GuitarPlayerParts

void DravonGuitarPlayerComponentConfig::RegisterRTTI(
    RTTIClassBuilder<DravonGuitarPlayerComponentConfig>& builder)
{
    builder.Add("PlayerTags", &DravonGuitarPlayerComponentConfig::m_playerTags);
    builder.Add("ProbabilityOfGoodPlay", &DravonGuitarPlayerComponentConfig::m_probabilityOfGoodPlay);
}

DravonComponent* DravonGuitarPlayerComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonGuitarPlayerComponent(this);
}

DravonGuitarPlayerComponent::DravonGuitarPlayerComponent(DravonGuitarPlayerComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config), m_guitarConfig(config)
{
    SubscribeTo(DRAVON_EVENT_FINISHITEMACTION);
    SubscribeTo(DRAVON_EVENT_BEGINITEMACTION);
    SubscribeTo(DRAVON_EVENT_CANLISTENTOGUITARPLAY);
}

DravonGuitarPlayerComponent::~DravonGuitarPlayerComponent()
{
    // Destroying the component during a track calls the sound engine and the sound-group player,
    // so both must still be usable then.
    StopTrack();
}

// Appends to `out` without clearing it. The pointers refer to elements of `tracks`, so they are
// valid only while that array stays unchanged.
void DravonGuitarPlayerComponent::CollectCandidateTracks(const DynarraySafe<DravonGuitarTrackConfig>& tracks,
                                                         const DynarraySafe<NameString>& playerTags,
                                                         Dynarray<const DravonGuitarTrackConfig*>& out)
{
    for (const DravonGuitarTrackConfig& track : tracks)
    {
        for (const NameString& tag : playerTags)
        {
            // An index of 0 is a match too, hence the comparison with 0 rather than a truth test.
            if (track.m_guitarTags.Find(tag) >= 0)
            {
                out.Add(&track);
                // A track sharing two tags with the player is added once, so it gets no double
                // chance in the random choice.
                break;
            }
        }
    }
}

void DravonGuitarPlayerComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                                  void* result)
{
    (void)result;
    // Each handled event reads or writes through its payload, so this one check covers all three.
    if (payload == nullptr)
        return;
    // Null when the host is no game entity; the track and the playing flag still work then, and
    // only the tag is skipped.
    DravonGameEntity* player = dynamic_cast<DravonGameEntity*>(&host);
    switch (eventId)
    {
    case DRAVON_EVENT_BEGINITEMACTION:
        // The begin payload is the pointer to the action itself, while the finish payload is a
        // record holding it. The casts are unchecked, so each case must keep its own type.
        if (GuitarPlayerParts::IsGuitarAction(static_cast<const SafePointer<VCDravonItemAction>*>(payload)->Get()))
            BeginPlaying(player);
        return;
    case DRAVON_EVENT_FINISHITEMACTION:
        if (GuitarPlayerParts::IsGuitarAction(static_cast<const DravonItemActionFinishRecord*>(payload)->Action.Get()))
            FinishPlaying(player);
        return;
    case DRAVON_EVENT_CANLISTENTOGUITARPLAY:
        *static_cast<bool*>(payload) = AnswerListener();
        return;
    default:
        return;
    }
}

void DravonGuitarPlayerComponent::BeginPlaying(DravonGameEntity* player)
{
    // A second beginning without an end would otherwise leave the first
    // track playing and its override holding the ambience down for good.
    StopTrack();
    Dynarray<const DravonGuitarTrackConfig*> candidates;
    if (m_guitarConfig != nullptr)
        CollectCandidateTracks(GetDravonEmotionalInfluenceConfig().m_guitarTracks, m_guitarConfig->m_playerTags,
                               candidates);
    if (!candidates.IsEmpty())
    {
        // The remainder gives an index from 0 to Size() - 1; the check for an empty list also
        // prevents a division by zero.
        const DravonGuitarTrackConfig& track = *candidates[Rand() % candidates.Size()];
        m_trackSoundId = SoundEntriesContainer::PlaySoundEntry(track.m_soundTableEntryName.c_str(), player,
                                                               kTrackChannel, kTrackStartDelaySeconds,
                                                               kTrackVolumeFactor, nullptr, 0);
        // A track that did not play (a missing entry) holds no override:
        // nothing would ever take it back.
        if (m_trackSoundId != 0)
            GetDravonSoundGroupPlayer().PauseMusicFor(static_cast<i32>(m_trackSoundId));
    }
    // Set with or without a track, so AnswerListener draws its chance even for a silent player.
    m_isPlaying = true;
    if (player != nullptr)
        player->AddTag(GuitarPlayerParts::GuitarPlayerTag());
}

void DravonGuitarPlayerComponent::FinishPlaying(DravonGameEntity* player)
{
    StopTrack();
    m_isPlaying = false;
    if (player != nullptr)
        player->RemoveTag(GuitarPlayerParts::GuitarPlayerTag());
}

// Both calls need the id, so it is cleared last. Clearing it makes a repeated stop do nothing, and
// each override is taken back once.
void DravonGuitarPlayerComponent::StopTrack()
{
    if (m_trackSoundId == 0)
        return;
    GetSoundEngine().StopSound(m_trackSoundId, kTrackFadeOutSeconds, nullptr);
    GetDravonSoundGroupPlayer().ResumeMusicFor(static_cast<i32>(m_trackSoundId));
    m_trackSoundId = 0;
}

bool DravonGuitarPlayerComponent::AnswerListener() const
{
    if (!m_isPlaying)
        return false;
    const float probability = m_guitarConfig != nullptr ? m_guitarConfig->m_probabilityOfGoodPlay : 0.0f;
    // With a probability of 0.5, a draw of 32768 gives exactly 0.5 and passes, while 32769 fails.
    return static_cast<float>(RandomLCG()) / 65536.0f <= probability;
}
