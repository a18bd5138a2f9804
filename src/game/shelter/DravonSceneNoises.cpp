// The scene's noise sources: where entities were heard, for the AI's noise
// detection to fill, search and clear.
#include "game/entities/DravonGameEntity.h"
#include "game/shelter/DravonScene.h"

void DravonScene::AddNoise(DravonGameEntity* source, const Vector& position)
{
    // Entries are not merged: a source added twice has two, and RemoveNoise drops both.
    NoiseSource noise;
    noise.Source = source;
    noise.Position = position;
    m_noises.Add(noise);
}

void DravonScene::RemoveNoise(const DravonGameEntity* source)
{
    // Going backwards, the last entry moved into slot i has already been checked, so none is
    // skipped.
    for (i32 i = m_noises.Size() - 1; i >= 0; --i)
    {
        const DravonGameEntity* heard = m_noises[i].Source.Get();
        // Entries whose source is gone are dropped as well.
        if (heard != source && heard != nullptr)
            continue;
        m_noises[i] = m_noises[m_noises.Size() - 1];
        m_noises.RemoveAt(m_noises.Size() - 1);
    }
}

DravonGameEntity* DravonScene::FindNoiseNear(const Vector& position, float radius) const
{
    for (const NoiseSource& noise : m_noises)
    {
        const float dx = noise.Position.x - position.x;
        const float dz = noise.Position.z - position.z;
        // Height is ignored and the edge counts: offsets 3 and 4 give 25, within radius 5.
        if (dx * dx + dz * dz <= radius * radius)
            return noise.Source.Get();
    }
    return nullptr;
}
