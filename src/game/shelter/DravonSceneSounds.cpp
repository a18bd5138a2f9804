#include "game/entities/DravonGameEntity.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/DravonSoundEntry.h"

void DravonScene::DestroySounds()
{
    for (DravonSoundEntry* sound : m_sounds)
    {
        // It leaves its entity first (when that still lives).
        sound->source = nullptr;
        delete sound;
    }
    m_sounds.Clear();
}

DravonSoundEntry* DravonScene::AddGameplaySound(float hearingRadius, const Vector& position,
                                                DravonGameEntity* source)
{
    auto* sound = new DravonSoundEntry();
    sound->hearingRadius = hearingRadius;
    sound->position = position;
    sound->source = source;
    m_sounds.Add(sound);
    return sound;
}

void DravonScene::RemoveGameplaySound(DravonSoundEntry* sound)
{
    for (i32 i = 0; i < m_sounds.Size(); ++i)
    {
        if (m_sounds[i] != sound)
            continue;
        m_sounds.RemoveAt(i);
        delete sound;
        return;
    }
}
