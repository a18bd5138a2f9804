// A crafter's store of products with the crafter consumable registry:
// Consume and Collect take-out, destroying products, the questions about
// the store, the state after loading, the season rule and the achievements
// crafting unlocks.
#include "CraftingBenchFixture.h"

#include "core/thread/BaseThread.h"
#include "core/thread/WorkerTable.h"
#include "filesystem/FileSystem.h"
#include "game/config/DravonWinterConfig.h"
#include "game/flow/RecordingStore.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "online/GamerProfile.h"
#include "support/TempHome.h"

#include <filesystem>

using namespace craftingtest;

namespace
{
// Adds shortcuts to the bench fixture for making products, asking the bench a yes or no question
// by event and reaching the registry. The tests built on it compare two records of the same
// pieces, the bench's store and the registry, which have to change together whenever pieces are
// made, taken, destroyed or loaded.
class CraftingStore : public CraftingBench
{
protected:
    // Orders `count` pieces of `item` and works until they are made and the
    // run is cleaned up.
    void Make(const char* item, u32 count)
    {
        OpenAndOrder(item, count);
        // A fatal assertion in this helper leaves only the helper, not the calling test, so a
        // refused order also shows up as later failures there.
        ASSERT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateUserCrafting);
        // One step of 1000 hours covers the whole order, so callers need not know the recipe's
        // craft time.
        Work(1000.0f * kHour);
        // Finished work is cleaned up by an update, not by the work itself; without this step the
        // idle check below would not hold.
        Update(0.1f);
        ASSERT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateIdle);
    }
    // Returns what the listeners leave in the preset answer. A result opposite to the preset
    // proves that a listener wrote it, while a true kept from a true preset only proves that
    // nobody objected.
    bool Ask(i32 eventId, bool preset)
    {
        DravonCrafterEnabledQuery query;
        query.Answer = preset;
        m_bench->SendGameEvent(eventId, &query, true);
        return query.Answer;
    }
    // There is one registry for all crafters, so a check on its total size is stricter than Count,
    // which looks at one item of one crafter.
    static DravonCrafterConsumableRegistry& Registry() { return GetDravonCrafterConsumableRegistry(); }
};
} // namespace

TEST_F(CraftingStore, ConsumeProductsWaitInTheStoreAndAreEatenOnePieceAtATime)
{
    m_config.m_craftingCompleteTag = N("StewReady");
    MakeBench();
    Make("Stew", 2);
    EXPECT_EQ(Stored("Stew"), 2);
    EXPECT_EQ(InGlobal("Stew"), 0);
    EXPECT_TRUE(m_bench->HasTag("StewReady"));
    EXPECT_EQ(Registry().Count(N("Stew"), m_bench), 2);
    EXPECT_EQ(DravonItemEntity::GetCrafterWithCrafterConsumable(N("Stew")), m_bench);
    EXPECT_FALSE(Ask(DRAVON_EVENT_ISUSINGCRAFTERENABLED, true)) << "blocked by its stored products";
    EXPECT_TRUE(Ask(DRAVON_EVENT_ISTAKINGCRAFTEDITEMSENABLED, false));

    // Both call records are emptied here, so the checks after the take see only what that single
    // take caused.
    ClearCalls();
    m_benchEvents->calls.clear();
    m_bench->TakeCraftedItems(m_worker);
    EXPECT_EQ(Stored("Stew"), 1);
    EXPECT_EQ(Registry().Count(N("Stew"), m_bench), 1);
    EXPECT_TRUE(m_bench->HasTag("StewReady"));
    EXPECT_EQ(Calls(), "count 1");
    EXPECT_EQ(m_benchEvents->calls, (std::vector<std::string>{"244:0"}));

    // The last piece goes to an entity that never worked at the bench: taking is not tied to the
    // maker. The complete tag survives the first take (2 to 1) and falls only with this one (1 to
    // 0), which also unblocks the crafter.
    DravonItemEntity* other = NewEntity("Ada");
    m_bench->TakeCraftedItems(other);
    EXPECT_EQ(Stored("Stew"), 0);
    EXPECT_FALSE(m_bench->HasTag("StewReady"));
    EXPECT_EQ(DravonItemEntity::GetCrafterWithCrafterConsumable(N("Stew")), nullptr);
    EXPECT_TRUE(Ask(DRAVON_EVENT_ISUSINGCRAFTERENABLED, true));
}

