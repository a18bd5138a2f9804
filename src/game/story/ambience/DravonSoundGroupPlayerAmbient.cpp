#include "game/story/ambience/DravonSoundGroupPlayer.h"

#include "game/flow/GameSystemCallLog.h"

// Stub bodies: the ambient sounds come with their own change.
i32 DravonSoundGroupPlayer::PlayAmbientSound(const NameString& tableEntry, Entity* entity)
{
    RecordGameSystemCall("DravonSoundGroupPlayer::PlayAmbientSound");
    (void)entity;
    return tableEntry.IsEmpty() ? -1 : 0;
}

void DravonSoundGroupPlayer::StopAmbientSound(i32 instance)
{
    RecordGameSystemCall("DravonSoundGroupPlayer::StopAmbientSound");
    (void)instance;
}

void DravonSoundGroupPlayer::UpdateAmbientSounds()
{
}
