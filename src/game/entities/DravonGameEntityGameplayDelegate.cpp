/*
 * Registers the delegate's RTTI during static initialisation and hands the volume question on to
 * the game entity; when the weak pointer yields null, multiplier stays as the caller set it.
 */
#include "game/entities/DravonGameEntityGameplayDelegate.h"

#include "game/entities/DravonGameEntity.h"

static const RTTIRegistration<DravonGameEntityGameplayDelegate> s_gameEntityGameplayDelegateRegistration;

DravonGameEntityGameplayDelegate::DravonGameEntityGameplayDelegate(DravonGameEntity* entity) : m_entity(entity) {}

void DravonGameEntityGameplayDelegate::GetSoundEntryVolumeMultiplier(const NameString& entryName, float& multiplier)
{
    if (DravonGameEntity* entity = m_entity.Get())
        entity->GetSoundEntryVolumeMultiplier(entryName, multiplier);
}
