// The campaign's unlocked scavenge locations (single unlocks with their day,
// the shelter mark, locking, the group unlocks and the initial reset) and
// the shelter-change test over the additional shelters.
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScavengeLocationsConfig.h"
#include "game/story/DravonDiary.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace campaignunlockstest
{
NameString N(const char* text)
{
    return NameString(text);
}

class CampaignUnlocks : public ::testing::Test
{
protected:
    void SetUp() override { Forget(); }
    void TearDown() override { Forget(); }
    static void Forget()
    {
        GetDravonGlobalState().Clear();
        GetDravonDiary().Clear();
        GetDravonScavengeLocationsConfig().m_allUnlocked = false;
    }

    // The set-up's location pack: each location with its group.
    static void Pack(std::initializer_list<std::pair<const char*, u8>> locations)
    {
        DynarraySafe<DravonScavengeLocationEntry>& entries =
            GetDravonGlobalState().GetGameSetup().m_locationPackConfig.m_entries;
        for (const auto& location : locations)
        {
            DravonScavengeLocationEntry& entry = entries[entries.Grow(1, true)];
            entry.m_name = N(location.first);
            entry.m_group = location.second;
        }
    }

    // The unlocked locations in list order, "name@day" with "*" for the
    // shelter mark.
    static std::string Unlocked()
    {
        std::string text;
        for (const DravonUnlockLocationData& entry : GetDravonGlobalState().GetUnlockedLocations())
        {
            text += text.empty() ? "" : " ";
            text += std::string(entry.m_location.c_str()) + "@" + std::to_string(entry.m_unlockedOnDay);
            text += entry.m_isShelterToChange ? "*" : "";
        }
        return text;
    }

    DravonGlobalState& campaign = GetDravonGlobalState();
};

TEST_F(CampaignUnlocks, UnlocksKeepTheirFirstDayOnlyGainTheShelterMarkAndWrapBeforeTheFirstDay)
{
    struct Step
    {
        u32 today;
        const char* location;
        u8 daysAgo;
        bool shelter;
        const char* expected;
    };
    const Step steps[] = {
        {5, "Mill", 2, false, "Mill@3"},
        // Listed already: neither the day nor a missing mark changes.
        {9, "Mill", 0, false, "Mill@3"},
        {9, "Mill", 0, true, "Mill@3*"},
        // An existing mark is never cleared.
        {9, "Mill", 0, false, "Mill@3*"},
        {9, "Dock", 0, true, "Mill@3* Dock@9*"},
        // Days ago before day 0 wrap as u32.
        {0, "Yard", 1, false, "Mill@3* Dock@9* Yard@4294967295"},
        {1, "Bank", 255, false, "Mill@3* Dock@9* Yard@4294967295 Bank@4294967042"},
    };
    for (const Step& step : steps)
    {
        campaign.m_currentDay = step.today;
        campaign.UnlockLocation(N(step.location), step.daysAgo, step.shelter);
        EXPECT_EQ(Unlocked(), step.expected) << "day " << step.today << ", " << step.location;
    }

    // Locking takes one out and keeps the order of the rest; unknown names
    // change nothing.
    campaign.LockLocation(N("Dock"));
    campaign.LockLocation(N("Nowhere"));
    EXPECT_EQ(Unlocked(), "Mill@3* Yard@4294967295 Bank@4294967042");
}

TEST_F(CampaignUnlocks, TheUnlockQuestionReportsDayAndMarkAndAllUnlockedOpensEverythingWithDayZero)
{
    campaign.m_currentDay = 6;
    campaign.UnlockLocation(N("Mill"), 2, true);
    struct Case
    {
        const char* location;
        bool allUnlocked;
        bool unlocked;
        u32 day;
        bool mark;
    };
    // The out values start as 77 and false/true to show what is written.
    const Case cases[] = {
        {"Mill", false, true, 4, true},
        {"Dock", false, false, 0, false},
        // All open: day 0 and the mark left as the caller had it.
        {"Mill", true, true, 0, false},
        {"Dock", true, true, 0, false},
    };
    for (const Case& c : cases)
    {
        GetDravonScavengeLocationsConfig().m_allUnlocked = c.allUnlocked;
        u32 day = 77;
        bool mark = false;
        EXPECT_EQ(campaign.IsLocationUnlocked(N(c.location), &day, &mark), c.unlocked) << c.location;
        EXPECT_EQ(day, c.day) << c.location;
        EXPECT_EQ(mark, c.mark) << c.location;
    }
    // The out values may be left out.
    GetDravonScavengeLocationsConfig().m_allUnlocked = false;
    EXPECT_TRUE(campaign.IsLocationUnlocked(N("Mill")));
}

TEST_F(CampaignUnlocks, GroupUnlocksAddTheMissingLocationsOfTheGroupAndRaiseTheMarkOnlyUpwards)
{
    Pack({{"Mill", 0}, {"Dock", 1}, {"Yard", 0}, {"Bank", 1}, {"Farm", 2}});
    campaign.m_currentDay = 4;
    campaign.ResetUnlockedLocations(true);
    EXPECT_EQ(Unlocked(), "Mill@4 Yard@4");

    campaign.m_currentDay = 7;
    campaign.UnlockLocation(N("Bank"), 3, true);
    campaign.UnlockLocationGroup(1);
    // Already listed: Bank keeps its day and mark.
    EXPECT_EQ(Unlocked(), "Mill@4 Yard@4 Bank@4* Dock@7");
    EXPECT_EQ(campaign.m_lastUnlockedLocationGroup, 1);

    campaign.UnlockLocationGroup(2);
    EXPECT_EQ(campaign.m_lastUnlockedLocationGroup, 2);
    // A lower group still opens its missing locations but leaves the mark.
    campaign.LockLocation(N("Mill"));
    campaign.m_currentDay = 8;
    campaign.UnlockLocationGroup(0);
    EXPECT_EQ(Unlocked(), "Yard@4 Bank@4* Dock@7 Farm@7 Mill@8");
    EXPECT_EQ(campaign.m_lastUnlockedLocationGroup, 2);
    // Compared unsigned: a negative mark stays above every group.
    campaign.m_lastUnlockedLocationGroup = -1;
    campaign.UnlockLocationGroup(25);
    EXPECT_EQ(campaign.m_lastUnlockedLocationGroup, -1);

    // A reset without the initial unlocks leaves the list empty.
    campaign.ResetUnlockedLocations(false);
    EXPECT_EQ(Unlocked(), "");
}

TEST_F(CampaignUnlocks, TheShelterChangeActsOnOneShelterPerCallByItsKind)
{
    auto add = [&](const char* scene, const char* event, bool onMap, i32 slots)
    {
        DravonAdditionalSheltersDef& shelter = campaign.m_additionalShelters[campaign.m_additionalShelters.Grow(1, true)];
        shelter.m_homeSceneName = N(scene);
        shelter.m_reqEvent.m_eventGroupId = N("Story");
        shelter.m_reqEvent.m_eventId = N(event);
        shelter.m_choiceOnScavengeMap = onMap;
        shelter.m_invSlotCount = slots;
    };
    campaign.m_townName = N("Cellar");
    campaign.m_currentDay = 3;
    add("Cellar", "Again", false, 10);  // the shelter the campaign is in
    add("Tower", "Tower", true, 24);    // offered on the map
    add("Bunker", "Bunker", false, 12); // moved into at once
    add("Later", "Later", false, 5);    // its event never happens

    LogCapture log;
    // No event has happened: nothing is acted on.
    campaign.CheckShelterChangeConditions();
    EXPECT_EQ(log.Count("[CheckShelterChangeConditions]"), 0);

    for (const char* event : {"Again", "Tower", "Bunker"})
        GetDravonDiary().LogQuestEvent(N("Story"), N(event), true, 0);

    // The shelter the campaign is in: refused with the error, used up.
    campaign.CheckShelterChangeConditions();
    EXPECT_EQ(log.Count("[CheckShelterChangeConditions] Shelter change to Cellar"), 1);
    EXPECT_EQ(log.Count("[CheckShelterChangeConditions] Gameplay logic error: we already are in Cellar"), 1);
    EXPECT_TRUE(campaign.m_additionalShelters[0].m_wasUsed);
    EXPECT_FALSE(campaign.m_additionalShelters[1].m_wasUsed);
    EXPECT_EQ(campaign.GetTownName(), N("Cellar"));
    EXPECT_EQ(Unlocked(), "");

    // Offered on the scavenge map with its inventory capacity; no move yet.
    campaign.CheckShelterChangeConditions();
    EXPECT_EQ(log.Count("Shelter change to Tower"), 1);
    EXPECT_EQ(Unlocked(), "Tower@3*");
    EXPECT_EQ(campaign.m_shelterChangeInvCapacity, 24);
    EXPECT_EQ(campaign.GetTownName(), N("Cellar"));
    EXPECT_FALSE(campaign.IsJustShelterChanged());

    // Moved into at once.
    campaign.CheckShelterChangeConditions();
    EXPECT_EQ(log.Count("Shelter change to Bunker"), 1);
    EXPECT_EQ(campaign.GetTownName(), N("Bunker"));
    EXPECT_TRUE(campaign.IsJustShelterChanged());
    EXPECT_EQ(campaign.m_shelterChangeInvCapacity, 24);

    // Each fires once; the one whose event never happened stays unused.
    campaign.CheckShelterChangeConditions();
    EXPECT_EQ(log.Count("Shelter change to"), 3);
    EXPECT_FALSE(campaign.m_additionalShelters[3].m_wasUsed);
    EXPECT_EQ(log.Count("Gameplay logic error"), 1);
}
} // namespace campaignunlockstest
