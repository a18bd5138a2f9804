/*
 * Keeps the scene's weak list of trigger entities: an entity is admitted once, after a type check,
 * and a later pass over the list updates the live ones and drops the slots of those destroyed.
 */
#include "game/shelter/DravonScene.h"

#include "game/entities/DravonTemplateTypes.h"
#include "game/entities/DravonTriggerEntity.h"
#include "game/flow/GameSystemCallLog.h"

bool DravonScene::AddTrigger(Entity* entity)
{
    if (entity == nullptr || !entity->IsKindOf(DRAVON_TEMPLATE_TRIGGER))
        return false;
    DravonTriggerEntity* trigger = DravonTriggerEntity::From(entity);
    if (trigger == nullptr)
        return false;
    // A repeated add still succeeds, but without a second slot, so the trigger is neither
    // prewarmed again nor updated twice per pass.
    for (const SafePointer<DravonTriggerEntity>& listed : m_triggers)
    {
        if (listed.Get() == trigger)
            return true;
    }
    RecordGameSystemCall("DravonScene::AddTrigger");
    m_triggers.Add(SafePointer<DravonTriggerEntity>(trigger));
    trigger->PrewarmEffects();
    return true;
}

void DravonScene::UpdateTriggerPresence()
{
    // By index: a presence step changes blackboards only, but a trigger
    // destroyed meanwhile leaves an empty slot, dropped after the pass.
    for (i32 i = 0; i < m_triggers.Size(); ++i)
    {
        if (DravonTriggerEntity* live = m_triggers[i].Get())
            live->UpdatePresence();
    }
    // Backwards, so that a removal cannot make the loop skip a slot.
    for (i32 i = m_triggers.Size() - 1; i >= 0; --i)
    {
        if (m_triggers[i].IsNull())
            m_triggers.RemoveAt(i);
    }
}
