#include "game/entities/DravonGameEntity.h"

void DravonGameEntity::Init() {}
void DravonGameEntity::AfterInit() {}
void DravonGameEntity::Update() {}
void DravonGameEntity::OnEnterTrigger(Entity* trigger)
{
    (void)trigger;
}
void DravonGameEntity::OnDayBegin() {}
void DravonGameEntity::OnAfterDayBegin() {}
void DravonGameEntity::OnAfterSceneInit() {}
void DravonGameEntity::BroadcastHP(float value, float maximum)
{
    (void)value;
    (void)maximum;
}
void DravonGameEntity::SetFocused(bool focused)
{
    m_focused = focused;
}
void DravonGameEntity::Die(const NameString& cause, i32 value, bool flag, float amount)
{
    (void)cause;
    (void)value;
    (void)flag;
    (void)amount;
}
void DravonGameEntity::OnSeenByDweller() {}
void DravonGameEntity::OnSkipTime(DravonSkipTimeRecord& record)
{
    (void)record;
}
void DravonGameEntity::Deinitialise() {}
