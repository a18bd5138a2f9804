// A run of the quest action takes the HUD, the game clock and the scene
// transitions from the game (event 290) and gives them back at its end
// (events 15 and 16), with the run's tags and the heritage containers.
#include "game/characters/DravonNPCDialogueServices.h"
#include "game/characters/DravonNPCSpeechQuest.h"
#include "game/entities/DravonGameEntity.h"
#include "game/story/heritage/DravonHeritageManager.h"

namespace
{
void NPCSpeechQuestAddTags(DravonGameEntity* entity, const DynarraySafe<NameString>& tags)
{
    if (entity == nullptr)
        return;
    for (const NameString& tag : tags)
        entity->AddTag(tag);
}
} // namespace

void DravonNPCSpeechQuest::EnterPresentation()
{
    // Taken once per run: a second start before the end keeps what the
    // first one found.
    if (m_presentationActive)
        return;
    DravonNPCDialogueServices& services = GetDravonNPCDialogueServices();
    m_hudWasHidden = !services.IsHudShown();
    services.HideHud();
    m_gameClockWasPaused = services.IsGameClockPaused();
    services.SetGameClockPaused(true);
    m_sceneTransitionsWereBlocked = services.IsSceneTransitionBlocked();
    services.SetSceneTransitionBlocked(true);
    m_presentationActive = true;
}

void DravonNPCSpeechQuest::LeavePresentation(DravonGameEntity* npc, DravonGameEntity* user,
                                             i32 answerOfTheRun)
{
    DravonNPCSpeechQuestConfig& config = *m_questConfig;
    config.m_data.m_questAnswer = DravonNPCSpeechWindowData::kAnswerNone;
    // Only what this run took is given back: an end without a start (an
    // action interrupted before it began) leaves the HUD, the clock, the
    // transitions and the camera as the game has them.
    if (m_presentationActive)
    {
        DravonNPCDialogueServices& services = GetDravonNPCDialogueServices();
        if (!m_hudWasHidden)
            services.ShowHud();
        if (!m_sceneTransitionsWereBlocked)
            services.SetSceneTransitionBlocked(false);
        if (!m_gameClockWasPaused)
            services.SetGameClockPaused(false);
        if (!config.m_handsAwayFromCamera)
            services.SetCameraDialogueLock(false);
        m_presentationActive = false;
    }
    // A postponed run leaves the quest open: it earns none of the run's
    // tags. Every other run adds both lists.
    if (answerOfTheRun != DravonNPCSpeechWindowData::kAnswerPostpone)
    {
        NPCSpeechQuestAddTags(user, config.m_userAddTagAfterDialogue);
        NPCSpeechQuestAddTags(npc, config.m_ownerAddTagAfterDialogue);
    }
    GetDravonHeritageManager().UpdateAllContainers();
}
