// A crafter's orders: the panel, the ingredients an order blocks under the
// craftsman's rules, item-by-item and whole-order delivery, cancelling part
// way, teaching and the time rules.
#include "CraftingBenchFixture.h"

#include "game/flow/GameSystemCallLog.h"
#include "support/LogCapture.h"

#include <cmath>

using namespace craftingtest;

namespace
{
// The pieces of an ingredient of `count` an order of `order` items blocks,
// by the rules: need = ceil(cost x count); results = ceil(R x result
// multiplier) when that is not 1; ceil(need x order / results - 0.0005).
i32 ExpectedBlocked(float count, u32 order, i32 resultCount, float cost, float result)
{
    // For 3 wood, three items and two pieces per set, need is 3 and 3 x 3 / 2 = 4.5 gives 5. The
    // cost is rounded up per set, before the order multiplies it: a count of 1.5 becomes 2, so
    // three items block 6 and not 5.
    const double need = std::ceil(static_cast<double>(cost) * count);
    double results = resultCount;
    if (result != 1.0f)
        results = std::ceil(results * result);
    // The small allowance keeps a quotient that is whole but for a rounding error from costing one
    // more piece, while real fractions such as 4.5 still go up.
    return static_cast<i32>(std::ceil(need * order / results - 0.0005));
}
} // namespace

// Progress 1 is the end of the day and refuses the worker, while 0.9 still lets the panel open.
// Closing the panel without an order must bring the bench back to idle.
TEST_F(CraftingBench, TheWorkerSentToAnIdleBenchOpensThePanelUnlessTheDayIsOver)
{
    MakeBench();
    GetDravonCurrentDateTime().m_progress = 1.0f;
    Open();
    EXPECT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateIdle) << "the day is over";

    GetDravonCurrentDateTime().m_progress = 0.9f;
    // Cleared just before the second try, so the single logged call can only come from the panel
    // opening now.
    ClearGameSystemCalls();
    Open();
    EXPECT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateChoosingRecipe);
    ASSERT_EQ(GetGameSystemCalls().Size(), 1);
    EXPECT_STREQ(GetGameSystemCalls()[0], "DravonGameDelegate::OpenUIPanel");
    EXPECT_EQ(m_crafter->GetProgress(), 0.0f);

    // The panel closed without a choice.
    m_bench->SendGameEvent(DRAVON_EVENT_CANCELCRAFTING, &Global(), true);
    EXPECT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateIdle);
}

// Of the 13 items defined, wood and nails have no recipe, Toolbox is moved to another device and
// BenchUpgrade is an upgrade. The other nine must appear in the order of the configuration.
TEST_F(CraftingBench, TheRecipeListHoldsTheBenchsRecipesButNoUpgradesAndSetsTheCrafterUp)
{
    RecipeOf("Toolbox").m_crafterDevice = N("Stove");
    m_config.m_triggerable = true;
    MakeBench();
    ClearCalls();
    // MakeBench clears the script's calls after adding its crafter, so a second crafter from the
    // same config is added here to catch the setup call.
    DravonCraftingComponent& again = *static_cast<DravonCraftingComponent*>(m_config.CreateComponent(0));
    m_bench->AddComponent(&again);
    EXPECT_EQ(Calls(), "setup true");

    std::vector<std::string> names;
    for (const DravonItemElementCraftingRecipe* recipe : again.GetAvailableRecipes())
        names.push_back(recipe->m_name.c_str());
    EXPECT_EQ(names, (std::vector<std::string>{"Plank", "Stew", "Hooch", "Radio", "BroadcastingRadio", "Spikes",
                                               "Generator", "CookedFood", "Shed"}));
}

