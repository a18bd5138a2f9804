/*
 * Runs a quest offer as up to four conversations and routes the host's action events to the one
 * that fits the current answer. The constructor builds the dialogues and the destructor releases
 * them; they are never attached to the host, so events reach them only through HandleGameEvent.
 * That method filters by gate tag and quest id, then forwards the event or answers it from the
 * quest's configuration. A run's start stores the user and enters the presentation, and its end
 * leaves it again, falling back on that stored user.
 */
#include "game/characters/DravonNPCSpeechQuest.h"

#include "core/math/Vector.h"
#include "game/characters/DravonNPCSpeechComponent.h"
#include "game/characters/DravonNPCSpeechRequirements.h"
#include "game/entities/DravonComponentHost.h"
#include "game/entities/DravonComponentIdQuery.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/items/equipment/DravonSavedStateFlag.h"
#include "game/ui/panels/DravonUIPanelParams.h"

#include <cstring>

static const RTTIRegistration<DravonNPCSpeechQuest> s_npcSpeechQuestRegistration;

namespace NPCSpeechQuestParts
{
const NameString& WindowActionTag()
{
    static const NameString tag(DravonNPCSpeechQuest::kWindowActionTag);
    return tag;
}

// A dialogue of `config` that answers whatever id an event carries; null
// without a configuration.
DravonNPCSpeechComponent* MakeDialogue(DravonNPCSpeechComponentConfig* config)
{
    if (config == nullptr)
        return nullptr;
    auto* dialogue = new DravonNPCSpeechComponent(config);
    // Forwarded events carry the quest's id, which HandleGameEvent has already matched, and not
    // the id of the dialogue's own configuration.
    dialogue->SetAcceptAnyComponentId(true);
    return dialogue;
}
} // namespace NPCSpeechQuestParts

void DravonNPCSpeechQuest::RegisterRTTI(RTTIClassBuilder<DravonNPCSpeechQuest>& builder)
{
    // The quest's progress in a running game: kept in saved games only.
    builder.Add("Completed", &DravonNPCSpeechQuest::m_completed, kPropertySavedInGame);
    // GetCurrentDialogue reads this to choose the intro, so it has to survive a save for a later
    // visit to open differently.
    builder.Add("AlreadySpoken", &DravonNPCSpeechQuest::m_alreadySpoken, kPropertySavedInGame);
}

// The body reads config without a test, so it must not be null. The configurations it returns for
// single dialogues may be null, and MakeDialogue then yields no dialogue.
DravonNPCSpeechQuest::DravonNPCSpeechQuest(DravonNPCSpeechQuestConfig* config)
    : RTTIReflected(kRTTIClassName, config), m_questConfig(config)
{
    // The list matches the events HandleGameEvent tells apart; a new branch there goes together
    // with a new entry here.
    SubscribeTo(DRAVON_EVENT_GETNPC_SPEECHWINDOW_INFO);
    SubscribeTo(DRAVON_EVENT_UPDATEITEMACTION);
    SubscribeTo(DRAVON_EVENT_UPDATEACTIONDURATION);
    SubscribeTo(DRAVON_EVENT_SETACTIONENTITY);
    SubscribeTo(DRAVON_EVENT_ITEMACTION_COMPLETE);
    SubscribeTo(DRAVON_EVENT_ITEMACTION_INTERUPTED);
    SubscribeTo(DRAVON_EVENT_ISDIALOGUE_FINISHED);
    SubscribeTo(DRAVON_EVENT_CAN_RUN_ACTION);
    SubscribeTo(DRAVON_EVENT_GETCOMPONENT_ICONINDEX);
    SubscribeTo(DRAVON_EVENT_GETCOMPONENT_ICONTEXTURENAME);
    SubscribeTo(DRAVON_EVENT_GETCOMPONENTID);
    // Events are matched against this copy, not against the configuration's field.
    m_questId = config->m_componentId;

    using NPCSpeechQuestParts::MakeDialogue;
    m_yesDialogue = MakeDialogue(config->GetYesConfig());
    m_postponeDialogue = MakeDialogue(config->GetPostponeConfig());
    m_introDialogue = MakeDialogue(config->GetIntroConfig());
    // When this is empty no fourth dialogue is made, and GetCurrentDialogue stays with the
    // ordinary intro on later visits.
    if (!config->m_onNextVisitIntroDialogue.IsEmpty())
        m_nextVisitIntroDialogue = MakeDialogue(config->GetNextVisitIntroConfig());
}

DravonNPCSpeechQuest::~DravonNPCSpeechQuest()
{
    for (DravonNPCSpeechComponent* dialogue :
         {m_yesDialogue, m_postponeDialogue, m_introDialogue, m_nextVisitIntroDialogue})
    {
        if (dialogue != nullptr)
            dialogue->Release();
    }
}

void DravonNPCSpeechQuest::OnAddToHost(DravonComponentHost& host)
{
    DravonComponent::OnAddToHost(host);
    // A host that is not an item entity gets no window action, but the flags below are still
    // worked out.
    if (DravonItemEntity* npc = dynamic_cast<DravonItemEntity*>(&host))
        npc->AddAction(kWindowActionClass, Vector(0.0f, 0.0f, 0.0f, 0.0f));
    // The dialogues are never attached themselves: their lines' animated
    // flags are worked out here, as an attached conversation does on its
    // attach, so that their talk animations are reset between lines.
    for (DravonNPCSpeechComponent* dialogue :
         {m_yesDialogue, m_postponeDialogue, m_introDialogue, m_nextVisitIntroDialogue})
    {
        if (dialogue != nullptr)
            dialogue->GetSpeechConfig().RecomputeAnimatedFlags();
    }
}

