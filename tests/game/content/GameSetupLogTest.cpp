/*
 * Pins down the exact text of the block a new game logs, by capturing the log around SetUpNewGame
 * and keeping the warnings of one channel. The first half compares a fully configured run with the
 * complete block; the second checks the values shown for an unknown scenario. The capture must be
 * in place before the set-up runs.
 */
#include "GameSetupTestSupport.h"

#include "support/LogCapture.h"

#include <string>
#include <vector>

namespace gamesetuptest
{
namespace
{
// The lines the set-up logs as warnings on channel 4.
std::vector<std::string> GameSetupLogLines(const LogCapture& log)
{
    std::vector<std::string> lines;
    for (const LogCapture::Line& line : log.Lines())
    {
        if (line.severity == 3 && line.channel == 4)
        {
            lines.push_back(line.text);
        }
    }
    return lines;
}

TEST_F(GameSetupTest, TheInitialSetupBlockNamesTheRunLineByLine)
{
    AddScenario("Frostline", 2, {"TlOnly"}, "PackNorth");
    AddTimeline("TlOnly");
    AddPack("PackNorth", 1);
    DynarraySafe<DravonInitialShelterSetup>& shelters = GetDravonScenariosConfig().m_shelterSetups;
    DravonInitialShelterSetup& shelter = shelters[shelters.Grow(1, true)];
    shelter.m_name = N("CellarSetup");
    shelter.m_sceneSetupName = N("CellarScene");

    LogCapture log;
    DravonGameSetup setup;
    setup.SetUpNewGame(N("Frostline"));

    const std::string rule = "=== === === === === === === === === === === === === === ===";
    // The pack has tier 1 and the scenario tier 2, so a mix-up of the two would show. No player's
    // profile is logged in by this test, and the player's tier reads -1.
    const std::vector<std::string> expected = {
        rule,
        "INITIAL SETUP:",
        "\tINITIAL SETUP Player Complication Tier:\t[-1]",
        "\tINITIAL SETUP LocationPack:\t[PackNorth][1]",
        "\tINITIAL SETUP Scenario:\t\t[Frostline][2]",
        "\tINITIAL SETUP Timeline:\t\t[TlOnly]",
        "\tINITIAL SETUP ShelterSetup:\t[CellarSetup] SceneSetup: [CellarScene]",
        "\tINITIAL SETUP DwellerSet:\t[TrioSet]",
        rule,
    };
    EXPECT_EQ(GameSetupLogLines(log), expected);

    // Without a scenario the scenario's tier is -1.
    log.Clear();
    DravonGameSetup other;
    other.SetUpNewGame(N("Elsewhere"));
    const std::vector<std::string> lines = GameSetupLogLines(log);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[4], "\tINITIAL SETUP Scenario:\t\t[Elsewhere][-1]");
    EXPECT_EQ(lines[3], "\tINITIAL SETUP LocationPack:\t[][0]");
}
} // namespace
} // namespace gamesetuptest
