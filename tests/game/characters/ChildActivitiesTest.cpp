// The child's days besides its protector: teaching, crafts, nights alone
// and days without play, its arrival, and its good-morale days, each with
// the diary entries and achievements they raise.
#include "ChildFixture.h"
#include "game/config/DravonItemElementCraftingRecipe.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/crafting/DravonCraftingRecords.h"

namespace
{
using namespace childtest;

class ChildActivities : public ChildShelter
{
protected:
    static DravonItemElementConfig& Define(const char* name, bool teachable = false,
                                           bool childrensRecipe = false)
    {
        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        DravonItemElementConfig& item = entries[entries.Grow(1, true)];
        item.m_name = NameString(name);
        item.m_childCanBeTaught = teachable;
        if (childrensRecipe)
            item.m_craftingRecipes[item.m_craftingRecipes.Grow(1, true)].m_onlyForChildren = true;
        return item;
    }
    void Teach(const char* item)
    {
        NameString name(item);
        m_kid->SendGameEvent(DRAVON_EVENT_TEACHCRAFTING, &name, true);
    }
    bool Taught(const char* item)
    {
        DravonTaughtToCraftQuery query;
        query.ItemName = NameString(item);
        m_kid->SendGameEvent(DRAVON_EVENT_ISTAUGHTTOCRAFTCRAFTING, &query, true);
        return query.Taught;
    }
    void Craft(const DravonItemElementConfig& item)
    {
        m_kid->SendGameEvent(DRAVON_EVENT_CRAFTINGCOMPLETE, const_cast<DravonItemElementConfig*>(&item),
                             true);
    }
    void NewScene() { m_kid->SendGameEvent(DRAVON_EVENT_NEWSCENEPLAY, nullptr, true); }
    void SetMorale(i32 level) { m_kid->SetParameterValue(NameString("Morale"), 0.0f, level); }
};
} // namespace

// Teaching adds an item once (the two cooked meals together) and checks the
// school after each new item only; the query answers what was taught.
TEST_F(ChildActivities, TeachingAddsEachItemOnceAndTheSchoolEndsWithTheLastTeachableItem)
{
    Define("CookedFood", true);
    Define("CookedFood2", true);
    Define("Shiv", true);
    Define("Bed");
    DravonChildComponent& child = AddChild();
    Teach("CookedFood");
    Teach("CookedFood");
    ASSERT_EQ(child.m_itemsCanCraft.Size(), 2) << "taught twice, added once, with its pair";
    EXPECT_TRUE(Taught("CookedFood2"));
    EXPECT_FALSE(Taught("Shiv"));
    EXPECT_EQ(Unlocks("THE_SCHOOL_OF_LIFE"), 0);
    Teach("Shiv");
    EXPECT_EQ(Unlocks("THE_SCHOOL_OF_LIFE"), 1) << "the untaught Bed is no school subject";
    Teach("CookedFood2");
    EXPECT_EQ(child.m_itemsCanCraft.Size(), 3);
}

// An item configuration without any teachable item has no school to
// finish: teaching never earns the achievement.
TEST_F(ChildActivities, WithoutTeachableItemsTeachingEarnsNoSchool)
{
    Define("Bed");
    AddChild();
    Teach("Bed");
    EXPECT_TRUE(Taught("Bed"));
    EXPECT_EQ(Unlocks("THE_SCHOOL_OF_LIFE"), 0);
}

// Crafts count for the day's hard work (3 here) and for good: the tenth
// craft earns "EVERYBODY_GOT_TO_LEARN" unless it is snow; a children's
// recipe earns "OUR_OWN_PLAYGROUND", snow never does.
TEST_F(ChildActivities, CraftAchievementsComeAtTheirCountsAndNeverForSnow)
{
    for (const bool snowIsTenth : {false, true})
    {
        SCOPED_TRACE(snowIsTenth ? "snow tenth" : "shiv tenth");
        Restart();
        Define("Shiv");
        Define("Snow", false, true);
        Define("Swing", false, true);
        const DravonItemElementConfig& shiv = *GetDravonItemConfig().FindEntry(NameString("Shiv"));
        const DravonItemElementConfig& snow = *GetDravonItemConfig().FindEntry(NameString("Snow"));
        const int learned = snowIsTenth ? 0 : 1;
        DravonChildComponent& child = AddChild();
        for (int i = 0; i < 9; ++i)
            Craft(shiv);
        EXPECT_EQ(Unlocks("EVERYBODY_GOT_TO_LEARN"), 0);
        Craft(snowIsTenth ? snow : shiv);
        EXPECT_EQ(Unlocks("EVERYBODY_GOT_TO_LEARN"), learned);
        Craft(shiv);
        EXPECT_EQ(Unlocks("EVERYBODY_GOT_TO_LEARN"), learned) << "the eleventh is too late";
        EXPECT_EQ(child.m_totalCraftedItems, 11);
        EXPECT_EQ(Entries("DravonDiaryEntryChildWorkHard"), 3) << "11 crafts in one day at 3 each";
        Craft(snow);
        EXPECT_EQ(Unlocks("OUR_OWN_PLAYGROUND"), 0) << "the snow's children's recipe does not count";
        Craft(*GetDravonItemConfig().FindEntry(NameString("Swing")));
        EXPECT_EQ(Unlocks("OUR_OWN_PLAYGROUND"), 1);
    }
}