// Once the climax has an outcome only the broadcasting radio comes back; the plain radio stays
// hidden even then. Plank shows that the other recipes are not affected.
TEST_F(CraftingBench, TheSecondEpisodeHidesTheRadioAndTheBroadcastingRadioUntilTheClimaxHasAnOutcome)
{
    // Set before MakeBench, as the first checks read the list the bench has from its creation.
    GetDravonGlobalState().GetGameSetup().SetTimelineName(N("ZK_Story2"));
    auto has = [](const DravonCraftingComponent& crafter, const char* name) {
        for (const DravonItemElementCraftingRecipe* recipe : crafter.GetAvailableRecipes())
            if (recipe->m_name.Equals(name))
                return true;
        return false;
    };
    MakeBench();
    EXPECT_FALSE(has(*m_crafter, "Radio"));
    EXPECT_FALSE(has(*m_crafter, "BroadcastingRadio"));
    EXPECT_TRUE(has(*m_crafter, "Plank"));

    GetDravonDiary().AddQuestEntry(nullptr, N("ZK_Story2_Climax"), N("ZK2_CaptiveTaken"), 0);
    // Confirms that the diary finds the entry, since the checks below would otherwise say nothing
    // about the outcome.
    ASSERT_GE(GetDravonDiary().GetDaysFromEvent(N("ZK_Story2_Climax"), N("ZK2_CaptiveTaken")), 0);
    // The list is rebuilt by hand, so the check does not depend on when a bench would do so
    // itself.
    m_crafter->BuildRecipeList();
    EXPECT_FALSE(has(*m_crafter, "Radio"));
    EXPECT_TRUE(has(*m_crafter, "BroadcastingRadio"));
}

// Compares the blocked pieces with the rules over whole sets, partial sets, fractions and both
// kinds of craftsman. The last case, for example, needs 2 x 2 = 4 wood per set of three pieces:
// four items block 4 x 4 / 3, rounded up to 6, and 2 x 4 / 3 nails, rounded up to 3.
TEST_F(CraftingBench, AnOrderBlocksTheScaledIngredientsForEveryItem)
{
    struct Case
    {
        const char* what;
        i32 resultCount;
        float woodCount;
        u32 order;
        float multiplier; // 0: no craftsman
        bool invert;
    };
    const Case cases[] = {
        {"one piece per set", 1, 3.0f, 3, 0.0f, false},
        {"two pieces per set, three ordered", 2, 3.0f, 3, 0.0f, false},
        {"two pieces per set, two ordered", 2, 3.0f, 2, 0.0f, false},
        {"a fractional count", 1, 1.5f, 3, 0.0f, false},
        {"a craftsman halves the cost", 1, 3.0f, 1, 0.5f, false},
        {"a craftsman halves the cost of three", 1, 3.0f, 3, 0.5f, false},
        {"an inverted craftsman doubles the result", 1, 3.0f, 3, 0.5f, true},
        {"an inverted craftsman on two pieces per set", 2, 3.0f, 5, 0.75f, true},
        {"a craftsman doubles the cost", 3, 2.0f, 4, 2.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Starts each case from a full stock and unedited recipes; otherwise the pieces blocked by
        // one case would be missing in the next.
        TearDown();
        SetUp();
        RecipeOf("Plank").m_craftingResultItemsCount = c.resultCount;
        RecipeOf("Plank").m_ingredients[0].m_count = c.woodCount;
        // The rule and the recipe edits must be in place before the order, which works out its
        // ingredients when it starts.
        if (c.multiplier != 0.0f)
            GiveCraftsman("Plank", c.multiplier, c.invert);
        MakeBench();
        OpenAndOrder("Plank", c.order);
        ASSERT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateUserCrafting);

        // A craftsman changes either the cost or the result, not both. Inverted, 0.75 gives a
        // factor of 1.33, so two pieces per set become 2.67, rounded up to 3, and five items block
        // 3 x 5 / 3 = 5 wood.
        const float cost = c.multiplier != 0.0f && !c.invert ? c.multiplier : 1.0f;
        const float result = c.multiplier != 0.0f && c.invert ? 1.0f / c.multiplier : 1.0f;
        const i32 wood = ExpectedBlocked(c.woodCount, c.order, c.resultCount, cost, result);
        const i32 nails = ExpectedBlocked(1.0f, c.order, c.resultCount, cost, result);
        EXPECT_EQ(Blocked("Wood"), wood);
        EXPECT_EQ(Blocked("Nails"), nails);
        // Blocked pieces leave the stock as soon as the order starts, not when an item is
        // finished.
        EXPECT_EQ(InGlobal("Wood"), 100 - wood);
        EXPECT_EQ(InGlobal("Nails"), 100 - nails);
    }
}

