/*
 * Holds what the flow states share: entering resets the clocks and phase, refreshes the running
 * scene's item entities and tells the input controller, while updating advances the clocks and
 * then publishes the inventory counters. SetPhase and NextPhase both go through SetPhaseQuietly,
 * so either one restarts the two phase clocks and leaves the time in state running. The owning
 * controller supplies the delegate and the counter lists, and a state without an owner skips those
 * steps.
 */
#include "game/flow/DravonFlowState.h"

#include "app/game/Game.h"
#include "core/log/GameConsole.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameFlowController.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/ui/input/DravonInputController.h"
#include "reflection/TemplateTypeTable.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"
#include "sequences/SequenceSystem.h"
#include "ui/UIProperties.h"

namespace
{
// An entity with no template is not an item; the null test comes first because the type id is read
// from the template.
bool FlowStateIsItemEntity(const Entity& entity)
{
    const EntityTemplate* entityTemplate = entity.GetTemplate();
    return entityTemplate != nullptr &&
           IsTemplateTypeDerivedFrom(GetTemplateTypeTable(), entityTemplate->GetTypeId(),
                                     DRAVON_TEMPLATE_ITEMENTITY);
}

// Every item entity of the running scene's tree, depth first. Collected
// before any is refreshed: a refresh may add or remove entities.
void FlowStateCollectItemEntities(Entity* root, DynarraySafe<SafePointer<DravonItemEntity>>& items)
{
    Dynarray<Entity*> pending;
    if (root != nullptr)
        pending.Add(root);
    // The pending list is used as a stack: the last entry is taken and removed before its children
    // are added. An explicit stack keeps a deep scene tree from using up the call stack.
    while (pending.Size() > 0)
    {
        Entity* entity = pending[pending.Size() - 1];
        pending.RemoveAt(pending.Size() - 1);
        if (FlowStateIsItemEntity(*entity))
        {
            if (DravonItemEntity* item = DravonItemEntity::From(entity))
                items.Add(SafePointer<DravonItemEntity>(item));
        }
        // Children are pushed last to first so that they are popped in their own order: for
        // children A, B, C the stack receives C, B, A and A is visited next, with its whole
        // subtree before B.
        for (i32 i = entity->GetChildCount() - 1; i >= 0; --i)
        {
            if (Entity* child = entity->GetChild(i))
                pending.Add(child);
        }
    }
}
} // namespace

DravonFlowState::DravonFlowState(DravonGameFlowController* owner, DravonFlowStateId id)
    : m_owner(owner), m_id(id)
{
}

DravonFlowState::~DravonFlowState() = default;

const char* DravonFlowState::GetName() const
{
    return GetFlowStateName(m_id);
}

void DravonFlowState::OnEnter()
{
    BaseEnter();
}

void DravonFlowState::OnExit()
{
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "[%s] OnExit", GetName());
}

void DravonFlowState::PausedUpdate()
{
    PublishInventoryCounters();
}

bool DravonFlowState::CanTogglePause(u32) const
{
    return false;
}

bool DravonFlowState::CanOpenInGameMenu(u32) const
{
    return true;
}

bool DravonFlowState::IsCinematicSequenceRunning()
{
    return SequenceSystem::GetInstance().GetRunningCount() > 0;
}

void DravonFlowState::SetPhaseQuietly(i32 phase)
{
    m_phase = phase;
    m_timeInPhase = 0.0f;
    m_gameplayTimeInPhase = 0.0f;
}

void DravonFlowState::SetPhase(i32 phase)
{
    SetPhaseQuietly(phase);
    GameConsole::PrintMessage(kLogInfo, kChannelGeneral, "[%s] begin phase %u", GetName(),
                              static_cast<u32>(phase));
}

void DravonFlowState::NextPhase()
{
    SetPhase(m_phase + 1);
}

void DravonFlowState::BaseEnter()
{
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "[%s] OnEnter", GetName());
    m_gameplayTimeInState = 0.0f;
    m_timeInPhase = 0.0f;
    m_gameplayTimeInPhase = 0.0f;
    m_phase = 0;

    DynarraySafe<SafePointer<DravonItemEntity>> items;
    FlowStateCollectItemEntities(GetEntityManager().GetRootEntity(), items);
    for (i32 i = 0; i < items.Size(); ++i)
    {
        // An earlier refresh in this loop may have removed this entity, so the pointer is fetched
        // and tested on each turn.
        if (DravonItemEntity* item = items[i].Get())
            item->RefreshContextMenu(true, true);
    }

    const DravonGameStateBase* state =
        m_owner != nullptr ? m_owner->GetDelegate().GetCurrentState() : nullptr;
    if (state != nullptr && state->GetInputController() != nullptr)
        state->GetInputController()->OnFlowStateEntered(true);
}

void DravonFlowState::BaseUpdate()
{
    const Game& game = GetGame();
    // One step feeds both gameplay clocks, so they differ only by the phases already finished: two
    // 0.02 s frames, a SetPhase, then one more frame give 0.06 in the state and 0.02 in the phase.
    const float gameplayStep = game.GetGameplayTimer().GetElapsedGameTime();
    m_gameplayTimeInState += gameplayStep;
    m_gameplayTimeInPhase += gameplayStep;
    m_timeInPhase += game.GetGameTimer().GetElapsedGameTime();
    PublishInventoryCounters();
}

void DravonFlowState::PublishInventoryCounters()
{
    if (m_owner == nullptr)
        return;
    const DravonItemConfig& items = GetDravonItemConfig();
    UIProperties& properties = GetUIProperties();
    m_owner->GetGlobalInventoryCounters().Publish(GetDravonGlobalState().GetGlobalInventory(), items,
                                                  properties);
    // The focused entity may be absent or something other than an item; then nothing is published
    // to the selected entity's list on this call.
    Entity* focused = m_owner->GetDelegate().GetFocusData().GetFocusedDweller();
    if (const DravonItemEntity* item = DravonItemEntity::From(focused))
        m_owner->GetSelectedEntityCounters().Publish(item->GetEquipmentContainer(), items, properties);
}
