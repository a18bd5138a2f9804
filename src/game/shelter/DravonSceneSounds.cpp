#include "game/entities/DravonGameEntity.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/DravonSoundEntry.h"

DravonScene::~DravonScene()
{
    for (DravonSoundEntry* sound : m_gameplaySounds)
        delete sound;
    m_gameplaySounds.Clear();
}

DravonSoundEntry* DravonScene::AddGameplaySound(float hearingRadius, const Vector& position,
                                                DravonGameEntity* source)
{
    auto* sound = new DravonSoundEntry();
    sound->hearingRadius = hearingRadius;
    sound->position = position;
    sound->source = source;
    m_gameplaySounds.Add(sound);
    return sound;
}

void DravonScene::RemoveGameplaySound(DravonSoundEntry* sound)
{
    for (i32 i = 0; i < m_gameplaySounds.Size(); ++i)
    {
        if (m_gameplaySounds[i] != sound)
            continue;
        m_gameplaySounds.RemoveAt(i);
        delete sound;
        return;
    }
}
