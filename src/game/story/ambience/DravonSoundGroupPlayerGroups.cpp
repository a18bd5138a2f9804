#include "game/story/ambience/DravonSoundGroupPlayer.h"

#include "game/flow/GameSystemCallLog.h"

// Stub bodies: the group sounds come with their own change.
void DravonSoundGroupPlayer::PlayGroupSound(const NameString& tableEntry, const NameString& extraTag)
{
    RecordGameSystemCall("DravonSoundGroupPlayer::PlayGroupSound");
    (void)tableEntry;
    (void)extraTag;
}

void DravonSoundGroupPlayer::StopGroupEntry(const NameString& tableEntry)
{
    RecordGameSystemCall("DravonSoundGroupPlayer::StopGroupEntry");
    (void)tableEntry;
}

void DravonSoundGroupPlayer::RemoveGroupEntries(const NameString& tableEntry)
{
    RecordGameSystemCall("DravonSoundGroupPlayer::RemoveGroupEntries");
    (void)tableEntry;
}

void DravonSoundGroupPlayer::SwitchToRadio()
{
    RecordGameSystemCall("DravonSoundGroupPlayer::SwitchToRadio");
    m_currentGroup = NameString(kRadioGroup);
}

void DravonSoundGroupPlayer::UpdateGroups()
{
}