// The expected numbers are written out here, so an error shared by the crafter and ExpectedBlocked
// would still show.
TEST_F(CraftingBench, TheWorkedExamplesBlockWhatTheRulesSay)
{
    // Two pieces per set of 3 wood: three items block 5, two block 3; half
    // the cost blocks 2 of 3; the inverted half doubles the result.
    const struct
    {
        i32 resultCount;
        u32 order;
        float multiplier;
        bool invert;
        i32 wood;
    } cases[] = {{2, 3, 0.0f, false, 5}, {2, 2, 0.0f, false, 3}, {1, 1, 0.5f, false, 2}, {1, 2, 0.5f, true, 3}};
    for (const auto& c : cases)
    {
        TearDown();
        SetUp();
        RecipeOf("Plank").m_craftingResultItemsCount = c.resultCount;
        if (c.multiplier != 0.0f)
            GiveCraftsman("Plank", c.multiplier, c.invert);
        MakeBench();
        OpenAndOrder("Plank", c.order);
        EXPECT_EQ(Blocked("Wood"), c.wood) << c.resultCount << " per set, " << c.order << " ordered";
    }
}

TEST_F(CraftingBench, AnOrderTheStockCannotPayIsIgnoredAndThePanelStaysOpen)
{
    // Leaves 2 wood where one plank needs 3. The nails would suffice, so this also covers an order
    // of which only a part can be paid.
    Global().RemoveItems(N("Wood"), 98, false);
    MakeBench();
    OpenAndOrder("Plank", 1);
    EXPECT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateChoosingRecipe);
    EXPECT_EQ(InGlobal("Wood"), 2);
    EXPECT_EQ(Blocked("Wood"), 0);
}

// Follows an order of three through its whole life. Each item takes its own 100 s and is delivered
// at once, while the ingredients of all three are blocked from the start.
TEST_F(CraftingBench, WithoutADevicePhaseEachUserPhaseDeliversOneItem)
{
    MakeBench();
    OpenAndOrder("Plank", 3);
    EXPECT_EQ(m_crafter->GetUserCraftElapsedTime(), 0.0f);
    // The bench is told 1 when the worker's phase begins; the value 2 belongs to the device's
    // phase and must not appear here.
    EXPECT_EQ(m_benchEvents->calls, (std::vector<std::string>{"244:1"}));
    EXPECT_TRUE(m_bench->HasTag("AdultCrafting"));

    const float item = 2.0f * kHour;
    // Stops one second short of the 100 s, so the next call shows that the item arrives exactly on
    // time.
    Work(item - 1.0f);
    EXPECT_EQ(InGlobal("Plank"), 0);
    Work(1.0f);
    EXPECT_EQ(InGlobal("Plank"), 1);
    EXPECT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateUserCrafting);
    EXPECT_EQ(m_crafter->GetItemsToCraft(), 2u);
    EXPECT_EQ(m_crafter->GetProgress(), 0.0f);

    // One long step finishes both remaining items.
    Work(2.0f * item + 5.0f);
    EXPECT_EQ(InGlobal("Plank"), 3);
    EXPECT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateFinished);
    EXPECT_EQ(m_crafter->GetTotalItemsToCraft(), 0u);
    // The worker is told once per item, not once per order.
    EXPECT_EQ(m_workerEvents->Count(std::to_string(DRAVON_EVENT_CRAFTINGCOMPLETE)), 3);
    EXPECT_FALSE(m_bench->HasTag("AdultCrafting"));
    EXPECT_EQ(Calls(),
              "count 1, total 3, "                    // the order begins
              "count 0, total 3, count 2, total 3, "  // first item delivered, the second begins
              "count 2, total 3, count 3, total 3, "  // second delivered, the third begins
              "count 3, count 3, total 0");           // third delivered, the order done

    // The ingredients are used up at the next update.
    EXPECT_EQ(Blocked("Wood"), 9);
    // Finishing and clearing up are two steps: the 9 wood stay blocked while the order is
    // finished, and this update removes them without returning them, leaving 100 - 9 = 91.
    Update(0.1f);
    EXPECT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateIdle);
    EXPECT_EQ(Blocked("Wood"), 0);
    EXPECT_EQ(InGlobal("Wood"), 91);
}

