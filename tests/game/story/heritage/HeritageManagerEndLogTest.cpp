/*
 * Checks the lists and totals that the manager derives from its items: the three end log lists,
 * the management list and the count of reinforced pillars. Items are put straight into the wanted
 * states, then the manager fills lists handed in by the caller. An end log line pairs a
 * configuration entry with a state, and Names turns it into text such as "Clock=3" for comparison.
 */
#include "HeritageManagerFixture.h"

#include <string>
#include <vector>

namespace heritagetest
{
namespace
{
// Reads the entry of each line without a null check, so it depends on the manager leaving out
// items that have no entry.
std::vector<std::string> Names(const DynarraySafe<DravonHeritageEndLogLine>& lines)
{
    std::vector<std::string> names;
    for (const DravonHeritageEndLogLine& line : lines)
        names.push_back(std::string(line.entry->m_idName.c_str()) + "=" + std::to_string(line.state));
    return names;
}
} // namespace

TEST_F(HeritageManagerTest, TheEndLogSplitsTheItemsByHistoryAndFate)
{
    // "Clock" has a history while secured; "Icon" only once "Ceremony"
    // happened, secured or not.
    DravonHeritageEndlogRuleEntry& clockRule = Entry(0).m_endLogRules[Entry(0).m_endLogRules.Grow(1, true)];
    clockRule.m_mustBeSecured = true;
    DravonHeritageEndlogRuleEntry& iconRule = Entry(1).m_endLogRules[Entry(1).m_endLogRules.Grow(1, true)];
    iconRule.m_mustBeSecured = false;
    iconRule.m_requiredEvents.Add(Event("Heir", "Ceremony"));
    // Done after both rules are filled in; the cases below change states, events and one flag of
    // "Atlas", but not the rules.
    GetDravonHeritageConfig().TieEndLogRules();

    struct Case
    {
        u32 clock, icon, atlas;
        bool ceremony;
        bool atlasKeptOff;
        std::vector<std::string> history, destroyed, lost;
    };
    // In row 1 "Clock" is secure (3) and meets its rule, while "Icon" lacks "Ceremony" and falls
    // to the destroyed list. In row 3 "Ceremony" has happened, so "Icon" moves to the history;
    // "Clock" in default (0) and "Atlas", secure but without a rule, appear nowhere. In row 4
    // "Atlas" has state 9, which put "Clock" on the lost list in row 2, but its flag keeps it off.
    const std::vector<Case> cases = {
        {3, 10, 8, false, false, {"Clock=3"}, {"Icon=10"}, {"Atlas=8"}},
        {9, 10, 10, false, false, {}, {"Icon=10", "Atlas=10"}, {"Clock=9"}},
        {0, 6, 3, true, false, {"Icon=6"}, {}, {}},
        {3, 7, 9, false, true, {"Clock=3"}, {}, {"Icon=7"}},
        {11, 12, 0, false, false, {}, {}, {"Clock=11", "Icon=12"}},
    };
    for (const Case& c : cases)
    {
        // Manager and diary are shared by all rows. Without the clearing, "Ceremony" from row 3
        // would still count in row 4 and turn the lost "Icon" into history.
        Manager().Clear();
        GetDravonDiary().Clear();
        Manager().PutItemForTesting(N("Clock"), c.clock);
        Manager().PutItemForTesting(N("Icon"), c.icon);
        Manager().PutItemForTesting(N("Atlas"), c.atlas);
        // An item without an entry is left out of every list.
        Manager().PutItemForTesting(N("Lamp"), kHeritageStateDestroyed);
        // Written in every round, true or false, because the configuration is not reset between
        // rows.
        Entry(2).m_endLogNotUseInDestroyedScreen = c.atlasKeptOff;
        if (c.ceremony)
            HappenEvent("Heir", "Ceremony");
        DynarraySafe<DravonHeritageEndLogLine> history, destroyed, lost;
        Manager().GetEndLogHistoryHeritages(history);
        Manager().GetEndLogDestroyedHeritages(destroyed);
        Manager().GetEndLogLostHeritages(lost);
        EXPECT_EQ(Names(history), c.history) << c.clock << "/" << c.icon << "/" << c.atlas;
        EXPECT_EQ(Names(destroyed), c.destroyed) << c.clock << "/" << c.icon << "/" << c.atlas;
        EXPECT_EQ(Names(lost), c.lost) << c.clock << "/" << c.icon << "/" << c.atlas;
    }
}

TEST_F(HeritageManagerTest, ReinforcedPillarsCountTowardsTheirAchievement)
{
    constexpr const char* kReport = "STORIES_EVERYTHING_REINFORCED not found";
    // The achievement is not known to the test services, so this report is the sign that an unlock
    // was tried: absent after pillar 1 of 2, present once after pillar 2.
    Timeline().m_reinforcedPillarsCountForAchievement = 2;
    LogCapture log;
    Manager().OnPillarReinforced();
    EXPECT_TRUE(
        log.Contains("Cannot unlock achievement STORIES_EVERYTHING_REINFORCED - only 1 out of 2 pillars "
                     "reinforced"));
    EXPECT_EQ(log.Count(kReport), 0);
    Manager().OnPillarReinforced();
    EXPECT_EQ(log.Count(kReport), 1);

    // Without a timeline only the count moves.
    SetTimeline("Elsewhere");
    log.Clear();
    // The threshold belongs to the timeline but the total to the manager, so the total goes from 2
    // to 3 while no achievement line is logged.
    Manager().OnPillarReinforced();
    EXPECT_EQ(Manager().GetTotalReinforcedPillarsCount(), 3u);
    EXPECT_EQ(log.Count("STORIES_EVERYTHING_REINFORCED"), 0);
}

TEST_F(HeritageManagerTest, TheManagementListHoldsTheSecureBurntAndStolenItems)
{
    Manager().PutItemForTesting(N("Clock"), kHeritageStateStolen);
    Manager().PutItemForTesting(N("Icon"), kHeritageStateBurningPrep);
    Manager().PutItemForTesting(N("Atlas"), kHeritageStateSecure);
    Manager().PutItemForTesting(N("Lamp"), kHeritageStateBurnt);
    DynarraySafe<NameString> names;
    Manager().GetManagementListHeritages(names);
    // "Icon" is left out because preparing to burn is not yet burnt. "Lamp" is listed although it
    // has no configuration entry, unlike in the end log lists; the order is that of the items.
    ASSERT_EQ(names.Size(), 3);
    EXPECT_EQ(names[0], N("Clock"));
    EXPECT_EQ(names[1], N("Atlas"));
    EXPECT_EQ(names[2], N("Lamp"));
}
} // namespace heritagetest