TEST_F(CraftingStore, CollectTakeOutMovesEverythingAndTakesEveryRegistryEntryAlong)
{
    m_config.m_craftingCompleteTag = N("ToolsReady");
    MakeBench();
    Make("Toolbox", 3);
    ASSERT_EQ(Registry().Count(N("Toolbox"), m_bench), 3);
    // A single take empties the store, unlike the stew above, where each take removes one piece.
    // The three registry entries have to go in the same call, or the registry would still name
    // this bench for toolboxes it no longer holds.
    m_bench->TakeCraftedItems(m_worker);
    EXPECT_EQ(InGlobal("Toolbox"), 3);
    EXPECT_EQ(Stored("Toolbox"), 0);
    EXPECT_FALSE(m_bench->HasTag("ToolsReady"));
    EXPECT_EQ(Registry().GetEntries().Size(), 0) << "no entry outlives its piece";
    EXPECT_EQ(DravonItemEntity::GetCrafterWithCrafterConsumable(N("Toolbox")), nullptr);
}

TEST_F(CraftingStore, ProductsCarryingTheTagsAreDestroyedWithTheirEntries)
{
    Item("Stew").m_tags.Add(N("Food"));
    MakeBench();
    Make("Stew", 2);
    // The list of tags is itself the event's payload. One event removes both stews, and neither
    // ends up in the global inventory.
    DynarraySafe<NameString> tags;
    tags.Add(N("Food"));
    m_bench->SendGameEvent(DRAVON_EVENT_DESTROYCRAFTEDITEMS, &tags, true);
    EXPECT_EQ(Stored("Stew"), 0);
    EXPECT_EQ(InGlobal("Stew"), 0);
    EXPECT_EQ(Registry().GetEntries().Size(), 0);
}

TEST_F(CraftingStore, TheStoreAnswersItsFirstProductAndRemovalDropsItsEntries)
{
    Item("Stew").m_consumeTime = 4.0f;
    MakeBench();
    // Starts at a value no check expects, so the 0 read from the empty store must have been
    // written by the bench.
    float consumeTime = -1.0f;
    m_bench->SendGameEvent(DRAVON_EVENT_GETCONSUMETIMEOFRISTCRAFTEDITEM, &consumeTime, true);
    EXPECT_EQ(consumeTime, 0.0f) << "an empty store";
    Make("Stew", 1);
    m_bench->SendGameEvent(DRAVON_EVENT_GETCONSUMETIMEOFRISTCRAFTEDITEM, &consumeTime, true);
    EXPECT_EQ(consumeTime, 4.0f);
    EXPECT_TRUE(m_bench->GetNameOfFirstCraftedItem().Equals("Stew"));

    // One stew is still stored at this point. Its entry must leave with the component, otherwise
    // the registry would keep offering a bench that has no store any more.
    m_bench->RemoveAllComponents();
    EXPECT_EQ(Registry().GetEntries().Size(), 0);
}

TEST_F(CraftingStore, AfterLoadingTheRegistryIsRebuiltOnceAndNoPanelIsOpen)
{
    MakeBench();
    Make("Stew", 2);
    Open();
    ASSERT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateChoosingRecipe);
    // Leaves two stews in the store and none in the registry, the mismatch that loading has to
    // repair.
    Registry().Clear();
    m_crafter->OnPostDeserialize(0);
    // The second call must not register the same pieces again: the count stays 2 and does not
    // become 4.
    m_crafter->OnPostDeserialize(0);
    EXPECT_EQ(Registry().Count(N("Stew"), m_bench), 2);
    EXPECT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateIdle);
}

