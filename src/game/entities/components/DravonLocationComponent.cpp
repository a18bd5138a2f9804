/*
 * Ties the running scene's active location to the time this component is attached. Attaching hands
 * the scene the configuration and detaching passes the same pointer back, so the scene can tell
 * whose location it is clearing. The scene is looked up anew at both moments, and without one only
 * the base's work is done.
 */
#include "game/entities/components/DravonLocationComponent.h"

#include "game/entities/DravonGameEvents.h"
#include "game/shelter/DravonScene.h"

static const RTTIRegistration<DravonLocationComponentConfig> s_locationConfigRegistration;
static const RTTIRegistration<DravonLocationComponent> s_locationComponentRegistration;

void DravonLocationComponentConfig::RegisterRTTI(RTTIClassBuilder<DravonLocationComponentConfig>& builder)
{
    builder.Add("Music", &DravonLocationComponentConfig::m_music);
    builder.Add("LocationTags", &DravonLocationComponentConfig::m_locationTags);
}

DravonComponent* DravonLocationComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonLocationComponent(this);
}

DravonLocationComponent::DravonLocationComponent(DravonLocationComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
    SubscribeTo(DRAVON_EVENT_NEWSCENEPLAY);
}

DravonLocationComponentConfig* DravonLocationComponent::LocationConfig() const
{
    // The unchecked cast holds because the constructor accepts no other configuration type; a null
    // configuration stays null.
    return static_cast<DravonLocationComponentConfig*>(GetConfig());
}

void DravonLocationComponent::OnAddToHost(DravonComponentHost& host)
{
    DravonComponent::OnAddToHost(host);
    if (DravonScene* scene = GetRunningDravonScene())
        scene->SetLocationConfig(LocationConfig());
}

void DravonLocationComponent::OnRemoveFromHost(DravonComponentHost& host)
{
    DravonComponent::OnRemoveFromHost(host);
    if (DravonScene* scene = GetRunningDravonScene())
        scene->ClearLocationConfig(LocationConfig());
}

void DravonLocationComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                              void* result)
{
    (void)host;
    (void)eventId;
    (void)payload;
    (void)result;
}
