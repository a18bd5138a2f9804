#include "game/story/DravonBroadcastRadioConfig.h"

#include "core/weak/SafePointer.h"
#include "game/flow/GameSystemCallLog.h"
#include "scene/entities/Entity.h"

static const RTTIRegistration<DravonBroadcastRadioConfig> s_broadcastRadioConfigRegistration;

namespace
{
DravonBroadcastRadioConfig g_broadcastRadioConfig;
SafePointer<Entity> g_broadcastRadioItem;
} // namespace

DravonBroadcastRadioConfig& GetDravonBroadcastRadioConfig()
{
    return g_broadcastRadioConfig;
}

void DravonBroadcastRadioConfig::ActivateTimeline()
{
    RecordGameSystemCall("DravonBroadcastRadioConfig::ActivateTimeline");
}

void DravonBroadcastRadioConfig::RefreshAnnouncements()
{
    RecordGameSystemCall("DravonBroadcastRadioConfig::RefreshAnnouncements");
}

void DravonBroadcastRadioConfig::OnDayBegin()
{
    RecordGameSystemCall("DravonBroadcastRadioConfig::OnDayBegin");
}

void DravonBroadcastRadioConfig::ReleaseActiveAnnouncements()
{
    RecordGameSystemCall("DravonBroadcastRadioConfig::ReleaseActiveAnnouncements");
}

void DravonBroadcastRadioConfig::OnBroadcastFeedbackComplete(DravonGameEntity* dweller)
{
    (void)dweller;
    RecordGameSystemCall("DravonBroadcastRadioConfig::OnBroadcastFeedbackComplete");
}

void DravonBroadcastRadioConfig::OnDiaryEvent(const NameString& eventGroup, const NameString& eventId)
{
    (void)eventGroup;
    (void)eventId;
    RecordGameSystemCall("DravonBroadcastRadioConfig::OnDiaryEvent");
}

void DravonBroadcastRadioConfig::SetRadioItem(Entity* entity)
{
    g_broadcastRadioItem = entity;
}

Entity* DravonBroadcastRadioConfig::GetRadioItem() const
{
    return g_broadcastRadioItem.Get();
}