// A waiting time above zero changes the delivery: the worker's 100 s count for all three items
// together, then the device runs its 150 s and delivers them in one go.
TEST_F(CraftingBench, WithADevicePhaseOneUserPhaseAndTheDeviceDeliverTheWholeOrder)
{
    RecipeOf("Plank").m_craftWaitInHours = 3.0f;
    MakeBench();
    OpenAndOrder("Plank", 3);
    // The script is given the whole order at once, without the separate total of item-by-item
    // work.
    EXPECT_EQ(Calls(), "count 3");
    Work(2.0f * kHour);
    EXPECT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateDeviceCrafting);
    EXPECT_EQ(InGlobal("Plank"), 0);

    // One second short of the wait: neither the items nor the pulsing light may come early.
    Update(3.0f * kHour - 1.0f);
    EXPECT_EQ(InGlobal("Plank"), 0);
    EXPECT_FALSE(GetDravonGameDelegate().IsLightingPulsing());
    Update(1.0f);
    EXPECT_EQ(InGlobal("Plank"), 3);
    EXPECT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateFinished);
    EXPECT_EQ(m_crafter->GetItemsToCraft(), 0u);
    EXPECT_EQ(m_benchEvents->calls, (std::vector<std::string>{"244:1", "244:2"}));
    EXPECT_TRUE(GetDravonGameDelegate().IsLightingPulsing());

    Update(0.1f);
    EXPECT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateIdle);
    // A progress of -1 means that no device phase is running, which 0 could not tell from one just
    // begun.
    EXPECT_EQ(m_crafter->GetDeviceProgress(), -1.0f);
    EXPECT_EQ(Blocked("Wood"), 0);
}

// Only the share of the items not yet made goes back to the stock, cut down to whole pieces. With
// three of four made at 2 wood each, 8 are blocked, 8 x 1/4 = 2 return and the stock ends at 100 -
// 8 + 2 = 94.
TEST_F(CraftingBench, CancellingUsesUpTheShareOfTheItemsAlreadyMade)
{
    struct Case
    {
        u32 order;
        u32 made;
        i32 woodCount;
    };
    const Case cases[] = {{3, 0, 3}, {3, 1, 3}, {3, 2, 3}, {3, 1, 5}, {4, 3, 2}, {2, 1, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.made << " of " << c.order << " made, " << c.woodCount << " wood");
        TearDown();
        SetUp();
        RecipeOf("Plank").m_ingredients[0].m_count = static_cast<float>(c.woodCount);
        MakeBench();
        OpenAndOrder("Plank", c.order);
        const i32 wood = Blocked("Wood");
        const i32 nails = Blocked("Nails");
        // One step covers all the items to be made, 100 s each. With none made the step is zero
        // and must deliver nothing. Each case leaves at least one item open, so there is still an
        // order to cancel.
        Work(2.0f * kHour * static_cast<float>(c.made));
        ASSERT_EQ(InGlobal("Plank"), static_cast<i32>(c.made));

        m_bench->SendGameEvent(DRAVON_EVENT_CANCELCRAFTING, &Global(), true);
        const double ratio = static_cast<double>(c.order - c.made) / c.order;
        EXPECT_EQ(InGlobal("Wood"), 100 - wood + static_cast<i32>(std::trunc(wood * ratio)));
        EXPECT_EQ(InGlobal("Nails"), 100 - nails + static_cast<i32>(std::trunc(nails * ratio)));
        EXPECT_EQ(Blocked("Wood") + Blocked("Nails"), 0);
        EXPECT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateIdle);
        EXPECT_EQ(m_crafter->GetTotalItemsToCraft(), 0u);
        EXPECT_EQ(m_workerEvents->Count(std::to_string(DRAVON_EVENT_STOPCURRENTACTION)), 1);
    }
}

