// The scene's gameplay sounds: starting one from the sound configuration,
// finishing it, and ageing them frame by frame with their range markers.
#include "app/game/Game.h"
#include "audio/SoundEngine.h"
#include "audio/SoundEntriesContainer.h"
#include "core/math/Matrix.h"
#include "game/config/DravonGraphicsConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonGameplaySoundRangeQuery.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/DravonSoundEntry.h"
#include "game/story/ambience/DravonSoundParams.h"
#include "reflection/TemplateTypeTable.h"
#include "scene/EntityManager.h"
#include "scene/MeshEntity.h"
#include "scene/entities/Entity.h"

#include <limits>

namespace
{
// Gameplay sounds play on the default channel, at once, at the entry's own
// volume.
constexpr i32 kGameplaySoundChannel = 0;
constexpr float kGameplaySoundStartDelay = 0.0f;
constexpr float kGameplaySoundVolume = 1.0f;
// The entity flag a range marker raises.
constexpr u32 kGameplaySoundMarkerFlag = 0x80;
} // namespace

void DravonScene::DestroySoundEntry(DravonSoundEntry* entry)
{
    if (DravonGameEntity* source = entry->Source.Get())
        source->RemoveSoundEntry(entry);
    entry->DestroyFromScript();
}

void DravonScene::DestroySounds()
{
    for (DravonSoundEntry* sound : m_sounds)
        DestroySoundEntry(sound);
    m_sounds.Clear();
}

bool DravonScene::OwnsSound(const DravonSoundEntry* entry) const
{
    for (const DravonSoundEntry* sound : m_sounds)
    {
        if (sound == entry)
            return true;
    }
    return false;
}

DravonSoundEntry* DravonScene::StartSound(const Vector& position, DravonGameEntity* source,
                                          const NameString& entryName, const NameString& playName)
{
    const DravonSoundParamsEntry* params = GetDravonSoundParams().FindEntry(entryName);
    if (params == nullptr)
        return nullptr;

    auto* entry = new DravonSoundEntry();
    entry->Range = params->m_range;
    if (source != nullptr)
    {
        DravonGameplaySoundRangeQuery query;
        query.EntryName = entryName;
        source->SendGameEvent(DRAVON_EVENT_GETGAMEPLAYSOUNDRANGEMULTIPLIER, &query, true);
        entry->Range *= query.Multiplier;
    }
    entry->Position = position;
    if (position.w == 0.0f && source != nullptr)
        entry->Position = source->GetSoundPosition();
    entry->Source = source;
    entry->Duration = params->m_duration;
    entry->Name = params->m_name;
    entry->RepeatTimer = 0.0f;
    entry->RepeatInterval = params->m_sfxRepeatTime;
    const bool noticeable =
        (params->m_visible && source != nullptr && source->IsInGroups(DRAVON_GROUP_DWELLER)) ||
        (params->m_visibleFromEnemy && source != nullptr && source->IsInGroups(DRAVON_GROUP_ENEMY)) ||
        params->m_visibleFromEverybody;
    entry->Visualise = GetDravonGameDelegate().IsScavenge() && noticeable ? 1 : 0;
    if (source != nullptr)
        source->AddSoundEntry(entry);

    // An entry that names no sound is heard by the characters only; playing
    // an empty name would only report a missing entry.
    const NameString& played = playName.IsEmpty() ? params->m_soundTableEntryName : playName;
    if (!played.IsEmpty())
        entry->SoundId =
            SoundEntriesContainer::PlaySoundEntry(played.c_str(), source, kGameplaySoundChannel,
                                                  kGameplaySoundStartDelay, kGameplaySoundVolume, nullptr, 0);
    m_sounds.Add(entry);
    return entry;
}

void DravonScene::FinishSound(DravonSoundEntry* entry)
{
    if (entry == nullptr)
        return;
    if (entry->SoundId != 0)
        GetSoundEngine().StopSound(entry->SoundId, 0.0f, nullptr);
    entry->SoundId = 0;
    if (!OwnsSound(entry))
    {
        // Not the scene's: a script made it, and its value still holds it.
        if (DravonGameEntity* source = entry->Source.Get())
            source->RemoveSoundEntry(entry);
        return;
    }
    m_sounds.RemoveAll(entry);
    DestroySoundEntry(entry);
}

u32 DravonScene::PlaySoundEntryWithTags(const char* name, DravonGameEntity* entity, i32 channel,
                                        float startDelay, float volume)
{
    // The character's body carries its sound source and what it played.
    SoundSourceOwner* owner = entity;
    if (entity != nullptr)
    {
        if (MeshEntity* body = entity->GetCollidableChild())
            owner = body;
    }
    return SoundEntriesContainer::PlaySoundEntry(name, owner, channel, startDelay, volume, nullptr, 0);
}

void DravonScene::UpdateSounds(float dt)
{
    // By index over the list as it stands: a marker's creation may run
    // entity code, and expired entries leave the list in place.
    for (i32 i = 0; i < m_sounds.Size();)
    {
        DravonSoundEntry* entry = m_sounds[i];
        const SafePointer<DravonSoundEntry> alive(entry);
        entry->RepeatTimer -= dt;
        if (entry->RepeatTimer <= 0.0f)
        {
            entry->RepeatTimer =
                entry->RepeatInterval > 0.0f ? entry->RepeatInterval : std::numeric_limits<float>::max();
            if (entry->Visualise != 0)
            {
                const DravonGameEntity* source = entry->Source.Get();
                const DravonGraphicsConfig& graphics = GetDravonGraphicsConfig();
                const NameString& markerName = source != nullptr && source->IsInGroups(DRAVON_GROUP_ENEMY)
                                                   ? graphics.m_enemySoundVisualizationTemplateName
                                                   : graphics.m_soundVisualizationTemplateName;
                const float range = entry->Range;
                Matrix placement;
                placement.LoadTranslation(entry->Position);
                if (Entity* marker =
                        GetEntityManager().CreateEntityInGame(markerName.c_str(), nullptr, placement, 0))
                {
                    if (marker->IsKindOf(ENTITY_SFX))
                    {
                        marker->SetLocalScale(Vector(range, range, range, 1.0f));
                        marker->RaiseFlag(kGameplaySoundMarkerFlag, false);
                    }
                    else
                    {
                        GetEntityManager().DestroyEntity(marker);
                    }
                }
            }
        }
        // The marker's set-up finished this very sound: its slot holds the
        // next one now.
        if (alive.IsNull())
            continue;
        if (entry->Duration >= 0.0f)
        {
            entry->Elapsed += dt;
            if (entry->Duration <= entry->Elapsed)
            {
                m_sounds[i] = m_sounds[m_sounds.Size() - 1];
                m_sounds.RemoveAt(m_sounds.Size() - 1);
                DestroySoundEntry(entry);
                continue;
            }
        }
        ++i;
    }
}

void DravonScene::UpdateSounds()
{
    UpdateSounds(GetGame().GetGameplayTimer().GetElapsedGameTime());
}
