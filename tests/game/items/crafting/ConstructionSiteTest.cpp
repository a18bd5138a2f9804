// Construction sites: the order hand-over, completion into shelter
// equipment or the report of a defence spot or build station, both kinds of
// cancel, the bed achievement, the crafter found again after loading, and
// sites that start their own order.
#include "ConstructionSiteFixture.h"

#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileWriter.h"
#include "game/items/crafting/DravonAutoConstructionComponent.h"
#include "game/items/crafting/DravonCraftingComponent.h"
#include "reflection/SerializationMode.h"
#include "support/ScratchFile.h"

#include <cstdio>

namespace constructiontest
{
namespace
{
// Compares whole lines, so a report ending in ":true" is never taken for one ending in ":false".
// An empty list gives false.
bool Has(const Heard& heard, const std::string& line)
{
    for (const std::string& entry : heard)
    {
        if (entry == line)
            return true;
    }
    return false;
}

// Serves the failure messages: the separator is added only once there is text, so two entries a
// and b read "a, b" and an empty list gives an empty string.
std::string Joined(const Heard& heard)
{
    std::string text;
    for (const std::string& entry : heard)
        text += (text.empty() ? "" : ", ") + entry;
    return text;
}
} // namespace

// Runs one order per kind of result and checks what the hand-over left in the site. Only the
// defence spot and the build station tell their entity that construction begins; the bed's order
// is silent.
TEST_F(ConstructionSite, AnOrderGivesTheSiteItsWorkIngredientsAndCrafterAndStartsDefenceAndStationSites)
{
    const struct
    {
        i32 item;
        const char* beginEvent; // null: none
    } cases[] = {
        {kBed, nullptr},
        {kBarricade, "site:BEGINDEFENCECONSTRUCTION"},
        {kGenerator, "site:BEGIN_BS_CONSTRUCTION"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "item " << c.item);
        // The two times are the user's work and then the device's wait, both in seconds: six of
        // work and two of waiting here.
        DravonItemEntity* site = OrderedSite(c.item, 6.0f, 2.0f);
        ASSERT_NE(site, nullptr);
        DravonConstructionComponent* component = SiteOf(site);
        ASSERT_NE(component, nullptr);
        EXPECT_TRUE(component->IsInitialized());
        EXPECT_EQ(component->GetCrafterGUID(), Crafter->GetGUID());
        EXPECT_EQ(component->GetCrafter(), Crafter);
        EXPECT_EQ(component->GetCraftedItemIndex(), static_cast<u32>(c.item));
        EXPECT_EQ(component->GetBlockedItems().GetItemCount(NameString("Wood")), 3);
        EXPECT_TRUE(site->HasTag(DravonConstructionComponent::kForceActiveContextMenuTag));
        // A fresh site stays idle until someone works on it.
        EXPECT_EQ(component->GetState(), DravonCraftingBaseComponent::kStateIdle);
        EXPECT_EQ(component->GetProgress(), -1.0f);
        DravonCrafterEnabledQuery usable;
        // The answer is preset to false, so a true afterwards can only come from a handler on the
        // site.
        usable.Answer = false;
        site->SendGameEvent(DRAVON_EVENT_ISUSINGCRAFTERENABLED, &usable, true);
        EXPECT_TRUE(usable.Answer) << "a site with an order can be worked on";
        const Heard heard = TakeProbed();
        // The whole list is compared, not searched, so a second event or an extra one fails the
        // case too. For the bed nothing at all may have been heard.
        if (c.beginEvent != nullptr)
            EXPECT_EQ(heard, Heard{c.beginEvent});
        else
            EXPECT_TRUE(heard.empty()) << Joined(heard);
    }
}

// Counterpart to the check above: the component is present on the placed site, but with no order
// handed over the query has to end at false.
TEST_F(ConstructionSite, ASiteWithoutAnOrderCannotBeWorkedOn)
{
    DravonItemEntity* site = Place(SiteTemplate, "Site");
    ASSERT_NE(site, nullptr);
    DravonCrafterEnabledQuery usable;
    site->SendGameEvent(DRAVON_EVENT_ISUSINGCRAFTERENABLED, &usable, true);
    EXPECT_FALSE(usable.Answer);
}

// Follows one bed order of four seconds of work and no waiting time to its end: new entity, script
// announcement, reports, emptied order. The site is only scheduled for removal, which is why its
// component can still be examined afterwards.
TEST_F(ConstructionSite, ACompletedShelterSiteBecomesItsEquipmentWhereItStoodAndGoes)
{
    DravonItemEntity* site = OrderedSite(kBed, 4.0f, 0.0f, At(3.0f, 0.0f, 1.5f));
    ASSERT_NE(site, nullptr);
    // A layer given to the site before it completes shows that the bed takes the layer from the
    // site.
    site->SetLayer(2);
    DravonConstructionComponent* component = SiteOf(site);
    Begin(*site);
    ASSERT_EQ(component->GetState(), DravonCraftingBaseComponent::kStateUserCrafting);
    // Taking the lines also empties the record, so what the start of the work caused does not mix
    // with the lines of the completion checked below.
    TakeProbed();
    component->TickCrafting(3.0f);
    EXPECT_TRUE(EntitiesOf(BedTemplate).empty()) << "three of four seconds of work";
    // The step longer than what is left finishes the site; no later item
    // takes the rest.
    component->TickCrafting(5.0f);

    const std::vector<DravonGameEntity*> beds = EntitiesOf(BedTemplate);
    // Must stop the test when it fails, because the next line reads the first element.
    ASSERT_EQ(beds.size(), 1u) << Log.All();
    DravonGameEntity* bed = beds[0];
    // Exact comparison works here: 3.0 and 1.5 have exact float values and are expected to be
    // passed on without arithmetic.
    EXPECT_EQ(bed->GetGlobalPosition().x, 3.0f);
    EXPECT_EQ(bed->GetGlobalPosition().z, 1.5f);
    EXPECT_EQ(bed->GetLayer(), 2);
    EXPECT_TRUE(bed->GetSavableFlag()) << "built equipment is kept in saved games";
    EXPECT_TRUE(Scene->IsScheduledForKill(site));
    EXPECT_EQ(BuiltCalls(), "item");
    EXPECT_TRUE(IsLastBuilt(bed)) << "the scene's script is handed the new bed";

    // Idle at once, the order ended, the ingredients used up.
    EXPECT_EQ(component->GetState(), DravonCraftingBaseComponent::kStateIdle);
    EXPECT_FALSE(component->IsInitialized());
    EXPECT_EQ(component->GetBlockedItems().GetTotalItemCount(), 0);
    // Zero tells completion from cancelling: a cancelled order puts its three pieces of wood back
    // into this stock, a completed one does not.
    EXPECT_EQ(GlobalWood(), 0);
    const Heard heard = TakeProbed();
    // The last part of the line is the outcome the crafter is told, true for a completed order;
    // the cancel tests expect false in the same place.
    EXPECT_TRUE(Has(heard, "crafter:report:Site:true")) << Joined(heard);
    EXPECT_TRUE(Has(heard, "op:CRAFTINGCOMPLETE")) << Joined(heard);
    EXPECT_TRUE(Has(heard, "op:STOPCURRENTACTION")) << Joined(heard);

    // The next update of the site runs no cleanup of its own.
    component->UpdateDevice(0.1f);
    EXPECT_EQ(component->GetState(), DravonCraftingBaseComponent::kStateIdle);
}

// One second of work fills the user phase exactly and starts the ten second wait. Nine seconds of
// updates leave the bed unbuilt, and the tenth both builds it and returns the site to idle in the
// same call.
TEST_F(ConstructionSite, ASiteWithADevicePhaseCompletesWhenTheWaitIsOver)
{
    DravonItemEntity* site = OrderedSite(kBed, 1.0f, 10.0f);
    ASSERT_NE(site, nullptr);
    DravonConstructionComponent* component = SiteOf(site);
    Begin(*site);
    component->TickCrafting(1.0f);
    ASSERT_EQ(component->GetState(), DravonCraftingBaseComponent::kStateDeviceCrafting);
    component->UpdateDevice(9.0f);
    EXPECT_TRUE(EntitiesOf(BedTemplate).empty());
    component->UpdateDevice(1.0f);
    EXPECT_EQ(EntitiesOf(BedTemplate).size(), 1u);
    EXPECT_EQ(component->GetState(), DravonCraftingBaseComponent::kStateIdle);
}

// Neither kind is replaced by a new entity: the site reports to its own entity and to the crafter,
// and stays in the scene with its order ended.
TEST_F(ConstructionSite, DefenceSpotsAndBuildStationsStayAndReportTheirCompletion)
{
    // A defence spot completes by work; a build station at the end of the
    // day or night, worked on or not.
    DravonItemEntity* defence = OrderedSite(kBarricade, 2.0f, 0.0f, Matrix::ONE, "Defence");
    // Fifty seconds of work that nobody begins, so the completion further down can only come from
    // the end of the day or night.
    DravonItemEntity* station = OrderedSite(kGenerator, 50.0f, 0.0f, Matrix::ONE, "Station");
    // Checked together before either pointer is used; a failed placement ends the test here.
    ASSERT_TRUE(defence != nullptr && station != nullptr);
    Begin(*defence);
    TakeProbed();
    // Exactly the two seconds the order asks for, so this one step completes it.
    SiteOf(defence)->TickCrafting(2.0f);
    Heard heard = TakeProbed();
    EXPECT_TRUE(Has(heard, "site:COMPLETEDEFENCECONSTRUCTION")) << Joined(heard);
    EXPECT_TRUE(Has(heard, "crafter:report:Defence:true")) << Joined(heard);

    station->OnEndDayOrNight(false);
    heard = TakeProbed();
    EXPECT_TRUE(Has(heard, "site:COMPLETE_BS_CONSTRUCTION")) << Joined(heard);
    EXPECT_TRUE(Has(heard, "crafter:report:Station:true")) << Joined(heard);
    EXPECT_FALSE(SiteOf(station)->IsInitialized());
    // The first call ended the order, so a second one finds no order to complete and must send
    // nothing, neither to the site nor to the crafter.
    station->OnEndDayOrNight(false);
    EXPECT_TRUE(TakeProbed().empty()) << "a finished order completes once";

    // A defence spot is not finished by the night.
    DravonItemEntity* second = OrderedSite(kBarricade, 2.0f, 0.0f, Matrix::ONE, "Defence2");
    TakeProbed();
    // Nobody has begun work on this site. Its order must survive the call that completes a build
    // station, which shows that the night looks at the kind of item.
    second->OnEndDayOrNight(false);
    EXPECT_TRUE(SiteOf(second)->IsInitialized());

    for (DravonItemEntity* kept : {defence, station})
        EXPECT_FALSE(Scene->IsScheduledForKill(kept));
    EXPECT_TRUE(EntitiesOf(BedTemplate).empty());
    EXPECT_EQ(BuiltCalls(), "") << "only shelter items are announced";
    // The two completed orders put nothing back. The third site still keeps its own pieces
    // blocked, and those do not count in the global stock.
    EXPECT_EQ(GlobalWood(), 0) << "the ingredients are used up";
}

// Covers a cancel during the work and one before it for the bed, and one of the two for the other
// kinds. The wood comes back and the crafter hears false in each row; what differs is whether the
// site goes and whether an operator is stopped.
TEST_F(ConstructionSite, ACancelReturnsTheIngredientsAndRemovesOnlyShelterItemSites)
{
    const struct
    {
        i32 item;
        bool working;
        const char* cancelEvent; // null: the site removes itself
    } cases[] = {
        {kBed, true, nullptr},
        {kBed, false, nullptr},
        {kBarricade, true, "site:CANCELDEFENCECONSTRUCTION"},
        {kGenerator, false, "site:CANCEL_BS_CONSTRUCTION"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "item " << c.item << (c.working ? " being worked on" : " idle"));
        // Clears the pieces returned in the row before. Without this the second row would count
        // six instead of three, as the stock outlives a site.
        GetDravonGlobalState().GetGlobalInventory().RemoveItems(NameString("Wood"), 99, false);
        DravonItemEntity* site = OrderedSite(c.item);
        ASSERT_NE(site, nullptr);
        if (c.working)
            Begin(*site);
        // Drops the lines from the order and from the start of work, so only those of the cancel
        // are examined.
        TakeProbed();
        Cancel(*site);

        DravonConstructionComponent* component = SiteOf(site);
        EXPECT_EQ(GlobalWood(), 3);
        EXPECT_EQ(component->GetBlockedItems().GetTotalItemCount(), 0);
        EXPECT_EQ(component->GetState(), DravonCraftingBaseComponent::kStateIdle);
        EXPECT_FALSE(component->IsInitialized());
        // The two sides must agree in both directions: a row without a cancel event expects the
        // site to be scheduled for removal, a row with one expects it to stay.
        EXPECT_EQ(Scene->IsScheduledForKill(site), c.cancelEvent == nullptr);
        const Heard heard = TakeProbed();
        EXPECT_TRUE(Has(heard, "crafter:report:Site:false")) << Joined(heard);
        if (c.cancelEvent != nullptr)
            EXPECT_TRUE(Has(heard, c.cancelEvent)) << Joined(heard);
        // Compared with the flag rather than just expected, so an idle site that sent a stop to
        // the operator would fail as well.
        EXPECT_EQ(Has(heard, "op:STOPCURRENTACTION"), c.working) << Joined(heard);
        EXPECT_TRUE(EntitiesOf(BedTemplate).empty());
        // Defence and station sites survive their cancel, so the test takes the site out itself
        // before the next row places another one of the same name.
        Scene->RemoveEntityNow(site);
    }
}

// The order is handed over while the crafter exists and finishes after it has left the scene. The
// bed must still appear, and the missing crafter must be passed over without a report.
TEST_F(ConstructionSite, ASiteWhoseCrafterIsGoneFinishesWithoutReporting)
{
    DravonItemEntity* site = OrderedSite(kBed);
    ASSERT_NE(site, nullptr);
    Scene->RemoveEntityNow(Crafter);
    // The fixture's pointer is cleared along with the entity, so nothing reaches for the removed
    // crafter through it.
    Crafter = nullptr;
    Begin(*site);
    SiteOf(site)->TickCrafting(4.0f);
    EXPECT_EQ(EntitiesOf(BedTemplate).size(), 1u);
    // Searches inside the lines instead of comparing them, because a crafter line of whatever kind
    // would be wrong here.
    for (const std::string& line : TakeProbed())
        EXPECT_EQ(line.find("crafter:"), std::string::npos) << line;
}

// The shelf's definition names a template that does not exist. Completion goes on regardless: the
// site is removed, the script is called with nil in place of an entity, and the crafter is still
// told true.
TEST_F(ConstructionSite, EquipmentWhoseTemplateIsMissingStillRemovesTheSiteAndAnnouncesNil)
{
    DravonItemEntity* site = OrderedSite(kShelf);
    ASSERT_NE(site, nullptr);
    Begin(*site);
    SiteOf(site)->TickCrafting(4.0f);
    EXPECT_TRUE(Scene->IsScheduledForKill(site));
    EXPECT_EQ(BuiltCalls(), "nil");
    EXPECT_TRUE(Log.Contains("Unable to find template: NoSuchTemplate")) << Log.All();
    EXPECT_TRUE(Has(TakeProbed(), "crafter:report:Site:true"));
}

TEST_F(ConstructionSite, ASiteWhoseItemLostItsDefinitionIsCancelledButKept)
{
    // A saved site whose configuration changed: it may be a defence spot or
    // build station of the level, so it is not removed unseen.
    DravonItemEntity* site = OrderedSite(99);
    ASSERT_NE(site, nullptr);
    Begin(*site);
    TakeProbed();
    // These four seconds would finish the work, as they do for the bed. With the definition gone,
    // the same step ends in the cancel path instead.
    SiteOf(site)->TickCrafting(4.0f);
    EXPECT_FALSE(Scene->IsScheduledForKill(site));
    EXPECT_FALSE(SiteOf(site)->IsInitialized());
    EXPECT_EQ(SiteOf(site)->GetState(), DravonCraftingBaseComponent::kStateIdle);
    EXPECT_EQ(GlobalWood(), 3) << "the ingredients return";
    EXPECT_EQ(BuiltCalls(), "");
    const Heard heard = TakeProbed();
    EXPECT_TRUE(Has(heard, "crafter:report:Site:false")) << Joined(heard);
    // Both outcomes are checked, as a completion reported in addition to the cancel would
    // otherwise pass unnoticed.
    EXPECT_FALSE(Has(heard, "crafter:report:Site:true")) << Joined(heard);
    EXPECT_TRUE(Log.Contains("crafted item index 99 names no item definition")) << Log.All();
}

// Counts beds against three dwellers: one is placed at the start and three are built, so the count
// runs 1, 2, 3, 4. The unlock has to come at 3, and the fourth bed must not cause a second call to
// the store.
TEST_F(ConstructionSite, TheBedThatGivesEveryDwellerOneUnlocksTheAchievementAndLaterBedsAskAgainHarmlessly)
{
    DravonItemEntity* first = Place(BedTemplate, "Bed1");
    ASSERT_NE(first, nullptr);
    Scene->AddDweller(Operator);
    Scene->AddDweller(Crafter);
    Scene->AddDweller(PlaceProbed("Ilse", "ilse"));
    // Orders a bed and completes it with a single step of four seconds, leaving one more bed in
    // the scene per call.
    const auto build = [this]()
    {
        DravonItemEntity* site = OrderedSite(kBed);
        Begin(*site);
        SiteOf(site)->TickCrafting(4.0f);
    };
    const char* set = "SetAchievement BEDS_FOR_ALL_DWELLERS";

    build();
    // The bed placed by hand counts like a built one, and the site that was just completed does
    // not count as a bed.
    EXPECT_EQ(Scene->GetBedCount(), 2);
    EXPECT_FALSE(GetDravonAchievementList().IsUnlocked(DravonConstructionComponent::kBedsForAllAchievement))
        << "two beds for three dwellers";
    build();
    EXPECT_TRUE(GetDravonAchievementList().IsUnlocked(DravonConstructionComponent::kBedsForAllAchievement));
    EXPECT_EQ(Store.CountCalls(set), 1);
    build();
    EXPECT_EQ(Scene->GetBedCount(), 4);
    EXPECT_EQ(Store.CountCalls(set), 1) << "asked again, unlocked once";
    EXPECT_FALSE(Log.Contains("cannot unlock")) << Log.All();

    // Other equipment never asks.
    DravonItemEntity* bench = OrderedSite(kBench);
    Begin(*bench);
    SiteOf(bench)->TickCrafting(4.0f);
    EXPECT_EQ(EntitiesOf(BenchTemplate).size(), 1u);
    EXPECT_EQ(Store.CountCalls(set), 1);
}

// Writes a site with one of its four seconds done, reads it into a second site and finishes it
// there. The crafter is saved as a GUID, so the pointer is missing between loading and the end of
// the scene's set-up.
TEST_F(ConstructionSite, ALoadedSiteFindsItsCrafterAgainAfterTheSceneIsSetUp)
{
    DravonItemEntity* site = OrderedSite(kBed, 4.0f);
    ASSERT_NE(site, nullptr);
    Begin(*site);
    SiteOf(site)->TickCrafting(1.0f);
    const testsupport::ScratchFile scratch("ConstructionSiteState");
    const std::string& path = scratch.Path();
    {
        FileWriter writer(("/" + path).c_str(), nullptr, nullptr, kFileFlagNone);
        ASSERT_TRUE(SiteOf(site)->SolidSerializeToWriter(writer, kModeChecked));
        ASSERT_TRUE(writer.Commit());
    }
    // Placed without an order, so the order seen after reading can only have come from the file.
    DravonItemEntity* loaded = Place(SiteTemplate, "Loaded");
    ASSERT_NE(loaded, nullptr);
    DravonConstructionComponent* component = SiteOf(loaded);
    {
        FileReader reader(("/" + path).c_str(), nullptr, nullptr, 0);
        ASSERT_TRUE(component->SolidDeserializeFromReader(reader, kModeChecked));
    }
    EXPECT_TRUE(component->IsInitialized());
    EXPECT_EQ(component->GetCrafterGUID(), Crafter->GetGUID());
    EXPECT_EQ(component->GetCrafter(), nullptr) << "found by GUID only once the scene is set up";
    loaded->OnAfterSceneInit();
    EXPECT_EQ(component->GetCrafter(), Crafter);

    TakeProbed();
    Begin(*loaded);
    // Three seconds are enough only because the first one was saved: 1 + 3 = 4. Had the elapsed
    // time been lost, the order would still be open and no report would arrive.
    component->TickCrafting(3.0f);
    EXPECT_TRUE(Has(TakeProbed(), "crafter:report:Loaded:true"));
}

// Goes through the real path instead of the fixture's hand-over: begin and craft events to the
// bench, which puts the order on the station. The wood is followed through it: 5 in stock, 2
// blocked in the site, 3 left.
TEST_F(ConstructionSite, ACraftersBuildStationOrderGivesTheStationASiteThatTheNightCompletes)
{
    // The workbench's real crafting component hands the order over; the
    // station has no site of its own and gets one by class name.
    DravonItemElementConfig& generator = GetDravonItemConfig().GetEntries()[kGenerator];
    // Must equal the name under which the station entity is placed below.
    generator.m_buildstationItemName.Set("Station");
    DravonItemElementCraftingRecipe recipe;
    recipe.m_name = generator.m_name;
    // Matches the tag in the bench's template; the recipe belongs to that device.
    recipe.m_crafterDevice.Set("Workbench");
    DravonEquipmentItemEntryCraftingIngredient wood;
    wood.m_item.Set("Wood");
    wood.m_count = 2.0f;
    recipe.m_ingredients.Add(wood);
    generator.m_craftingRecipes.Add(recipe);
    DravonItemEntityTemplate* benchTemplate = MakeItemTemplate("TestWorkbench", "<Entry Tag=\"Workbench\" />", nullptr);
    benchTemplate->GetComponents().Add(new DravonCraftingComponentConfig());
    DravonItemEntity* bench = Place(benchTemplate, "Bench");
    DravonItemEntity* station = PlaceProbed("Station", "station");
    ASSERT_TRUE(bench != nullptr && station != nullptr);
    // Makes sure that the site found after the order was added by it.
    ASSERT_EQ(SiteOf(station), nullptr);
    GetDravonGlobalState().GetGlobalInventory().AddItems(NameString("Wood"), 5);

    // The bench is begun before it gets the order, as this event gives it the inventory and the
    // operator.
    DravonContinueCraftingRequest begin;
    begin.Inventory = &GetDravonGlobalState().GetGlobalInventory();
    begin.Operator = Operator;
    bench->SendGameEvent(DRAVON_EVENT_BEGINORCONTINUECRAFTING, &begin, true);
    DravonCraftRequest order;
    order.Crafter = bench;
    order.ItemIndex = kGenerator;
    order.Count = 1;
    order.Source = &GetDravonGlobalState().GetGlobalInventory();
    // Points into the recipe list of the configuration, so no recipe may be added to that list
    // while the request is in use.
    order.Recipe = &generator.m_craftingRecipes[0];
    order.Operator = Operator;
    bench->SendGameEvent(DRAVON_EVENT_CRAFT, &order, true);

    DravonConstructionComponent* site = SiteOf(station);
    ASSERT_NE(site, nullptr) << Log.All();
    EXPECT_TRUE(site->IsInitialized());
    EXPECT_EQ(site->GetCrafter(), bench);
    EXPECT_EQ(site->GetBlockedItems().GetItemCount(NameString("Wood")), 2);
    EXPECT_EQ(GlobalWood(), 3);
    EXPECT_TRUE(Has(TakeProbed(), "station:BEGIN_BS_CONSTRUCTION"));

    // No work was done on the station; the end of the day or night alone completes the order.
    station->OnEndDayOrNight(false);
    EXPECT_TRUE(Has(TakeProbed(), "station:COMPLETE_BS_CONSTRUCTION"));
    EXPECT_FALSE(site->IsInitialized());
    EXPECT_EQ(site->GetBlockedItems().GetTotalItemCount(), 0);
    EXPECT_FALSE(Scene->IsScheduledForKill(station));
}

// ---- Sites that start their own order ----

class AutoConstruction : public ConstructionSite
{
protected:
    // Gives a template both the construction component and the one that starts an order by itself.
    // Tests pass the template's name, since that name decides which item is ordered, and the
    // seconds of work the order is to take.
    DravonItemEntityTemplate* LevelSiteTemplate(const char* name, float seconds)
    {
        DravonItemEntityTemplate* made = MakeItemTemplate(name, "", "site");
        made->GetComponents().Add(new DravonConstructionComponentConfig());
        // The template owns its configurations.
        auto* autoConstruction = new DravonAutoConstructionComponentConfig();
        autoConstruction->m_craftTotalTime = seconds;
        made->GetComponents().Add(autoConstruction);
        return made;
    }
};

// Placing the site is enough to start the order; no crafter or request is involved. That is why
// the crafter's GUID is null and no ingredients are blocked, while the remaining path to the
// finished bench is the usual one.
TEST_F(AutoConstruction, ALevelSiteOrdersTheItemThatNamesItsTemplateAndIsBuiltByWork)
{
    DravonItemEntity* site = Place(LevelSiteTemplate("TestLevelSite", 5.0f), "LevelSite");
    ASSERT_NE(site, nullptr);
    DravonConstructionComponent* component = SiteOf(site);
    ASSERT_NE(component, nullptr);
    EXPECT_TRUE(component->IsInitialized());
    EXPECT_EQ(component->GetCraftedItemIndex(), static_cast<u32>(kBench));
    EXPECT_TRUE(component->GetCrafterGUID().IsNull());
    EXPECT_EQ(component->GetBlockedItems().GetTotalItemCount(), 0);

    Begin(*site);
    // Half a second short of the five seconds set in the template; the next step closes the gap
    // exactly.
    component->TickCrafting(4.5f);
    EXPECT_TRUE(EntitiesOf(BenchTemplate).empty()) << "five seconds of work";
    component->TickCrafting(0.5f);
    EXPECT_EQ(EntitiesOf(BenchTemplate).size(), 1u);
    EXPECT_TRUE(Scene->IsScheduledForKill(site));
}

TEST_F(AutoConstruction, ASiteThatNoItemNamesStartsNothing)
{
    // "TestSite2" is no definition's site; "testlevelsite" differs in case.
    for (const char* name : {"TestSite2", "testlevelsite"})
    {
        SCOPED_TRACE(name);
        DravonItemEntity* site = Place(LevelSiteTemplate(name, 5.0f), name);
        ASSERT_NE(site, nullptr);
        // The construction component is there, but without a matching definition it stays without
        // an order.
        EXPECT_FALSE(SiteOf(site)->IsInitialized());
    }
    EXPECT_EQ(DravonAutoConstructionComponent::FindDefinitionOfSite(""), -1)
        << "definitions without a site never match";
}
} // namespace constructiontest
