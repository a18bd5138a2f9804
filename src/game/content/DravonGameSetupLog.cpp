// The "INITIAL SETUP" block a set-up writes once it is complete.
#include "game/content/DravonGameSetup.h"

#include "core/log/GameConsole.h"
#include "game/content/DravonScenarioDef.h"
#include "game/flow/profile/DravonGamerProfile.h"

namespace
{
constexpr u8 kGameSetupLogChannel = 4;
constexpr const char* kGameSetupLogRule = "=== === === === === === === === === === === === === === ===";
} // namespace

// Needs BuildFromNames to have run, because it prints the names asked for next to values from the
// copies they led to. It changes nothing in the set-up.
void DravonGameSetup::LogInitialSetup() const
{
    const DravonGamerProfile* profile = GetLoggedInDravonProfile();
    // Here -1 means that nobody is logged in, and on the next line that no scenario definition was
    // found. PickRandomScenarioName takes tier 0 in the first case, so a block showing -1 can
    // still belong to a run drawn at tier 0.
    const i32 playerTier = profile != nullptr ? profile->GetComplicationTier() : -1;
    const i32 scenarioTier = m_scenarioDefinition != nullptr ? m_scenarioDefinition->m_complicationTier : -1;

    GameConsole::PrintWarningMessage(kGameSetupLogChannel, "%s", kGameSetupLogRule);
    GameConsole::PrintWarningMessage(kGameSetupLogChannel, "INITIAL SETUP:");
    GameConsole::PrintWarningMessage(kGameSetupLogChannel, "\tINITIAL SETUP Player Complication Tier:\t[%d]",
                                     playerTier);
    // The name comes from m_info but the tier from the copied pack, so a name that found no pack
    // is still printed, beside whatever tier the unfilled copy holds.
    GameConsole::PrintWarningMessage(kGameSetupLogChannel, "\tINITIAL SETUP LocationPack:\t[%s][%d]",
                                     m_info.m_locationPackName.c_str(),
                                     static_cast<i32>(m_locationPackConfig.m_complicationTier));
    GameConsole::PrintWarningMessage(kGameSetupLogChannel, "\tINITIAL SETUP Scenario:\t\t[%s][%d]",
                                     m_info.m_scenarioName.c_str(), scenarioTier);
    GameConsole::PrintWarningMessage(kGameSetupLogChannel, "\tINITIAL SETUP Timeline:\t\t[%s]",
                                     m_info.m_timelineName.c_str());
    // The scene name is likewise read from the copy, while the shelter set-up's name is the one
    // requested.
    GameConsole::PrintWarningMessage(kGameSetupLogChannel, "\tINITIAL SETUP ShelterSetup:\t[%s] SceneSetup: [%s]",
                                     m_info.m_initialShelterSetupName.c_str(),
                                     m_initialShelterSetup.m_sceneSetupName.c_str());
    GameConsole::PrintWarningMessage(kGameSetupLogChannel, "\tINITIAL SETUP DwellerSet:\t[%s]",
                                     m_info.m_initialDwellerSetName.c_str());
    GameConsole::PrintWarningMessage(kGameSetupLogChannel, "%s", kGameSetupLogRule);
}