TEST_F(CraftingStore, TheSeasonDecidesWhetherTheCrafterCanBeUsed)
{
    struct Case
    {
        u32 disabledIn;
        bool winter;
        bool allowed;
    };
    // Each named season is tried in both halves of the year. The row with the bare 7 is tried in
    // winter only and is refused there; its summer answer is left open.
    const Case cases[] = {
        {DravonCraftingComponentConfig::kDisabledNever, false, true},
        {DravonCraftingComponentConfig::kDisabledNever, true, true},
        {DravonCraftingComponentConfig::kDisabledInWinter, true, false},
        {DravonCraftingComponentConfig::kDisabledInWinter, false, true},
        {DravonCraftingComponentConfig::kDisabledInSummer, false, false},
        {DravonCraftingComponentConfig::kDisabledInSummer, true, true},
        {7, true, false},
    };
    MakeBench();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "disabled in " << c.disabledIn << (c.winter ? ", winter" : ", summer"));
        // The bench is made once before the loop, so this works only because the crafter reads its
        // configuration when asked and keeps no copy of the season.
        m_config.m_crafterDisabledSeason = c.disabledIn;
        GetDravonWinterConfig().m_debugWinter = c.winter;
        // A fresh query for each case keeps an earlier refusal or reason from carrying over.
        DravonCanUseItemQuery query;
        m_bench->SendGameEvent(DRAVON_EVENT_CAN_USE_ITEM, &query, false);
        EXPECT_EQ(query.Allowed, c.allowed);
        EXPECT_EQ(query.Reason, c.allowed ? 0u : DravonCraftingComponent::kOutOfSeasonReason);
    }
    // The winter switch is global and would reach later tests. The checks in the loop are
    // non-fatal, so this line runs even after a failed case.
    GetDravonWinterConfig().m_debugWinter = false;
}

TEST_F(CraftingStore, ACrafterWaitingForItsSitesIsBusyUntilTheyReportBack)
{
    m_config.m_blockedByRemoteCrafting = true;
    MakeBench();
    DravonItemEntity* spot = NewEntity("Spot");
    // The spot has no construction component, only a listener for the event that starts a site, so
    // no building work is involved in this test.
    spot->AddComponent(new RecordingListener({DRAVON_EVENT_INITCONSTRUCTION}));
    Open();
    DravonCraftRequest request = Request("Plank", 1);
    request.Target = spot;
    ASSERT_TRUE(m_crafter->StartRemoteConstruction(request));
    EXPECT_EQ(m_crafter->GetRemoteConstructionSiteCount(), 1u);
    EXPECT_FALSE(Ask(DRAVON_EVENT_ISUSINGCRAFTERENABLED, true));
    EXPECT_FALSE(Ask(DRAVON_EVENT_ISUPGRADEENABLED, true));

    DravonRemoteCraftingReport report;
    report.Site = spot;
    // A failed site counts as reported too: the crafter waits for an answer, not for a success.
    report.Success = false;
    m_bench->SendGameEvent(DRAVON_EVENT_REMOTECRAFTINGCOMPLETED, &report, true);
    EXPECT_EQ(m_crafter->GetRemoteConstructionSiteCount(), 0u) << "also when the crafter did not wait idle";
    EXPECT_TRUE(Ask(DRAVON_EVENT_ISUSINGCRAFTERENABLED, true));
}

// ---- Achievements ----

namespace
{
// The real achievement list on a recording store, and a logged-in profile
// in a temporary home for the counters.
class CraftingAchievements : public CraftingStore
{
protected:
    void SetUp() override
    {
        CraftingStore::SetUp();
        std::filesystem::create_directories(m_home.Path() + "/project");
        // Earlier mounts are dropped first, so "project" leads only to the temporary home.
        FileSystem::Get().UnmountAll();
        ASSERT_TRUE(FileSystem::Get().MountDirectory("project", (m_home.Path() + "/project").c_str()));
        ASSERT_TRUE(m_worker_thread.Start());
        // The save worker is running and known before a profile is added and logged in.
        GamerProfile::SetSaveWorker(&m_worker_thread);
        ASSERT_TRUE(GetDravonGameDelegate().AddProfile("Crafter"));
        ASSERT_TRUE(GetDravonGameDelegate().LogIn("Crafter", 0));
        GetDravonAchievementList().SetStoreService(&m_store);
        GetDravonAchievementList().BuildList();
        // Calls recorded while the list was built are dropped, so Unlocked sees only what the test
        // itself causes.
        m_store.calls.clear();
    }
    void TearDown() override
    {
        // The order follows who uses whom: the list goes before its store service is taken away,
        // and the profiles close while the save worker still runs. Both the store and the thread
        // are members of this fixture, so no global may keep a pointer to them.
        GetDravonAchievementList().DestroyList();
        GetDravonAchievementList().SetStoreService(nullptr);
        GetDravonGameDelegate().CloseProfileList();
        m_worker_thread.Stop();
        GamerProfile::SetSaveWorker(nullptr);
        FileSystem::Get().UnmountAll();
        CraftingStore::TearDown();
    }
    // Judges by the recorded store calls. It stays true after the first unlock and does not tell
    // one call from several.
    bool Unlocked(const char* id) const { return m_store.CountCalls(std::string("SetAchievement ") + id) > 0; }

