// Orders a crafter hands to construction sites: a placed shelter item, a
// defence spot and a build station take the ingredients, times and item,
// and the worker is sent to work there.
#include "CraftingBenchFixture.h"

#include "game/items/VCDravonItemAction.h"
#include "game/items/equipment/DravonBuildstationComponent.h"
#include "support/LogCapture.h"

using namespace craftingtest;

namespace
{
class CraftingSites : public CraftingBench
{
protected:
    // A site that records what it is handed and takes the ingredients.
    DravonItemEntity* NewSite(const char* name, RecordingListener** listener = nullptr)
    {
        DravonItemEntity* site = NewEntity(name);
        // Its takeOver is on by default, so this site accepts the ingredients; an entity without
        // such a listener leaves them with the sender.
        auto* recorder = new RecordingListener({DRAVON_EVENT_INITCONSTRUCTION});
        site->AddComponent(recorder);
        if (listener != nullptr)
            *listener = recorder;
        return site;
    }
};
} // namespace

// A placed item needs two orders. The first, without a target, only switches the bench to placing;
// the second names the placed entity, and only then are the ingredients taken and handed over.
TEST_F(CraftingSites, APlacedShelterItemTakesTheOrderAndTheWorkerRunsToItsAction)
{
    RecipeOf("Shed").m_craftWaitInHours = 1.0f;
    RecipeOf("Shed").m_onlyForChildren = true;
    // Makes the bench wait while the site is being built, instead of being free for other work.
    m_config.m_blockedByRemoteCrafting = true;
    MakeBench();
    OpenAndOrder("Shed", 1);
    EXPECT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStatePlacingShelterItem);
    EXPECT_EQ(InGlobal("Wood"), 100) << "nothing is taken before the item is placed";

    RecordingListener* site = nullptr;
    DravonItemEntity* shed = NewSite("Shed_000", &site);
    // The tagged action gives the worker somewhere to go; without one no move is requested, as the
    // next test shows.
    shed->AddAction("TestUseAction", Vector())->AddTag(N("UseCrafter"));
    // Takes the threshold for running from the item configuration, so the expected move mode of 1
    // keeps up with a changed setting.
    m_worker->SetParameterValue(N("Power"), 1.0f, GetDravonItemConfig().m_minPowerLevelToRunForCrafting);
    DravonCraftRequest placed = Request("Shed", 1);
    placed.Target = shed;
    m_bench->SendGameEvent(DRAVON_EVENT_CRAFT, &placed, true);

    EXPECT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateWaitingForRemoteSites);
    EXPECT_EQ(site->Count(std::to_string(DRAVON_EVENT_INITCONSTRUCTION)), 1);
    EXPECT_EQ(site->initCrafter, m_bench);
    EXPECT_EQ(site->initItemIndex, GetDravonItemConfig().FindEntryIndex(N("Shed")));
    // The site gets its times in seconds: 2 hours of work are 100 and 1 hour of waiting is 50.
    EXPECT_EQ(site->initCraftTime, 2.0f * kHour);
    EXPECT_EQ(site->initWaitTime, 1.0f * kHour);
    EXPECT_EQ(site->taken.GetItemCount(N("Wood")), 3);
    EXPECT_EQ(InGlobal("Wood"), 97);
    // Both tags follow from the recipe being for children only.
    EXPECT_TRUE(shed->HasTag("AllowChildCrafting"));
    EXPECT_TRUE(shed->HasTag("AllowChildCraftingCancel"));
    EXPECT_EQ(m_workerEvents->Count(std::to_string(DRAVON_EVENT_GOTOCELL)), 1);
    EXPECT_EQ(m_workerEvents->moveMode, 1) << "a worker strong enough runs";
    EXPECT_EQ(m_crafter->GetRemoteConstructionSiteCount(), 1u);

    // The site's report is what frees the bench: it removes the site from the count, and with none
    // left the bench is idle again.
    DravonRemoteCraftingReport report;
    report.Site = shed;
    report.Success = true;
    m_bench->SendGameEvent(DRAVON_EVENT_REMOTECRAFTINGCOMPLETED, &report, true);
    EXPECT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateIdle);
    EXPECT_EQ(m_crafter->GetRemoteConstructionSiteCount(), 0u);
}

