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

void DravonBroadcastRadioConfig::OnFeedbackComplete(Entity* entity)
{
    (void)entity;
    RecordGameSystemCall("DravonBroadcastRadioConfig::OnFeedbackComplete");
}

void DravonBroadcastRadioConfig::OnDiaryEvent(const NameString& eventGroup, const NameString& eventId)
{
    (void)eventGroup;
    (void)eventId;
    RecordGameSystemCall("DravonBroadcastRadioConfig::OnDiaryEvent");
}

void SetDravonBroadcastRadioItem(Entity* entity)
{
    g_broadcastRadioItem = entity;
}

Entity* GetDravonBroadcastRadioItem()
{
    return g_broadcastRadioItem.Get();
}

// ---- Morning ----

void DravonBroadcastRadioConfig::OnDayBeginFirst()
{
    RecordGameSystemCall("DravonBroadcastRadioConfig::OnDayBeginFirst");
}

void DravonBroadcastRadioConfig::OnDayBeginSecond()
{
    RecordGameSystemCall("DravonBroadcastRadioConfig::OnDayBeginSecond");
}

void DravonBroadcastRadioConfig::OnFirstDay()
{
    RecordGameSystemCall("DravonBroadcastRadioConfig::OnFirstDay");
}

void DravonBroadcastRadioConfig::Refresh()
{
    RecordGameSystemCall("DravonBroadcastRadioConfig::Refresh");
}
