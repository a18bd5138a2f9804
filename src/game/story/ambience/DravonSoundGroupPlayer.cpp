/*
 * Runs the player's tick and supplies what its group, ambient, music and radio code share:
 * resolving entries against tags, reading fade curves, stepping a record's fade and sending
 * commands to the sound engine. Fades are not accumulated from tick to tick. Each is worked out
 * from the factor captured at its start and the curve value for the time since then, so whoever
 * restarts a fade clock must capture the factors at the same moment. StopAll ends the sounds,
 * while Clear only drops the bookkeeping.
 */
#include "game/story/ambience/DravonSoundGroupPlayer.h"

#include "audio/SoundEngine.h"
#include "audio/SoundEntriesContainer.h"
#include "core/clock/EngineClock.h"
#include "core/clock/InterpolatedFloat.h"
#include "core/math/EnvelopeTyped.h"
#include "game/config/DravonSoundGroupsParams.h"
#include "game/flow/GameSystemCallLog.h"

#include <algorithm>

namespace
{
DravonSoundGroupPlayer g_soundGroupPlayer;
// Request orders only grow, for the life of the program.
u32 g_lastRequestOrder = 0;
} // namespace

DravonSoundGroupPlayer& GetDravonSoundGroupPlayer()
{
    return g_soundGroupPlayer;
}

// The groups go first because UpdateGroups can change the current group and restart the ambient
// fade clock, both of which UpdateAmbientSounds reads in the same tick.
void DravonSoundGroupPlayer::Update()
{
    RecordGameSystemCall("DravonSoundGroupPlayer::Update");
    UpdateGroups();
    UpdateAmbientSounds();
    UpdateRadio();
}

Time DravonSoundGroupPlayer::Now()
{
    return GetEngineClock().GetTime();
}

float DravonSoundGroupPlayer::SecondsSince(Time since)
{
    return Time::ToSeconds(Now() - since);
}

// The first order handed out is 1. Later requests get larger numbers, which is how a newer request
// wins a tie in priority.
u32 DravonSoundGroupPlayer::NextRequestOrder()
{
    return ++g_lastRequestOrder;
}

void DravonSoundGroupPlayer::Resolve(const NameString& tableEntry, const NameString& extraTag,
                                     NameString* outGroup, i32* outVariant)
{
    const bool appended = !extraTag.IsEmpty();
    if (appended)
        m_activeTags.Add(extraTag);
    SoundEntriesContainer::FindSoundListForTags(tableEntry.c_str(), m_activeTags, outGroup, outVariant);
    // The extra tag was added last, so removing by position takes out exactly that one. Removing
    // by value could take an equal tag that AddAmbientTag put there.
    if (appended)
        m_activeTags.RemoveAt(m_activeTags.Size() - 1);
}

const DravonSoundGroupsParamsEntry* DravonSoundGroupPlayer::FindGroup(const NameString& group)
{
    return GetDravonSoundGroupsParams().FindGroup(group);
}

bool DravonSoundGroupPlayer::EvaluateFadeCurves(const NameString& group, float seconds, float* outFadeIn,
                                                float* outFadeOut)
{
    const TEnvelope<Vector>* curves = GetDravonSoundGroupsParams().FindFadeCurves(group);
    if (curves == nullptr)
        return false;
    // The state is shared by all groups and start times, so without the rewind the advance below
    // would continue from wherever the previous call stopped.
    curves->Rewind(m_curveState);
    // A negative time counts as 0 and reads the start of the curves.
    curves->AdvanceTime(m_curveState, std::max(seconds, 0.0f));
    Vector value;
    curves->Sample(m_curveState, value);
    *outFadeIn = value.x;
    *outFadeOut = value.y;
    return true;
}

bool DravonSoundGroupPlayer::StepRecordFade(DravonSoundRecord& record, float fadeIn, float fadeOut)
{
    using R = DravonSoundRecord;
    if ((record.m_flags & R::kFadingIn) != 0)
    {
        // A record at factor 0 may have been paused when its last fade-out ended, so it is resumed
        // before its volume rises.
        if (record.m_factor <= 0.0f)
            ResumeInstance(record.m_instance);
        // The curve covers only the distance left to 1. From a start of 0.4, a curve value of 0.5
        // gives 0.6 * 0.5 + 0.4 = 0.7, so a fade turned round midway does not jump.
        record.m_factor = (1.0f - record.m_factorAtFadeStart) * fadeIn + record.m_factorAtFadeStart;
        if (record.m_factor >= 1.0f)
        {
            record.m_flags = (record.m_flags & ~(R::kSilent | R::kFadingIn | R::kFadingOut)) | R::kFull;
            record.m_factorAtFadeStart = 1.0f;
        }
        SetInstanceVolume(record.m_instance, record.m_volume * record.m_factor);
    }
    else if ((record.m_flags & R::kFadingOut) != 0)
    {
        // The fade-out scales the captured factor: from 0.7, a curve value of 0.5 gives 0.35.
        record.m_factor = fadeOut * record.m_factorAtFadeStart;
        if (record.m_factor <= 0.0f)
        {
            record.m_flags = (record.m_flags & ~(R::kFadingIn | R::kFadingOut | R::kFull)) | R::kSilent;
            record.m_factorAtFadeStart = 0.0f;
            // Paused rather than stopped: the instance id stays valid for a record that later
            // fades in again.
            PauseInstance(record.m_instance);
        }
        SetInstanceVolume(record.m_instance, record.m_volume * record.m_factor);
    }
    // A stopping record whose fade reached 0 just above has lost kFadingOut, so it is stopped in
    // this same call. The caller must then drop the record, as its instance is gone.
    if ((record.m_flags & R::kStopping) != 0 && (record.m_flags & R::kFadingOut) == 0)
    {
        StopInstance(record.m_instance);
        return true;
    }
    // A suppressed record is held paused once its fade-out is over, but stays in its list so that
    // it can return.
    if ((record.m_flags & (R::kSuppressed | R::kFadingOut)) == R::kSuppressed)
        PauseInstance(record.m_instance);
    return false;
}

