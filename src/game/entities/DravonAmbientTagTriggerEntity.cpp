/*
 * Switches one ambient tag in the shared sound-group player as game entities pass through a
 * trigger. The delegate filters the trigger's events and calls back into its owner, whose
 * m_applied flag turns a repeated ApplyTag or WithdrawTag into a no-op. The player is touched only
 * when that flag changes.
 */
#include "game/entities/DravonAmbientTagTriggerEntity.h"

#include "game/entities/DravonTemplateTypes.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"

#include <new>

static const RTTIRegistration<DravonAmbientTagTriggerEntity> s_ambientTagTriggerEntityRegistration;
static const RTTIRegistration<DravonAmbientTagTriggerGameplayDelegate>
    s_ambientTagTriggerDelegateRegistration;

void DravonAmbientTagTriggerGameplayDelegate::OnTriggerEnter(Entity* entity)
{
    if (entity != nullptr && entity->IsKindOf(DRAVON_TEMPLATE_GAMEENTITY))
        m_trigger->ApplyTag();
}

void DravonAmbientTagTriggerGameplayDelegate::OnTriggerExit(Entity* entity)
{
    if (entity != nullptr && entity->IsKindOf(DRAVON_TEMPLATE_GAMEENTITY))
        m_trigger->WithdrawTag();
}

// No entity comes with a clearing, so there is no kind to test; if an exit already withdrew the
// tag, nothing happens.
void DravonAmbientTagTriggerGameplayDelegate::OnTriggerCleared()
{
    m_trigger->WithdrawTag();
}

void DravonAmbientTagTriggerEntity::RegisterRTTI(RTTIClassBuilder<DravonAmbientTagTriggerEntity>& builder)
{
    builder.Add("Ambient tag", &DravonAmbientTagTriggerEntity::m_ambientTag, 0,
                "Tags used in SoundEntrySoundList (Sound table)");
}

DravonAmbientTagTriggerEntity::DravonAmbientTagTriggerEntity()
{
    SetGameplayDelegate(new (std::nothrow) DravonAmbientTagTriggerGameplayDelegate(this), true);
}

void DravonAmbientTagTriggerEntity::ApplyTag()
{
    if (m_applied)
        return;
    GetDravonSoundGroupPlayer().AddAmbientTag(m_ambientTag);
    m_applied = true;
}

void DravonAmbientTagTriggerEntity::WithdrawTag()
{
    if (!m_applied)
        return;
    GetDravonSoundGroupPlayer().RemoveAmbientTag(m_ambientTag);
    m_applied = false;
}