// Covers the moment between delivery and clearing up, when the ingredients are still blocked but
// the total is already 0. There is no share left to return, so the stock stays at 100 - 2 x 3 =
// 94.
TEST_F(CraftingBench, ACancelAfterTheDeviceDeliveredReturnsNothing)
{
    RecipeOf("Plank").m_craftWaitInHours = 1.0f;
    MakeBench();
    OpenAndOrder("Plank", 2);
    Work(2.0f * kHour);
    Update(kHour);
    ASSERT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateFinished);
    ASSERT_EQ(m_crafter->GetTotalItemsToCraft(), 0u);
    m_bench->SendGameEvent(DRAVON_EVENT_CANCELCRAFTING, &Global(), true);
    EXPECT_EQ(InGlobal("Wood"), 94) << "the order was made: its ingredients are used up";
    EXPECT_EQ(InGlobal("Plank"), 2);
}

// With 50 s of the first item done, 250 s are left, and both skips are far longer. Only the flag
// decides: without it the time is ignored, with it all three items are finished in one call.
TEST_F(CraftingBench, TheSkipDuringTheDayCoversEveryItemLeftButTheNightSkipNone)
{
    MakeBench();
    OpenAndOrder("Plank", 3);
    Work(kHour);
    SkipTimeInfo night;
    night.flag = false;
    night.seconds = 100.0f * kHour;
    m_crafter->SkipTime(night);
    EXPECT_EQ(InGlobal("Plank"), 0);

    SkipTimeInfo day;
    day.flag = true;
    day.seconds = 100.0f * kHour;
    m_crafter->SkipTime(day);
    EXPECT_EQ(InGlobal("Plank"), 3);
    EXPECT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateFinished);
}

// With a random time the recipe's waiting value counts days, not hours, and values below 1 are
// treated as one day. The wait ends at 6:00, an hour before the day begins: 12:30 plus 17.5 hours
// and 8:00 plus 22 hours both arrive there.
TEST_F(CraftingBench, ARandomWaitEndsBeforeADayBeginAndBelowOneDayWaitsOneDay)
{
    struct Case
    {
        float waitHours;
        u32 hour;
        u32 minute;
        float expectedHours;
    };
    // 12:30 with the day beginning at 7: 24 k - 6 - 0.5 hours.
    const Case cases[] = {{0.5f, 12, 30, 17.5f}, {0.0f, 12, 30, 17.5f}, {1.0f, 8, 0, 22.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.waitHours);
        TearDown();
        SetUp();
        RecipeOf("Plank").m_craftTimeRandom = true;
        RecipeOf("Plank").m_craftWaitInHours = c.waitHours;
        GetDravonCurrentDateTime().m_time = DravonTime(c.hour, c.minute);
        // Must be listening before MakeBench, because the warning is given while the recipes are
        // gathered, not when the order is made.
        LogCapture log;
        MakeBench();
        EXPECT_EQ(log.Count("Plank draws its waiting time"), c.waitHours < 1.0f ? 1 : 0) << log.All();
        OpenAndOrder("Plank", 1);
        EXPECT_TRUE(m_crafter->IsProgressUndetermined());
        // The device phase's length is read back through its finish.
        Work(2.0f * kHour);
        // Half a second short of the expected end, so a wait of any other length fails here or
        // after the next update.
        Update(c.expectedHours * kHour - 0.5f);
        EXPECT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateDeviceCrafting);
        Update(0.5f);
        EXPECT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateFinished);
    }
}

