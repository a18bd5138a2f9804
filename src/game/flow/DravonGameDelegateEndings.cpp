/*
 * Ends a day or a whole run through the day-flow controller, and settles the profile of a finished
 * run. EndGame puts the result into the global state, tries the set-up's custom endings before the
 * built-in kinds, and then goes to the defeat state or through EndWar to the victory state. EndWar
 * picks its achievements from the flags in the global state, so these must be set before it runs.
 * OnGameFinished reads victory or defeat back from the same state, then saves a won run or clears
 * a lost run's saved games.
 */
#include "game/flow/DravonGameDelegate.h"

#include "app/game/Game.h"
#include "game/content/DravonCustomEndingDef.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/DravonGameFlowController.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/shelter/DravonScene.h"
#include "game/story/ambience/DravonSoundGroupPlayer.h"
#include "game/story/visits/DravonVisitsSystem.h"
#include "game/ui/DravonUIScreenInGame.h"

#include <cstring>

namespace
{
// The result kinds of EndGame; any other value names a custom ending.
constexpr i32 kEndingsKindDefeat = 0;
constexpr i32 kEndingsKindSurvived = 1;
constexpr i32 kEndingsKindEscaped = 2;
constexpr i32 kEndingsKindAlternate = 3;
// The HUD blends out over this long before the defeat state.
constexpr float kEndingsDefeatTransitionSeconds = 1.0f;
// The profile statistic that counts the dwellers of a won run.
constexpr u32 kEndingsDwellerCountStat = 2;

constexpr const char* kEndingsStoryOneTimeline = "ZK_Story1";
constexpr const char* kEndingsStoryTwoTimeline = "ZK_Story2";
constexpr const char* kEndingsStoryThreeTimeline = "ZK_Story3";
// The second episode's two radio endings, told apart by their event.
constexpr const char* kEndingsStoryTwoContainer = "ZK_Story2_UnrelatedEventContainer";
constexpr const char* kEndingsStoryTwoHeirEvent = "ZK2_Ending_RadioFixed_TorvikDead";
constexpr const char* kEndingsStoryTwoRemorseEvent = "ZK2_Ending_RadioFixed_TorvikTaken";

constexpr const char* kEndingsPregnantTag = "Pregnant";

// The day-flow controller while the current state is the "Game" state and
// has one; null otherwise.
DravonGameFlowController* EndingsInGameController(const DravonGameDelegate& delegate)
{
    const DravonGameStateBase* state = delegate.GetCurrentState();
    if (state == nullptr || !state->IsGameState())
        return nullptr;
    return state->GetFlowController();
}

bool EndingsTimelineIs(const DravonGameDelegate& delegate, const char* timeline)
{
    return std::strcmp(delegate.GetTimelineName().c_str(), timeline) == 0;
}

// The first ending of the running set-up whose kind is `kind`, or null.
const DravonCustomEndingDef* EndingsFindCustomEnding(i32 kind)
{
    // The result is the address of a list element, not a copy. When two endings share a kind, the
    // earlier one wins.
    for (const DravonCustomEndingDef& ending : GetDravonGlobalState().GetGameSetup().m_customEndings)
    {
        if (ending.m_endingIndex == kind)
            return &ending;
    }
    return nullptr;
}

bool EndingsAnyDwellerPregnant()
{
    const DravonScene* scene = GetRunningDravonScene();
    if (scene == nullptr)
        return false;
    const NameString tag(kEndingsPregnantTag);
    // One tagged dweller in the running scene is enough; dwellers out of the scene aren't looked
    // at.
    return scene->GetDwellerByTag(tag) != nullptr;
}
} // namespace

void DravonGameDelegate::EndDay()
{
    if (DravonGameFlowController* controller = EndingsInGameController(*this))
        controller->EndDay();
}

// Checks for the controller before changing anything, so a call outside the "Game" state leaves
// the global state untouched.
void DravonGameDelegate::EndGame(i32 resultKind)
{
    DravonGameFlowController* controller = EndingsInGameController(*this);
    if (controller == nullptr)
        return;
    DravonGlobalState& campaign = GetDravonGlobalState();
    if (controller->IsAtLocation())
        campaign.BringDwellersToEntrance();
    // Unlike the dwellers' move above, this doesn't depend on being at a location.
    if (EndingsTimelineIs(*this, kEndingsStoryTwoTimeline))
        campaign.BringSpecialCharacterToEntrance();
    m_endGameKind = resultKind;
    // Clears the ending left by an earlier call, so that a built-in kind doesn't finish with a
    // stale one.
    campaign.SetCustomEnding(nullptr);
    // The flags first: EndWar's achievements read them, whichever of the
    // two steps below runs it.
    if (resultKind == kEndingsKindEscaped)
        campaign.SetEscaped(true);
    else if (resultKind == kEndingsKindAlternate)
        campaign.SetZK1AlternateVictory(true);

    // Shared by the custom and the built-in defeat. A missing screen skips the HUD's fade, but the
    // state change still happens.
    auto defeat = [this, controller]()
    {
        if (DravonUIScreenInGame* screen = GetInGameScreen())
            screen->HideHud(kEndingsDefeatTransitionSeconds);
        controller->ChangeState(DRAVONFLOWSTATE_DEFEAT);
    };

    // Custom endings come before the switch, so one can take over a built-in kind: if the set-up
    // defines kind 1 with m_isVictory false, EndGame(1) leads to defeat, not to EndWar.
    if (const DravonCustomEndingDef* ending = EndingsFindCustomEnding(resultKind))
    {
        campaign.SetCustomEnding(ending);
        if (!ending->m_isVictory)
        {
            defeat();
            return;
        }
        // Both the timeline and the event group must match. Another event of the group unlocks
        // neither achievement, yet still goes on to EndWar as a victory.
        if (EndingsTimelineIs(*this, kEndingsStoryTwoTimeline) &&
            std::strcmp(ending->m_eventGroupName.c_str(), kEndingsStoryTwoContainer) == 0)
        {
            if (std::strcmp(ending->m_eventName.c_str(), kEndingsStoryTwoHeirEvent) == 0)
                UnlockAchievement("STORIES_HEIR");
            else if (std::strcmp(ending->m_eventName.c_str(), kEndingsStoryTwoRemorseEvent) == 0)
                UnlockAchievement("STORIES_REMORSE");
        }
        EndWar();
        return;
    }

    switch (resultKind)
    {
    case kEndingsKindDefeat:
        defeat();
        break;
    case kEndingsKindSurvived:
    case kEndingsKindEscaped:
    case kEndingsKindAlternate:
        EndWar();
        break;
    default:
        // A custom kind the set-up does not define ends nothing.
        break;
    }
}

