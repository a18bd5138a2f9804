/*
 * Starts and fades a sound-table entry in the shared sound-group player as game entities cross a
 * trigger. The delegate filters the events by kind and calls the player itself, and the trigger
 * only supplies the name. That name is read anew at each event, so it must stay the same while the
 * entry plays.
 */
#include "game/entities/DravonAmbientTriggerEntity.h"

#include "game/entities/DravonTemplateTypes.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"

#include <new>

static const RTTIRegistration<DravonAmbientTriggerEntity> s_ambientTriggerEntityRegistration;
static const RTTIRegistration<DravonAmbientTriggerGameplayDelegate> s_ambientTriggerDelegateRegistration;

void DravonAmbientTriggerGameplayDelegate::OnTriggerEnter(Entity* entity)
{
    if (entity != nullptr && entity->IsKindOf(DRAVON_TEMPLATE_GAMEENTITY))
        GetDravonSoundGroupPlayer().PlayGroupSound(m_trigger->GetAmbientName(), NameString());
}

void DravonAmbientTriggerGameplayDelegate::OnTriggerExit(Entity* entity)
{
    if (entity != nullptr && entity->IsKindOf(DRAVON_TEMPLATE_GAMEENTITY))
        GetDravonSoundGroupPlayer().StopGroupEntry(m_trigger->GetAmbientName());
}

// Runs whether or not an entity came in, since the trigger records no started state.
void DravonAmbientTriggerGameplayDelegate::OnTriggerCleared()
{
    GetDravonSoundGroupPlayer().StopGroupEntry(m_trigger->GetAmbientName());
}

void DravonAmbientTriggerEntity::RegisterRTTI(RTTIClassBuilder<DravonAmbientTriggerEntity>& builder)
{
    builder.Add("Ambient name", &DravonAmbientTriggerEntity::m_ambientName, 0,
                "Sound entry name from sound table");
}

DravonAmbientTriggerEntity::DravonAmbientTriggerEntity()
{
    SetGameplayDelegate(new (std::nothrow) DravonAmbientTriggerGameplayDelegate(this), true);
}