// A waiting value of 3 allows 1 to 3 days, so from 12:30 the wait is 17.5, 41.5 or 65.5 hours.
TEST_F(CraftingBench, ARandomWaitDrawsItsDayFromTheSharedGenerator)
{
    RecipeOf("Plank").m_craftTimeRandom = true;
    RecipeOf("Plank").m_craftWaitInHours = 3.0f;
    SeedRandomMWC(12345u, 67890u);
    const u32 k = RandomMWC() % 3 + 1;
    // Seeded again with the same numbers, so the order's draw repeats the one just made for k.
    // This works only while nothing draws from the generator in between.
    SeedRandomMWC(12345u, 67890u);
    MakeBench();
    OpenAndOrder("Plank", 1);
    Work(2.0f * kHour);
    const float hours = 24.0f * static_cast<float>(k) - 6.5f;
    Update(hours * kHour - 0.5f);
    EXPECT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateDeviceCrafting) << "k " << k;
    Update(0.5f);
    EXPECT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateFinished) << "k " << k;
}

// The time multiplier of 2 turns 100 s of work into 200. The lesson reaches the child when the
// item is finished, not when the order begins.
TEST_F(CraftingBench, TeachingTagsTheTeacherSlowsTheWorkAndTeachesTheChild)
{
    Item("Plank").m_teachingTimeMult = 2.0f;
    RecipeOf("Plank").m_teachingDialogueTag = N("TeachPlanks");
    DravonItemEntity* child = NewEntity("Ada");
    child->AddTag(N("Kid"));
    auto* childEvents = new RecordingListener({DRAVON_EVENT_TEACHCRAFTING});
    child->AddComponent(childEvents);
    // The child must be among the running scene's dwellers to be taught; existing as an entity
    // with the Kid tag is not enough.
    GetRunningDravonScene()->AddDweller(child);
    MakeBench();

    OpenAndOrder("Plank", 1, true);
    EXPECT_TRUE(m_worker->HasTag("Teacher"));
    EXPECT_FALSE(m_bench->HasTag("Teaching")) << "only while the teacher is told";
    EXPECT_FALSE(m_bench->HasTag("AdultCrafting"));
    EXPECT_EQ(m_workerEvents->Count(std::to_string(DRAVON_EVENT_STOPCURRENTACTION)), 1);

    Work(2.0f * kHour);
    EXPECT_EQ(InGlobal("Plank"), 0) << "teaching doubles the time";
    Work(2.0f * kHour);
    EXPECT_EQ(InGlobal("Plank"), 1);
    EXPECT_EQ(childEvents->Count(std::to_string(DRAVON_EVENT_TEACHCRAFTING)), 1);
    // At least one, because the number of dialogue tags removed is not what this test pins down.
    EXPECT_GE(m_workerEvents->Count(std::to_string(DRAVON_EVENT_REMOVEDIALOGUETAG)), 1);
}

// Here the child is the worker: 2 hours x 1.5 = 3 hours, or 150 s. The bench gets no AdultCrafting
// tag, unlike with a grown worker.
TEST_F(CraftingBench, AChildThatCanBeTaughtWorksAtItsOwnPaceAndLeavesNoAdultTag)
{
    Item("Plank").m_childCanBeTaught = true;
    Item("Plank").m_childCraftingTimeMult = 1.5f;
    m_worker->AddTag(N("Kid"));
    MakeBench();
    OpenAndOrder("Plank", 1);
    EXPECT_FALSE(m_bench->HasTag("AdultCrafting"));
    Work(3.0f * kHour - 1.0f);
    EXPECT_EQ(InGlobal("Plank"), 0);
    Work(1.0f);
    EXPECT_EQ(InGlobal("Plank"), 1);
}

// The pieces per set divide the ingredients, so a 0 must be raised to 1: two planks then block 2 x
// 3 = 6 wood. The warning comes while the recipes are gathered, hence the capture before
// MakeBench.
TEST_F(CraftingBench, ARecipeThatMakesNoPiecesMakesOneAndIsWarnedAbout)
{
    RecipeOf("Plank").m_craftingResultItemsCount = 0;
    LogCapture log;
    MakeBench();
    EXPECT_EQ(log.Count("a recipe of Plank makes 0 pieces"), 1) << log.All();
    OpenAndOrder("Plank", 2);
    EXPECT_EQ(Blocked("Wood"), 6);
}