// Can also be called without EndGame; it then goes by whatever flags the global state already
// holds.
void DravonGameDelegate::EndWar()
{
    DravonGameFlowController* controller = EndingsInGameController(*this);
    if (controller == nullptr)
        return;
    GetDravonSoundGroupPlayer().StopAll();
    const DravonGlobalState& campaign = GetDravonGlobalState();
    // Exactly one of these three is unlocked, with escape taking precedence when both flags are
    // set. A custom victory of kind 7, with neither flag set, counts as having survived the war.
    // The two checks further down are independent and can add to it.
    if (campaign.IsEscaped())
        UnlockAchievement("ESCAPE");
    else if (campaign.IsZK1AlternateVictory())
        UnlockAchievement("STORIES_THE_TRUTH");
    else
        UnlockAchievement("SURVIVED_THE_WAR");
    if (EndingsAnyDwellerPregnant())
        UnlockAchievement("NEW_LIFE");
    if (AreInitialDwellersAllPresent())
        UnlockAchievement("SURVIVE_WAR_ALL_INIT_DWELLERS");
    controller->ChangeState(DRAVONFLOWSTATE_VICTORY);
}

void DravonGameDelegate::OnGameFinished()
{
    DravonGlobalState& campaign = GetDravonGlobalState();
    const bool victory = campaign.IsVictory();
    DravonGamerProfile* profile = GetLoggedInDravonProfile();
    // The profile is optional throughout: without one, a won run still passes on its statistics.
    if (profile != nullptr)
        profile->SetGameFinished(victory);
    campaign.SetFinished(true);

    if (victory)
    {
        DravonScene* scene = GetRunningDravonScene();
        // Adds up dwellers wherever they are: 1 scavenging, 1 away on a visit and 3 in the scene
        // give 5. The sum is taken before ReturnHeldCharacters changes who is away.
        const i32 dwellers = GetDravonScavengeReturnSystem().GetScavengerCount() +
                             GetDravonVisitsSystem().GetDwellersAwayCount() +
                             (scene != nullptr ? scene->GetDwellerCount() : 0);
        GetGame().PassValuesToProfile(kEndingsDwellerCountStat, static_cast<u32>(dwellers));
        GetDravonVisitsSystem().ReturnHeldCharacters();
        if (scene != nullptr)
            scene->OnGameFinished();
        if (profile != nullptr)
        {
            // Checked before the save below, so that whatever it changes in the game log is there
            // when the game is saved.
            if (EndingsTimelineIs(*this, kEndingsStoryThreeTimeline))
                profile->GetGameLog().CheckStoryThreeEndings();
            profile->SaveCurrentGame();
        }
        const DravonAchievementList& achievements = GetDravonAchievementList();
        const u32 count = achievements.GetCount();
        // The casts avoid integer division: 12 of 48 unlocked gives 0.25, not 0. An empty list
        // gives 0 and never divides by zero.
        const float fraction =
            count > 0 ? static_cast<float>(achievements.GetUnlockedCount()) / static_cast<float>(count)
                      : 0.0f;
        GetGame().PassFloatToProfile(fraction);
        return;
    }

    // Only a lost run gets here, and all that is left to do concerns the profile.
    if (profile == nullptr)
        return;
    const bool storyMode = EndingsTimelineIs(*this, kEndingsStoryOneTimeline) ||
                           EndingsTimelineIs(*this, kEndingsStoryTwoTimeline) ||
                           EndingsTimelineIs(*this, kEndingsStoryThreeTimeline);
    profile->ClearSavedGames();
    // Runs after the clearing, and only for the three story timelines; on any other timeline the
    // saved games just stay cleared.
    if (storyMode)
        profile->RetrieveSavedGames(false);
    // Stored last, so that the profile is written with its saved games already cleared.
    profile->StoreAllProfileData(false);
}
