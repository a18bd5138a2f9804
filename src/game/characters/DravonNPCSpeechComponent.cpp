#include "game/characters/DravonNPCSpeechComponent.h"

#include "core/math/Vector.h"
#include "game/characters/DravonNPCSpeechRequirements.h"
#include "game/entities/DravonComponentHost.h"
#include "game/entities/DravonComponentIdQuery.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/items/VCDravonItemAction.h"

#include <cstring>

static const RTTIRegistration<DravonNPCSpeechComponent> s_npcSpeechComponentRegistration;

bool IsNPCSpeechEventAnsweredWithoutGateTag(i32 eventId)
{
    return eventId == DRAVON_EVENT_GETCOMPONENTID || eventId == DRAVON_EVENT_CAN_RUN_ACTION ||
           eventId == DRAVON_EVENT_GETCOMPONENT_ICONINDEX ||
           eventId == DRAVON_EVENT_GETCOMPONENT_ICONTEXTURENAME;
}

namespace NPCSpeechComponentParts
{
const NameString& SpeechActionTag()
{
    static const NameString tag(DravonNPCSpeechComponent::kSpeechActionTag);
    return tag;
}
} // namespace NPCSpeechComponentParts

DravonNPCSpeechComponent::DravonNPCSpeechComponent(DravonNPCSpeechComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config), m_speechConfig(config)
{
    SubscribeTo(DRAVON_EVENT_UPDATEITEMACTION);
    SubscribeTo(DRAVON_EVENT_UPDATEACTIONDURATION);
    SubscribeTo(DRAVON_EVENT_SETACTIONENTITY);
    SubscribeTo(DRAVON_EVENT_ITEMACTION_COMPLETE);
    SubscribeTo(DRAVON_EVENT_ITEMACTION_INTERUPTED);
    SubscribeTo(DRAVON_EVENT_ISDIALOGUE_FINISHED);
    SubscribeTo(DRAVON_EVENT_GETCOMPONENTID);
    SubscribeTo(DRAVON_EVENT_CAN_RUN_ACTION);
    SubscribeTo(DRAVON_EVENT_GETCOMPONENT_ICONINDEX);
    SubscribeTo(DRAVON_EVENT_GETCOMPONENT_ICONTEXTURENAME);
    SubscribeTo(DRAVON_EVENT_GETCOMPONENT_TREASURE_COUNT);
    SubscribeTo(DRAVON_EVENT_GETCOMPONENT_TREASURE_NAME);
    SubscribeTo(DRAVON_EVENT_IS_ANIMATION_BLOCKED);
    m_componentId = m_speechConfig->m_componentId;
    ComputeDurations();
}

void DravonNPCSpeechComponent::OnAddToHost(DravonComponentHost& host)
{
    DravonComponent::OnAddToHost(host);
    if (DravonItemEntity* owner = dynamic_cast<DravonItemEntity*>(&host))
    {
        const char* actionClass = owner->HasTag(kTraderTag) ? kTraderActionClass : kSpeechActionClass;
        if (VCDravonItemAction* action = owner->AddAction(actionClass, Vector(0.0f, 0.0f, 0.0f, 0.0f)))
        {
            for (const NameString& tag : m_speechConfig->m_actionTags)
                action->AddTag(tag);
        }
    }
    m_speechConfig->RecomputeAnimatedFlags();
}

void DravonNPCSpeechComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                               void* result)
{
    (void)result;
    if (payload == nullptr)
        return;
    m_owner = dynamic_cast<DravonGameEntity*>(&host);
    if (GetHost() != nullptr && !IsNPCSpeechEventAnsweredWithoutGateTag(eventId))
    {
        const DravonGameEntity* owner = m_owner.Get();
        if (owner == nullptr || !owner->HasTagName(NPCSpeechComponentParts::SpeechActionTag()))
            return;
    }

    if (eventId == DRAVON_EVENT_GETCOMPONENTID)
    {
        auto* query = static_cast<DravonComponentIdQuery*>(payload);
        const char* action = query->ClassName.c_str();
        if (std::strcmp(action, kSpeechActionClass) == 0 || std::strcmp(action, kTraderActionClass) == 0)
            query->ComponentId = m_componentId;
        return;
    }

    auto* data = static_cast<DravonActionEventData*>(payload);
    if (!m_acceptAnyComponentId && data->ComponentId != m_componentId)
        return;

    switch (eventId)
    {
    case DRAVON_EVENT_UPDATEITEMACTION:
        if (data->Value != nullptr)
            UpdateDialogue(*static_cast<const float*>(data->Value));
        break;
    case DRAVON_EVENT_UPDATEACTIONDURATION:
        ComputeDurations();
        if (data->Value != nullptr)
            *static_cast<float*>(data->Value) = m_dialogueDuration;
        break;
    case DRAVON_EVENT_SETACTIONENTITY:
        StartDialogue(data->User);
        break;
    case DRAVON_EVENT_ITEMACTION_COMPLETE:
        CompleteDialogue();
        break;
    case DRAVON_EVENT_ITEMACTION_INTERUPTED:
        InterruptDialogue();
        break;
    case DRAVON_EVENT_ISDIALOGUE_FINISHED:
        if (data->Value != nullptr)
            *static_cast<bool*>(data->Value) = m_dialogueFinished;
        break;
    case DRAVON_EVENT_CAN_RUN_ACTION:
        if (data->Value != nullptr)
            *static_cast<bool*>(data->Value) = CanRun(data->User);
        break;
    case DRAVON_EVENT_GETCOMPONENT_ICONINDEX:
        if (data->Value != nullptr)
            *static_cast<i32*>(data->Value) = m_speechConfig->m_iconIndex;
        break;
    case DRAVON_EVENT_GETCOMPONENT_ICONTEXTURENAME:
        if (data->Value != nullptr)
            *static_cast<NameString*>(data->Value) = m_speechConfig->m_iconTextureName;
        break;
    case DRAVON_EVENT_GETCOMPONENT_TREASURE_COUNT:
        if (data->Value != nullptr)
            *static_cast<i32*>(data->Value) = m_speechConfig->m_storyTreasureEntities.Size();
        break;
    case DRAVON_EVENT_GETCOMPONENT_TREASURE_NAME:
    {
        // An index outside the list answers nothing (the sender's preset).
        const DynarraySafe<NameString>& treasures = m_speechConfig->m_storyTreasureEntities;
        if (data->Value != nullptr && data->Index >= 0 && data->Index < treasures.Size())
            *static_cast<NameString*>(data->Value) = treasures[static_cast<i32>(data->Index)];
        break;
    }
    case DRAVON_EVENT_IS_ANIMATION_BLOCKED:
        if (data->Value != nullptr)
            *static_cast<bool*>(data->Value) = m_speechConfig->m_ownerDoNotOverrideAnims;
        break;
    default:
        break;
    }
}
