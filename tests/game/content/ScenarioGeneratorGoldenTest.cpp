// One seed's whole plan of the fixture's scenario, written out line by line
// (temperature points, major events, attacks, price changes, vanishing,
// blocking, locations, characters and shelter), must match
// ScenarioGeneratorPlan.txt beside this file: any change to a draw, its
// order or a rule shows here.
//
// To rewrite the expected plan after a deliberate change of the rules, run
//   VX_UPDATE_GOLDENS=1 build/tests/game/test_game --gtest_filter='ScenarioGeneratorGolden.*'
// and read every changed line against the rules before committing it.
#include "ScenarioGeneratorFixture.h"
#include "support/SourcePaths.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace scenariogeneratortest
{
namespace
{
// Generates one custom war from a fixed seed, turns the result into text and compares it line by
// line with a stored plan. DescribePlan reads the finished set-up and the generator's winter
// fields, while Format and Names build the pieces of each line. The test then either writes the
// text to the expected file, when the environment asks for it, or reads that file and stops at the
// first difference. Seeding must come before the generation, since the text depends on the draws.
constexpr const char* kExpectedPlan = "tests/game/content/ScenarioGeneratorPlan.txt";

// The values arrive as doubles, so the format may hold only floating-point conversions such as
// %.0f; a %d would read the wrong argument type. Text past 159 characters is cut, which is why
// callers append names outside this function.
std::string Format(const char* format, double a, double b = 0.0, double c = 0.0)
{
    char text[160];
    std::snprintf(text, sizeof(text), format, a, b, c);
    return text;
}

// A semicolon follows the last name too: two names give "Can;Bread;", and an empty list gives an
// empty string.
std::string Names(const DynarraySafe<NameString>& names)
{
    std::string joined;
    for (const NameString& name : names)
        joined += std::string(name.c_str()) + ";";
    return joined;
}

std::vector<std::string> DescribePlan(const ScenarioGenerator& generator, const DravonGameSetup& setup)
{
    std::vector<std::string> lines;
    const DravonTimeline& timeline = setup.m_timeline;
    lines.push_back(Format("war %.0f days, winter from day %.0f for %.0f days", timeline.m_warDurationInDays,
                           generator.m_winterStartDay, generator.m_winterLength));
    for (const DravonTemperatureSettings& point : timeline.m_temperatureSet)
        lines.push_back(Format("temperature day %.0f: %.0f", point.m_day, point.m_temperature));
    for (const DravonMajorEvent& event : timeline.m_majorEvents)
        lines.push_back(Format("event day %.0f: ", event.m_day) +
                        kDravonMajorEventIdNames[event.m_majorEventId]);
    // One line shows the first power rule alone, so an attack must carry at least one.
    for (const ShelterAttackRule& rule : setup.m_shelterAttackRuleSet.m_rules)
        lines.push_back(
            Format("attack day %.0f power %.0f", rule.m_validFromDay, rule.m_powerRules[0].m_attackPower));
    for (const DravonItemPriceChangeRule& rule : timeline.m_itemPriceChangeRules)
        lines.push_back(Format("price %.0f-%.0f x%.4f ", rule.m_from, rule.m_to, rule.m_priceMult) +
                        Names(rule.m_itemNames));
    for (const DravonVanishItemRule& rule : timeline.m_vanishItemRules)
        lines.push_back(Format("vanishing %.0f-%.0f %.4f ", rule.m_from, rule.m_to, rule.m_valuePercentage) +
                        Names(rule.m_itemTags));
    for (const DravonBlockingLocationsRule& rule : timeline.m_blockingLocationsRules)
        lines.push_back(Format("blocking %.0f-%.0f", rule.m_from, rule.m_to));
    for (const DravonScavengeLocationEntry& entry : setup.m_locationPackConfig.m_entries)
        lines.push_back(std::string("location ") + entry.m_name.c_str() +
                        Format(" group %.0f blocked %.0f closed in winter %.0f", entry.m_group,
                               entry.m_blockingAvaliable ? 1 : 0, entry.m_disabledInWinter ? 1 : 0));
    lines.push_back("dwellers " + Names(setup.m_initialDwellerSet.m_dwellerTemplates));
    lines.push_back(std::string("shelter ") + setup.m_initialShelterSetup.m_name.c_str());
    return lines;
}

using ScenarioGeneratorGolden = ScenarioGeneratorTest;

TEST_F(ScenarioGeneratorGolden, OneSeedsPlanMatchesTheExpectedPlan)
{
    Seed(7);
    ASSERT_TRUE(GenerateCustomScenario(m_generator, m_scenario, m_setup));
    const std::vector<std::string> lines = DescribePlan(m_generator, m_setup);
    std::string whole;
    for (const std::string& line : lines)
        whole += line + "\n";

    const std::string path = testsupport::SourcePath(kExpectedPlan);
    const char* update = std::getenv("VX_UPDATE_GOLDENS");
    if (update != nullptr && std::string(update) == "1")
    {
        // Binary mode keeps the line ends as written, so the file reads back equal to these lines.
        // The temporary stream is closed at the end of this statement, before the skip.
        std::ofstream(path, std::ios::binary) << whole;
        GTEST_SKIP() << "wrote " << path;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.good()) << "no expected plan at " << path << " (VX_UPDATE_GOLDENS=1 writes it)";
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);)
        expected.push_back(line);
    // Runs to the longer of the two lists, so a missing or extra tail fails as well: with 50
    // expected lines and 49 generated, i = 49 compares "(end of plan)" with the last expected
    // line.
    for (size_t i = 0; i < expected.size() || i < lines.size(); ++i)
    {
        const std::string want = i < expected.size() ? expected[i] : "(end of plan)";
        const std::string got = i < lines.size() ? lines[i] : "(end of plan)";
        // Stops at the first difference, because one moved draw can change the lines after it.
        ASSERT_EQ(got, want) << "first difference at line " << i + 1 << " of " << kExpectedPlan
                             << "\nwhole plan:\n"
                             << whole;
    }
}
} // namespace
} // namespace scenariogeneratortest