void DravonNPCSpeechQuest::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                           void* result)
{
    // Every branch below casts and reads the payload, so an event without one is dropped first.
    if (payload == nullptr)
        return;
    DravonGameEntity* npc = dynamic_cast<DravonGameEntity*>(&host);
    // Other events need the quest attached and a host entity carrying the window action tag. For
    // an event that passes without the tag, npc can still be null further down.
    if (!IsNPCSpeechEventAnsweredWithoutGateTag(eventId))
    {
        if (GetHost() == nullptr || npc == nullptr ||
            !npc->HasTagName(NPCSpeechQuestParts::WindowActionTag()))
            return;
    }

    // This query and the window request below have payload types of their own, so both must be
    // handled before the cast to DravonActionEventData.
    if (eventId == DRAVON_EVENT_GETCOMPONENTID)
    {
        auto* query = static_cast<DravonComponentIdQuery*>(payload);
        // A query for another action class is left untouched, so that another component can answer
        // it.
        if (std::strcmp(query->ClassName.c_str(), kWindowActionClass) == 0)
            query->ComponentId = m_questId;
        return;
    }
    if (eventId == DRAVON_EVENT_GETNPC_SPEECHWINDOW_INFO)
    {
        auto* params = static_cast<DravonUIPanelNPCSpeechWindowParams*>(payload);
        // Only the quest with the requested id fills the window's parameters.
        if (params->m_questId != m_questId)
            return;
        params->m_quest = this;
        FillWindowInfo(params);
        return;
    }

    auto* data = static_cast<DravonActionEventData*>(payload);
    // Keeps several quests on one host apart: an event for another id changes nothing here.
    if (data->ComponentId != m_questId)
        return;
    DravonNPCSpeechComponent* dialogue = GetCurrentDialogue();
    switch (eventId)
    {
    case DRAVON_EVENT_SETACTIONENTITY:
        m_questUserEntity = data->User;
        // Entered before the dialogue sees the start and left after it sees the end, so the
        // quest's presentation encloses the dialogue's.
        EnterPresentation();
        if (dialogue != nullptr)
            dialogue->HandleGameEvent(host, eventId, payload, result);
        break;
    case DRAVON_EVENT_UPDATEITEMACTION:
    case DRAVON_EVENT_UPDATEACTIONDURATION:
    case DRAVON_EVENT_ISDIALOGUE_FINISHED:
        if (dialogue != nullptr)
            dialogue->HandleGameEvent(host, eventId, payload, result);
        break;
    case DRAVON_EVENT_ITEMACTION_COMPLETE:
    case DRAVON_EVENT_ITEMACTION_INTERUPTED:
    {
        // Read before forwarding, so LeavePresentation gets the answer this run ended with even if
        // handling the event changes the configuration.
        const i32 answerOfTheRun = m_questConfig->m_data.m_questAnswer;
        if (dialogue != nullptr)
            dialogue->HandleGameEvent(host, eventId, payload, result);
        // The item-action events of a run's end carry no user: the run's
        // user is the one its start named.
        DravonGameEntity* user = data->User != nullptr ? data->User : m_questUserEntity.Get();
        // Completion and interruption both come through here, and the call does not say which of
        // the two it was.
        LeavePresentation(npc, user, answerOfTheRun);
        break;
    }
    case DRAVON_EVENT_CAN_RUN_ACTION:
        // Value points to a type that depends on the event: bool here, i32 for the icon index and
        // NameString for the texture name. Without a Value nothing is written.
        if (data->Value != nullptr)
            *static_cast<bool*>(data->Value) = CanRun(npc, data->User);
        break;
    case DRAVON_EVENT_GETCOMPONENT_ICONINDEX:
        if (data->Value != nullptr)
            *static_cast<i32*>(data->Value) = m_questConfig->m_data.m_iconIndex;
        break;
    case DRAVON_EVENT_GETCOMPONENT_ICONTEXTURENAME:
        if (data->Value != nullptr)
            *static_cast<NameString*>(data->Value) = m_questConfig->m_data.m_iconTextureName;
        break;
    default:
        break;
    }
}

// Works from the present answer on each call, so the choice can change between two events.
DravonNPCSpeechComponent* DravonNPCSpeechQuest::GetCurrentDialogue() const
{
    switch (m_questConfig->m_data.m_questAnswer)
    {
    case DravonNPCSpeechWindowData::kAnswerYes:
        return m_yesDialogue;
    case DravonNPCSpeechWindowData::kAnswerPostpone:
    // Declining plays the same dialogue as postponing.
    case DravonNPCSpeechWindowData::kAnswerDecline:
        return m_postponeDialogue;
    case DravonNPCSpeechWindowData::kAnswerNone:
        // Needs both an earlier talk and a next-visit dialogue; with m_alreadySpoken true but no
        // such dialogue, the intro plays again.
        return m_alreadySpoken && m_nextVisitIntroDialogue != nullptr ? m_nextVisitIntroDialogue
                                                                      : m_introDialogue;
    // For an unknown answer HandleGameEvent forwards nothing, yet still enters and leaves the
    // presentation.
    default:
        return nullptr;
    }
}
