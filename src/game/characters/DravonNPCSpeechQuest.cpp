#include "game/characters/DravonNPCSpeechQuest.h"

#include "game/characters/DravonNPCSpeechComponent.h"

static const RTTIRegistration<DravonNPCSpeechQuest> s_npcSpeechQuestRegistration;

void DravonNPCSpeechQuest::RegisterRTTI(RTTIClassBuilder<DravonNPCSpeechQuest>& builder)
{
    builder.Add("Completed", &DravonNPCSpeechQuest::m_completed);
    builder.Add("AlreadySpoken", &DravonNPCSpeechQuest::m_alreadySpoken);
}

DravonNPCSpeechQuest::DravonNPCSpeechQuest(DravonNPCSpeechQuestConfig* config)
    : RTTIReflected(kRTTIClassName, config), m_questConfig(config)
{
    m_questId = config->m_componentId;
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
}

void DravonNPCSpeechQuest::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                           void* result)
{
    (void)host;
    (void)eventId;
    (void)payload;
    (void)result;
}

DravonNPCSpeechComponent* DravonNPCSpeechQuest::GetCurrentDialogue() const
{
    return nullptr;
}

void DravonNPCSpeechQuest::FillWindowInfo(void* params)
{
    (void)params;
}

void DravonNPCSpeechQuest::EnterPresentation() {}

void DravonNPCSpeechQuest::LeavePresentation(DravonGameEntity* npc, DravonGameEntity* user,
                                             i32 answerOfTheRun)
{
    (void)npc;
    (void)user;
    (void)answerOfTheRun;
}

bool DravonNPCSpeechQuest::CanRun(const DravonGameEntity* npc, const DravonGameEntity* user) const
{
    (void)npc;
    (void)user;
    return true;
}