void DravonSoundGroupPlayer::StopInstance(i32 instance, float fadeSeconds)
{
    if (instance > 0)
        GetSoundEngine().StopSound(static_cast<u32>(instance), fadeSeconds, nullptr);
}

void DravonSoundGroupPlayer::PauseInstance(i32 instance)
{
    if (instance > 0)
        GetSoundEngine().PauseSound(static_cast<u32>(instance), 0.0f, nullptr, SoundEngine::kAllSounds);
}

void DravonSoundGroupPlayer::ResumeInstance(i32 instance, float fadeSeconds)
{
    if (instance > 0)
        GetSoundEngine().ResumeSound(static_cast<u32>(instance), fadeSeconds, nullptr,
                                     SoundEngine::kAllSounds);
}

void DravonSoundGroupPlayer::SetInstanceVolume(i32 instance, float volume)
{
    if (instance > 0)
        GetSoundEngine().SetVolume(static_cast<u32>(instance), volume, 0.0f, INTERPOLATION_LINEAR, nullptr);
}

void DravonSoundGroupPlayer::ApplyChannel(u32 channel)
{
    if (channel >= kChannelCount)
        return;
    const DravonSoundChannel& state = m_channels[channel];
    // A fade time of 0 or less counts as finished, which also avoids dividing by zero.
    const float f =
        state.m_fadeTime <= 0.0f ? 1.0f : std::min(1.0f, SecondsSince(state.m_fadeStart) / state.m_fadeTime);
    SoundEngine& engine = GetSoundEngine();
    const i32 group = static_cast<i32>(channel);
    // Example: from 1 to 0 over 4 seconds at scale 0.5, applied after 1 second, f is 0.25. The
    // volume is set to 0.75 * 0.5 = 0.375 at once, and the second command covers the remaining 3
    // seconds.
    engine.SetChannelVolume(group, ((1.0f - f) * state.m_from + f * state.m_to) * state.m_scale, 0.0f,
                            INTERPOLATION_LINEAR);
    // The rest of the way goes to the scaled target: a channel whose scale
    // is below 1 must not swell to its full volume between two applies.
    if (f < 1.0f)
        engine.SetChannelVolume(group, state.m_to * state.m_scale, (1.0f - f) * state.m_fadeTime,
                                INTERPOLATION_LINEAR);
}

// The current group and the active tags stay as they are; only Clear forgets those.
void DravonSoundGroupPlayer::StopAll()
{
    RecordGameSystemCall("DravonSoundGroupPlayer::StopAll");
    // The records hold the only ids for these sounds, so they are stopped before the lists are
    // cleared.
    for (const DravonSoundRecord& record : m_groupEntries)
        StopInstance(record.m_instance);
    for (const DravonSoundRecord& record : m_ambientSounds)
        StopInstance(record.m_instance);
    m_groupEntries.Clear();
    m_ambientSounds.Clear();
    const Time now = Now();
    m_groupFadeStart = now;
    m_radioFadeStart = now;
    // The radio's fade-out starts from the blend it has now, not from full.
    m_radioBlendStart = m_radioBlend;
    m_radioState = kRadioFadingOut | kRadioCloseWait;
    StopInstance(m_musicInstance);
    m_currentMusic = NameString();
    for (DynarraySafe<DravonRadioChannelSound>* list : {&m_offChannels, &m_fmChannels})
    {
        for (const DravonRadioChannelSound& sound : *list)
            StopInstance(sound.m_instance);
        list->Clear();
    }
    m_radioCloseDelay = 0.0f;
    m_channelsDay = -1;
}

// The group, ambient and radio instance ids are lost here, so sounds that should end have to be
// stopped by StopAll beforehand.
void DravonSoundGroupPlayer::Clear()
{
    RecordGameSystemCall("DravonSoundGroupPlayer::Clear");
    m_tagCounts.Clear();
    m_activeTags.Clear();
    // New tags are added to this global list as well as to the active tags, so both are emptied
    // together.
    SoundEntriesContainer::GetAmbientTags().Clear();
    m_groupEntries.Clear();
    m_ambientSounds.Clear();
    m_offChannels.Clear();
    m_fmChannels.Clear();
    m_musicPauseRequests.Clear();
    m_recentMusic.Clear();
    m_currentGroup = NameString();
    m_radioSource = nullptr;
    m_currentMusic = NameString();
    // The channel list is gone: the next game's radio builds it again, even
    // on the day it was built for.
    m_channelsDay = -1;
}
