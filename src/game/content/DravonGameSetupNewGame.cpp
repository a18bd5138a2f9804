// Setting a run up from a scenario, and the draws that choose the scenario,
// its timeline and its location pack.
#include "game/content/DravonGameSetup.h"

#include "core/log/GameConsole.h"
#include "core/random/RandomLCG.h"
#include "core/random/RandomMWC.h"
#include "game/content/DravonScenariosConfig.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/flow/profile/DravonProfileBlobs.h"
#include "game/shelter/DravonScavengeLocationsConfig.h"

namespace
{
// The story episodes: never drawn for a random run, and their packs are
// offered only in the stories mode.
bool GameSetupNewGameIsStoryName(const NameString& name)
{
    // Scenario names and location pack names are both tested against this one list, so a further
    // story has to be added here to be kept out of the scenario draw and out of the ordinary
    // packs.
    return name.Equals("ZK_Story1") || name.Equals("ZK_Story2") || name.Equals("ZK_Story3");
}

// Index i of `count` choices for the draw v (0..65535): the first i with
// v / 65536 <= (i + 1) / count, compared exactly; the last one when none.
u32 GameSetupNewGamePickIndex(u32 v, u32 count)
{
    for (u32 i = 0; i < count; ++i)
    {
        // Cross-multiplied in 64 bits, so neither division nor rounding is involved. With three
        // choices, v = 21845 gives 65535 <= 65536 and picks 0, while v = 21846 gives 65538, fails
        // for 0 and picks 1.
        if (static_cast<u64>(v) * count <= static_cast<u64>(i + 1) * 65536u)
        {
            return i;
        }
    }
    // A draw within 0..65535 always returns from the loop when count is at least 1. A count of 0
    // would wrap around here, so callers check for an empty list first.
    return count - 1;
}
} // namespace

// Settles all the names first, then lets BuildFromNames turn them into copies, and logs last. An
// empty scenarioName asks for a random scenario.
void DravonGameSetup::SetUpNewGame(const NameString& scenarioName)
{
    // BuildFromNames adds to the rule lists and skips names it cannot find, so anything left from
    // an earlier run would otherwise show through.
    Reset();

    m_info.m_scenarioName = scenarioName;
    if (scenarioName.IsEmpty())
    {
        const DravonScenarioDef* drawn = PickRandomScenarioName();
        m_info.m_scenarioName = drawn != nullptr ? drawn->m_name : NameString();
    }

    if (GameSetupNewGameIsStoryName(m_info.m_scenarioName))
    {
        // Must happen before the location pack is chosen, since GetBestLocationPackName offers the
        // story packs only while this mode is on.
        SetDravonStoriesMode(true);
    }

    m_scenarioDefinition = GetDravonScenariosConfig().FindScenario(m_info.m_scenarioName);

    // A pack named by the scenario takes precedence; the player's tier and history count only when
    // it names none or there is no scenario.
    if (m_scenarioDefinition != nullptr && !m_scenarioDefinition->m_locationPackName.IsEmpty())
    {
        m_info.m_locationPackName = m_scenarioDefinition->m_locationPackName;
    }
    else
    {
        m_info.m_locationPackName = GetBestLocationPackName();
    }

    if (m_scenarioDefinition != nullptr)
    {
        m_info.m_initialDwellerSetName = m_scenarioDefinition->m_dwellerSetName;
        m_info.m_initialShelterSetupName = m_scenarioDefinition->m_shelterSetupName;
        const DynarraySafe<NameString>& timelines = m_scenarioDefinition->m_timelineNames;
        // The pick needs at least one choice. A scenario without timelines leaves the timeline
        // name alone, and BuildFromNames then has none to find.
        if (!timelines.IsEmpty())
        {
            const u32 index = GameSetupNewGamePickIndex(RandomLCG(), static_cast<u32>(timelines.Size()));
            m_info.m_timelineName = timelines[static_cast<i32>(index)];
        }
    }

    BuildFromNames();
    LogInitialSetup();
}

const DravonScenarioDef* DravonGameSetup::PickRandomScenarioName() const
{
    const DravonGamerProfile* profile = GetLoggedInDravonProfile();
    // Without a profile the draw still works, limited to scenarios of tier 0 or below;
    // GetBestLocationPackName gives up in that case.
    const i32 tier = profile != nullptr ? profile->GetComplicationTier() : 0;

    Dynarray<const DravonScenarioDef*> candidates;
    for (const DravonScenarioDef& scenario : GetDravonScenariosConfig().m_scenarios)
    {
        if (scenario.m_complicationTier <= tier && !GameSetupNewGameIsStoryName(scenario.m_name))
        {
            // Points at the configuration's own record, which is also what the caller receives, so
            // nothing here is to be freed.
            candidates.Add(&scenario);
        }
    }
    if (candidates.IsEmpty())
    {
        return nullptr;
    }
    const u32 index = GameSetupNewGamePickIndex(RandomLCG(), static_cast<u32>(candidates.Size()));
    return candidates[static_cast<i32>(index)];
}

NameString DravonGameSetup::GetBestLocationPackName() const
{
    // The two force flags bypass tier, stories mode and history, and need no profile. When both
    // are set, this one wins.
    if (m_forceNewContent)
    {
        // The low half of a draw is the new w's.
        return NameString((RandomMWC() & 1u) != 0 ? "MapPack_04" : "MapPack_05");
    }
    if (m_forceEditionContent)
    {
        return NameString("MapPack_06");
    }

    const DravonGamerProfile* profile = GetLoggedInDravonProfile();
    if (profile == nullptr)
    {
        return NameString();
    }
    const DravonGameHistoryProfileData& history = profile->GetGameHistory();
    const i32 tier = profile->GetComplicationTier();
    const bool storiesMode = IsDravonStoriesMode();

    Dynarray<const DravonLocationPackConfig*> kept;
    Dynarray<u32> counts;
    for (const DravonLocationPackConfig& pack : GetDravonScavengeLocationsConfig().m_locationPacks)
    {
        // The negative tier is ruled out before the cast: -1 as u32 is 4294967295 and would let
        // every pack through.
        if (tier < 0 || pack.m_complicationTier > static_cast<u32>(tier))
        {
            continue;
        }
        if (GameSetupNewGameIsStoryName(pack.m_name) && !storiesMode)
        {
            continue;
        }
        const u32 count = history.CountGamesWithLocationPack(pack.m_name);
        // Printed for each pack that passes the filters, not just for the one finally returned.
        GameConsole::PrintMessage(0, 0, "DravonGameSetup - GetBestLocationPackName, we have a winner! %s : %d",
                                  pack.m_name.c_str(), static_cast<i32>(count));
        // kept and counts grow together, so index i means the same pack in both; the loop that
        // fills leastPlayed relies on it.
        kept.Add(&pack);
        counts.Add(count);
    }
    if (kept.IsEmpty())
    {
        return NameString();
    }

    u32 least = counts[0];
    for (const u32 count : counts)
    {
        least = count < least ? count : least;
    }
    // Keeps the packs tied for the fewest games. Counts of 2, 0, 1, 0 give a least of 0 and leave
    // the second and fourth pack to draw between.
    Dynarray<const DravonLocationPackConfig*> leastPlayed;
    for (i32 i = 0; i < kept.Size(); ++i)
    {
        if (counts[i] == least)
        {
            leastPlayed.Add(kept[i]);
        }
    }
    // The least value was taken from counts itself, so at least one pack matches and the remainder
    // is never taken by zero.
    const u32 pick = RandomMWC() % static_cast<u32>(leastPlayed.Size());
    return leastPlayed[static_cast<i32>(pick)]->m_name;
}