    testsupport::TempHome m_home;
    // The thread that saves profiles; m_worker, in contrast, is the entity that works at the
    // bench.
    BaseThread m_worker_thread{kResourceManagerWorker};
    achievementtest::RecordingStore m_store;
};
} // namespace

TEST_F(CraftingAchievements, HoochUnlocksTheMoonshineAchievement)
{
    MakeBench();
    Make("Plank", 1);
    EXPECT_FALSE(Unlocked("CRAFT_ALCOHOL_WITH_MOONSHINE_STILL"));
    Make("Hooch", 1);
    EXPECT_TRUE(Unlocked("CRAFT_ALCOHOL_WITH_MOONSHINE_STILL"));
}

TEST_F(CraftingAchievements, TheHundredthRolledSmokeOfTheSecondEpisodeUnlocksTheRollUpMaster)
{
    Define("Cigarette", DravonItemElementConfig::kDeployInventory).m_craftingRecipes[0].m_craftTimeInHours = 0.0f;
    MakeBench();
    // From 98, the smoke made outside the episode adds nothing; the two made inside it lead to 99,
    // which is not enough, and 100, which unlocks.
    GetLoggedInDravonProfile()->GetAchievementProgress().m_cigaretteCount = 98;
    Make("Cigarette", 1);
    EXPECT_FALSE(Unlocked("STORIES_ROLL_UP_MASTER")) << "outside the episode nothing is counted";
    EXPECT_EQ(GetLoggedInDravonProfile()->GetAchievementProgress().m_cigaretteCount, 98);

    GetDravonGlobalState().GetGameSetup().SetTimelineName(N("ZK_Story2"));
    Make("Cigarette", 1);
    EXPECT_FALSE(Unlocked("STORIES_ROLL_UP_MASTER"));
    Make("Cigarette", 1);
    EXPECT_EQ(GetLoggedInDravonProfile()->GetAchievementProgress().m_cigaretteCount, 100);
    EXPECT_TRUE(Unlocked("STORIES_ROLL_UP_MASTER"));
}

TEST_F(CraftingAchievements, AWarmMealForEveryDwellerUnlocksItsAchievementOnce)
{
    DravonItemEntity* ada = NewEntity("Ada");
    GetRunningDravonScene()->AddDweller(m_worker);
    GetRunningDravonScene()->AddDweller(ada);
    MakeBench();
    Make("CookedFood", 3);
    m_bench->TakeCraftedItems(m_worker);
    // The second meal adds no new dweller, so three meals end as two entries in
    // m_dwellersWarmMeal.
    m_bench->TakeCraftedItems(m_worker);
    EXPECT_FALSE(Unlocked("WARM_MEAL_FOR_ALL_DWELLERS")) << "the same dweller twice";
    m_bench->TakeCraftedItems(ada);
    EXPECT_TRUE(Unlocked("WARM_MEAL_FOR_ALL_DWELLERS"));
    EXPECT_EQ(GetLoggedInDravonProfile()->GetAchievementProgress().m_dwellersWarmMeal.Size(), 2);
}

TEST_F(CraftingAchievements, TheShelledHomesBridgeReportedInAStoryUnlocksItsAchievement)
{
    MakeBench();
    DravonItemEntity* bridge = NewEntity("ShelterBridge_000");
    DravonRemoteCraftingReport report;
    report.Site = bridge;
    report.Success = true;
    // Called directly, with no site pending. The same report is sent twice and only the stories
    // mode differs between the calls.
    m_crafter->OnRemoteCraftingCompleted(report);
    EXPECT_FALSE(Unlocked("STORIES_HOME_SHELLED_HOME"));
    GetDravonGlobalState().SetStoriesMode(true);
    m_crafter->OnRemoteCraftingCompleted(report);
    // Reset before the check, since the mode is global; Unlocked reads recorded calls and is not
    // affected.
    GetDravonGlobalState().SetStoriesMode(false);
    EXPECT_TRUE(Unlocked("STORIES_HOME_SHELLED_HOME"));
}
