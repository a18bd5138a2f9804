/*
 * Binds one sound to the time a component spends attached to its entity. The configuration reads
 * the sound's name from the data and creates the component, which waits for the after-init event
 * and then asks the shared sound-group player to play that name. The returned handle is the only
 * state, and it links the start to the stop on detachment.
 */
#include "game/entities/components/DravonAmbientSoundComponent.h"

#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"

static const RTTIRegistration<DravonAmbientSoundComponentConfig> s_ambientSoundConfigRegistration;
static const RTTIRegistration<DravonAmbientSoundComponent> s_ambientSoundComponentRegistration;

void DravonAmbientSoundComponentConfig::RegisterRTTI(
    RTTIClassBuilder<DravonAmbientSoundComponentConfig>& builder)
{
    builder.Add("SoundTableEntryName", &DravonAmbientSoundComponentConfig::m_soundTableEntryName);
}

DravonComponent* DravonAmbientSoundComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonAmbientSoundComponent(this);
}

DravonAmbientSoundComponent::DravonAmbientSoundComponent(DravonAmbientSoundComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
    SubscribeTo(DRAVON_EVENT_ONAFTERINIT);
}

void DravonAmbientSoundComponent::OnRemoveFromHost(DravonComponentHost& host)
{
    DravonComponent::OnRemoveFromHost(host);
    GetDravonSoundGroupPlayer().StopAmbientSound(m_soundHandle);
    // Back to "not started", so that a later after-init event does not try to stop a handle that
    // was already given up.
    m_soundHandle = 0;
}

void DravonAmbientSoundComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                                  void* result)
{
    (void)payload;
    (void)result;
    if (eventId != DRAVON_EVENT_ONAFTERINIT)
        return;
    const auto* config = static_cast<const DravonAmbientSoundComponentConfig*>(GetConfig());
    const NameString entryName = config != nullptr ? config->m_soundTableEntryName : NameString();
    DravonSoundGroupPlayer& player = GetDravonSoundGroupPlayer();
    // Only a positive handle stands for a sound of this component: 0 and -1 skip the stop. With
    // handle 7, a second event stops 7 before the next line overwrites it.
    if (m_soundHandle > 0)
        player.StopAmbientSound(m_soundHandle);
    m_soundHandle = player.PlayAmbientSound(entryName, dynamic_cast<DravonGameEntity*>(&host));
}