TEST_F(CraftingSites, IngredientsNoSiteTookStayInTheStock)
{
    MakeBench();
    OpenAndOrder("Shed", 1);
    // Has no listener for the order and no action, so it neither takes the pieces nor gives the
    // worker a place to work. The pieces must then be back in the stock in full.
    DravonItemEntity* nothing = NewEntity("NotASite");
    DravonCraftRequest placed = Request("Shed", 1);
    placed.Target = nothing;
    m_bench->SendGameEvent(DRAVON_EVENT_CRAFT, &placed, true);
    EXPECT_EQ(InGlobal("Wood"), 100);
    EXPECT_EQ(InGlobal("Nails"), 100);
    EXPECT_EQ(m_workerEvents->Count(std::to_string(DRAVON_EVENT_GOTOCELL)), 0) << "no action to work at";
}

// Both orders must end at idle with the stock untouched. The second one relies on this, since the
// panel opens again only on a bench the first left idle.
TEST_F(CraftingSites, ADefenceOrderWithoutASpotAndABuildStationThatIsMissingStartNothing)
{
    MakeBench();
    OpenAndOrder("Spikes", 1);
    EXPECT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateIdle);
    EXPECT_EQ(InGlobal("Wood"), 100);

    // Started after the defence order, so it holds only what the missing station causes.
    LogCapture log;
    OpenAndOrder("Generator", 1);
    EXPECT_EQ(log.Count("CRAFTINGDELPOYMENT_BUILDSTATION Cant find item \"GeneratorStation\""), 1) << log.All();
    EXPECT_EQ(m_crafter->GetState(), DravonCraftingBaseComponent::kStateIdle);
    EXPECT_EQ(InGlobal("Wood"), 100);
    EXPECT_EQ(m_crafter->GetRemoteConstructionSiteCount(), 0u);
}

// The station's icon and animation settings must end up on the action the worker uses, and the two
// DoNotChange tags must mark them as fixed there.
TEST_F(CraftingSites, ABuildStationGetsTheOrderAndItsActionTheStationsIcon)
{
    DravonBuildstationComponentConfig stationConfig;
    stationConfig.m_actionName = N("BuildHere");
    stationConfig.m_actionIconTexture = N("UI/Icons/Station");
    stationConfig.m_actionIconIndex = 5;
    stationConfig.m_overrideActionAnimation = N("Hammering");
    MakeBench();
    RecordingListener* site = nullptr;
    DravonItemEntity* station = NewSite("GeneratorStation", &site);
    station->AddComponent(stationConfig.CreateComponent(0));
    VCDravonItemAction* action = station->AddAction("TestUseAction", Vector());
    // Carries the name set as the station's m_actionName, which links this action to the station's
    // settings.
    action->AddTag(N("BuildHere"));

    Open();
    DravonCraftRequest request = Request("Generator", 1);
    // The station is named directly and the construction started without the craft event, so the
    // search for the station by its item name plays no part here.
    request.Target = station;
    ASSERT_TRUE(m_crafter->StartBuildStationConstruction(request));
    EXPECT_EQ(site->Count(std::to_string(DRAVON_EVENT_INITCONSTRUCTION)), 1);
    EXPECT_EQ(site->taken.GetItemCount(N("Wood")), 3);
    EXPECT_EQ(m_workerEvents->Count(std::to_string(DRAVON_EVENT_GOTOCELL)), 1);
    // Mode 0 is walking, where the strong worker sent to the placed shed ran with mode 1.
    EXPECT_EQ(m_workerEvents->moveMode, 0) << "to a build station the worker walks";
    EXPECT_EQ(action->m_iconIndex, 5u);
    EXPECT_TRUE(action->m_iconTextureName.Equals("UI/Icons/Station"));
    EXPECT_TRUE(action->HasTag("DoNotChangeIcon"));
    EXPECT_TRUE(action->HasTag("DoNotChangeAnimation"));
    EXPECT_EQ(m_crafter->GetRemoteConstructionSiteCount(), 1u);
}
