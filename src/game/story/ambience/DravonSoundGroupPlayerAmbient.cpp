#include "game/story/ambience/DravonSoundGroupPlayer.h"

#include "audio/SoundEntriesContainer.h"
#include "game/config/DravonSoundGroupsParams.h"
#include "game/flow/GameSystemCallLog.h"

namespace DravonSoundGroupPlayerAmbient
{
// The configured group of that name, or null without a message: an empty
// or missing current group is an ordinary state here (the configuration's
// own look-up logs every miss).
const DravonSoundGroupsParamsEntry* FindGroupQuietly(const NameString& group)
{
    if (group.IsEmpty() || GetDravonSoundGroupsParams().FindFadeCurves(group) == nullptr)
        return nullptr;
    return GetDravonSoundGroupsParams().FindGroup(group);
}
} // namespace DravonSoundGroupPlayerAmbient

i32 DravonSoundGroupPlayer::PlayAmbientSound(const NameString& tableEntry, Entity* entity)
{
    using R = DravonSoundRecord;
    RecordGameSystemCall("DravonSoundGroupPlayer::PlayAmbientSound");
    if (tableEntry.IsEmpty())
        return -1;
    DravonSoundRecord record;
    record.m_tableEntry = tableEntry;
    // Ambient sounds choose their list without the active tags.
    const DynarraySafe<NameString> noTags;
    SoundEntriesContainer::FindSoundListForTags(tableEntry.c_str(), noTags, &record.m_group,
                                                &record.m_variant);
    record.m_requestOrder = 0;
    record.m_volume = SoundEntriesContainer::GetSoundEntryParams(tableEntry.c_str()).Volume;
    record.m_source = entity;
    const DravonSoundGroupsParamsEntry* current =
        DravonSoundGroupPlayerAmbient::FindGroupQuietly(m_currentGroup);
    record.m_flags = current != nullptr && !current->m_acceptSecondaryAmbients ? R::kSilent : R::kFadingIn;
    record.m_instance = static_cast<i32>(SoundEntriesContainer::PlaySoundEntry(
        tableEntry.c_str(), entity, kGroupSoundsChannel, 0.0f, 1.0f, nullptr, 0));
    SetInstanceVolume(record.m_instance, 0.0f);
    m_ambientSounds.Add(record);
    m_ambientFadeStart = Now();
    for (DravonSoundRecord& sound : m_ambientSounds)
        sound.m_factorAtFadeStart = sound.m_factor;
    return record.m_instance;
}

void DravonSoundGroupPlayer::StopAmbientSound(i32 instance)
{
    RecordGameSystemCall("DravonSoundGroupPlayer::StopAmbientSound");
    for (i32 i = 0; i < m_ambientSounds.Size(); ++i)
    {
        if (m_ambientSounds[i].m_instance == instance)
        {
            StopInstance(instance);
            m_ambientSounds.RemoveAt(i);
            return;
        }
    }
}

void DravonSoundGroupPlayer::UpdateAmbientSounds()
{
    const DravonSoundGroupsParamsEntry* group =
        DravonSoundGroupPlayerAmbient::FindGroupQuietly(m_currentGroup);
    if (group == nullptr)
        return;
    // The scene's ambient sound entities rise with a group that lets them be
    // heard and fall with one that does not, from when it became current.
    float fadeIn = 0.0f;
    float fadeOut = 0.0f;
    if (!EvaluateFadeCurves(m_currentGroup, SecondsSince(m_currentGroupSince), &fadeIn, &fadeOut))
        return;
    m_channels[kAmbientEntitiesChannel].m_scale = group->m_acceptSecondaryAmbients ? fadeIn : fadeOut;
    ApplyChannel(kAmbientEntitiesChannel);
    EvaluateFadeCurves(m_currentGroup, SecondsSince(m_ambientFadeStart), &fadeIn, &fadeOut);
    for (i32 i = 0; i < m_ambientSounds.Size();)
    {
        if (StepRecordFade(m_ambientSounds[i], fadeIn, fadeOut))
            m_ambientSounds.RemoveAt(i);
        else
            ++i;
    }
}
