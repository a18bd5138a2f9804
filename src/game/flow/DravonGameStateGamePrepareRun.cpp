/*
 * Readies the shared game systems for a run in one pass, starting with the campaign because later
 * steps read its set-up. Calendar and diary are then reset, and the new-game and continued paths
 * part only around the campaign's location states, radio channels and the player profile. Both
 * paths meet again for the shelter attacks, the radio channels and the stories-mode switch, which
 * therefore see what the profile step left. Apart from two cached diary keys, nothing is kept
 * here: results live in the systems called.
 */
#include "core/log/GameConsole.h"
#include "game/config/DravonMainParams.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameStateGame.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/flow/profile/DravonProfileBlobs.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeReturnSystem.h"
#include "game/shelter/DravonShelterAttackSystem.h"
#include "game/story/DravonDiary.h"
#include "game/story/visits/DravonVisitsSystem.h"

namespace
{
// The timelines of the story episodes: a run on one of them is played in
// stories mode.
constexpr const char* kPrepareRunStoryTimelines[] = {"ZK_Story1", "ZK_Story2", "ZK_Story3"};

// Compares the name with each listed timeline in turn and stops at the first match: "ZK_Story2"
// returns true on the second pass, while a name outside the list runs through all three and
// returns false.
bool PrepareRunIsStoryTimeline(const NameString& timeline)
{
    for (const char* story : kPrepareRunStoryTimelines)
    {
        if (timeline.Equals(story))
            return true;
    }
    return false;
}
} // namespace

void DravonGameStateGame::PrepareRun(bool newGame, DravonGameSetup* setup)
{
    RecordGameSystemCall("DravonGameStateGame::PrepareRun");
    DravonGlobalState& campaign = GetDravonGlobalState();
    // Must come first: the visits below receive the address of the campaign's set-up, and the
    // attack rules and timeline are read from it later.
    campaign.StartCampaign(newGame, setup);
    GetDravonVisitsSystem().StartNewGame(&campaign.GetGameSetup());

    DravonCurrentDateTime& clock = GetDravonCurrentDateTime();
    clock.SetDayOfWar(0);
    clock.SetProgress(1.0f);
    // The day flow divides by the day's length: a run on a length it cannot
    // use is told once, here, where the run starts.
    if (!GetDravonMainParams().HasRunnableDayDuration())
    {
        // Only reports: the preparation carries on with the configured value unchanged.
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "PrepareRun: Main Config's DayDurationInSeconds is %g, not a positive "
                                       "number of seconds; the day clock will not run",
                                       static_cast<double>(GetDravonMainParams().m_dayDurationInSeconds));
    }

    DravonDiary& diary = GetDravonDiary();
    // Clearing has to precede the opening entry, which would otherwise be wiped with the previous
    // run's entries.
    diary.Clear();
    if (!GetDravonGameDelegate().IsScavenge())
    {
        // Both keys are built on the first pass through here and reused by later runs.
        static const NameString s_introTitle(kIntroTitleKey);
        static const NameString s_introMessage(kIntroMessageKey);
        diary.LogPlainText(s_introTitle, s_introMessage, true, kIntroEntryFlags, nullptr);
    }
    GetDravonScavengeReturnSystem().Clear();

    // This state is the delegate's state "Game".
    DravonGamerProfile* profile = GetLoggedInDravonProfile();
    if (newGame)
    {
        // These two campaign steps run with or without a logged-in profile; only the profile's own
        // start needs one.
        campaign.CreateLocationStates();
        campaign.InitRadioChannels();
        if (profile != nullptr)
            profile->StartNewGame();
    }
    else
    {
        if (profile != nullptr)
            profile->LoadSavedGame();
        // Comes after the load, and runs even when there is no profile to load from.
        campaign.MarkLoadedDay();
    }

    GetDravonShelterAttackSystem().SetRuleSet(&campaign.GetGameSetup().GetShelterAttackRuleSet(), newGame);
    campaign.SyncRadioChannels();
    // The timeline is read at the end, so a continued run is judged by the set-up as it stands
    // after the load.
    if (PrepareRunIsStoryTimeline(campaign.GetGameSetup().GetTimelineName()))
        SetDravonStoriesMode(true);
}