// A new scene restarts the day's craft count.
TEST_F(ChildActivities, ANewSceneRestartsTheDaysCrafts)
{
    const DravonItemElementConfig& shiv = Define("Shiv");
    AddChild();
    Craft(shiv);
    Craft(shiv);
    NewScene();
    Craft(shiv);
    Craft(shiv);
    EXPECT_EQ(Entries("DravonDiaryEntryChildWorkHard"), 0);
    Craft(shiv);
    EXPECT_EQ(Entries("DravonDiaryEntryChildWorkHard"), 1);
}

// Nights alone count while no adult lives (3 to the entry) and restart with
// one; days without play count from day 2 on (2 to the entry) and restart
// with an interaction.
TEST_F(ChildActivities, NightsAloneAndDaysWithoutPlayReachTheirEntriesAndRestart)
{
    DravonChildComponent& child = AddChild();
    struct Night
    {
        u32 day;
        bool adult;
        bool played;
        i32 nightsAlone;
        i32 daysWithoutPlay;
        int leftAloneEntries;
        int lonelyEntries;
    };
    const Night nights[] = {
        {1, false, false, 1, 0, 0, 0}, {2, false, false, 2, 1, 0, 0}, {3, false, false, 0, 0, 1, 1},
        {4, true, false, 0, 1, 1, 1},  {5, false, true, 1, 0, 1, 1},  {6, false, false, 2, 1, 1, 1},
        {7, false, false, 0, 0, 2, 2},
    };
    DravonItemEntity* adult = nullptr;
    for (const Night& night : nights)
    {
        SCOPED_TRACE("day " + std::to_string(night.day));
        SetDay(night.day);
        if (night.adult && adult == nullptr)
            adult = &AddCharacter("Marta", "Dwellers/Adult");
        if (!night.adult && adult != nullptr)
        {
            m_scene->RemoveEntityNow(adult);
            adult = nullptr;
        }
        if (night.played)
            m_kid->SendGameEvent(DRAVON_EVENT_NOTIFYINTERACTION, nullptr, true);
        NewScene();
        EXPECT_EQ(child.m_nightsAloneInShelter, night.nightsAlone);
        EXPECT_EQ(child.m_daysWithoutPlay, night.daysWithoutPlay);
        EXPECT_FALSE(child.m_playedPreviousDay);
        EXPECT_EQ(Entries("DravonDiaryEntryChildLeftAlone"), night.leftAloneEntries);
        EXPECT_EQ(Entries("DravonDiaryEntryChildLonely"), night.lonelyEntries);
    }
}

// A child arriving on the first day gets its new-home entry; a guest none.
TEST_F(ChildActivities, AGuestChildLogsNoNewHome)
{
    AddChild("", 0.0f, "Guest");
    m_kid->SendGameEvent(DRAVON_EVENT_FIRSTDAYSPAWN, nullptr, true);
    EXPECT_EQ(Entries("DravonDiaryEntryChildNewHome"), 0);
    m_kid->RemoveTag(NameString("Guest"));
    m_kid->SendGameEvent(DRAVON_EVENT_FIRSTDAYSPAWN, nullptr, true);
    EXPECT_EQ(Entries("DravonDiaryEntryChildNewHome"), 1);
}

// "BETTER_DAYS" needs three ends of day or night in a row with morale below
// 2 and no update seeing it above 1 in between; it comes once.
TEST_F(ChildActivities, GoodMoraleDaysCountToBetterDaysAndRestartOnBadMorale)
{
    DravonChildComponent& child = AddChild();
    struct Step
    {
        i32 updateLevel;
        i32 endLevel;
        i32 goodDays;
        int unlocks;
    };
    const Step steps[] = {
        {0, 1, 1, 0},
        {1, 0, 2, 0},
        // A bad moment during the day costs the run, even if the evening is good.
        {2, 1, 0, 0},
        {0, 0, 1, 0},
        {0, 2, 0, 0},
        {0, 0, 1, 0},
        {1, 1, 2, 0},
        {0, 0, 3, 1},
        {0, 0, 4, 1},
    };
    int index = 0;
    for (const Step& step : steps)
    {
        SCOPED_TRACE("end " + std::to_string(++index));
        SetMorale(step.updateLevel);
        m_kid->SendGameEvent(DRAVON_EVENT_UPDATE, nullptr, true);
        SetMorale(step.endLevel);
        m_kid->SendGameEvent(DRAVON_EVENT_ONENDDAYORNIGHT, nullptr, true);
        EXPECT_EQ(child.m_goodMoraleDays, step.goodDays);
        EXPECT_TRUE(child.m_goodMorale);
        EXPECT_EQ(Unlocks("BETTER_DAYS"), step.unlocks);
    }
}
