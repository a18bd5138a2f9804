// Upgrades: the upgrade's recipes, the site set where the hidden equipment
// stands, and what is left when the site completes or is cancelled.
#include "ConstructionSiteFixture.h"

#include "game/items/crafting/DravonUpgradeComponent.h"
#include "scene/entities/EntityConstants.h"

namespace constructiontest
{
namespace
{
// The templates below spell the same tag out in their entry text, so a change here has to be made
// there too; otherwise no recipe would match the stove.
constexpr const char* kStoveTag = "Stove";

// A stove ("TestStove", tag "Stove") that upgrades into Stove2, whose one
// recipe is made at a stove from 2 pieces of wood; Stove2's site and the
// upgraded stove; a definition "Stove3" whose site template is missing.
class Upgrade : public ConstructionSite
{
protected:
    void SetUp() override
    {
        ConstructionSite::SetUp();
        DravonItemElementConfig& stove2 = GetDravonItemConfig().GetEntries()[kStove2];
        DravonItemElementCraftingRecipe recipe;
        recipe.m_name = stove2.m_name;
        recipe.m_crafterDevice.Set(kStoveTag);
        DravonEquipmentItemEntryCraftingIngredient wood;
        wood.m_item.Set("Wood");
        wood.m_count = 2.0f;
        recipe.m_ingredients.Add(wood);
        // The list keeps a copy, which is why the same local recipe can be given another device
        // and added again without changing the first.
        stove2.m_craftingRecipes.Add(recipe);
        // A recipe made elsewhere is not this stove's.
        recipe.m_crafterDevice.Set("Workbench");
        stove2.m_craftingRecipes.Add(recipe);
        // Defining moves the definitions: the stove's first recipe is taken
        // before, not read through the old reference after.
        const DravonItemElementCraftingRecipe stoveRecipe = stove2.m_craftingRecipes[0];
        Define("Stove3", DravonItemElementConfig::kDeployUpgrade, "TestStove2", "NoSuchSite");
        // Depends on Define having put Stove3 directly behind Stove2, where kStove3 points.
        GetDravonItemConfig().GetEntries()[kStove3].m_craftingRecipes.Add(stoveRecipe);

        StoveTemplate = MakeItemTemplate("TestStove", "<Entry Tag=\"Stove\" />", nullptr);
        auto* upgrade = new DravonUpgradeComponentConfig();
        upgrade->m_upgradedItemName.Set("Stove2");
        StoveTemplate->GetComponents().Add(upgrade);
        DravonItemEntityTemplate* site = MakeItemTemplate("TestStove2Site", "", "site");
        site->GetComponents().Add(new DravonConstructionComponentConfig());
        UpgradedTemplate = MakeItemTemplate("TestStove2", "", nullptr);
        // Five pieces against a recipe of two: an order leaves 3 in stock and a cancelled one
        // brings the stock back to 5, the numbers the tests check.
        GetDravonGlobalState().GetGlobalInventory().AddItems(NameString("Wood"), 5);
    }

    // Gives null for a null entity. The cast is unchecked and relies on the lookup using this
    // class's own name.
    static DravonUpgradeComponent* UpgradeOf(DravonGameEntity* entity)
    {
        return entity == nullptr ? nullptr
                                 : static_cast<DravonUpgradeComponent*>(entity->FindComponentByClassName(
                                       NameString(DravonUpgradeComponent::kRTTIClassName), false));
    }

    // The operator asks for the upgrade panel, then chooses `item`'s first
    // recipe.
    void Order(DravonItemEntity& stove, i32 item)
    {
        // Two events in a fixed order: the first must bring the component to the recipe choice,
        // because an order is ignored outside it. If the check between them fails, only this
        // helper ends and the calling test goes on.
        DravonContinueCraftingRequest begin;
        begin.Inventory = &GetDravonGlobalState().GetGlobalInventory();
        begin.Operator = Operator;
        stove.SendGameEvent(DRAVON_EVENT_BEGINORCONTINUEUPGRADING, &begin, true);
        ASSERT_EQ(UpgradeOf(&stove)->GetState(), DravonCraftingBaseComponent::kStateChoosingRecipe);
        DravonCraftRequest request;
        request.Crafter = &stove;
        request.ItemIndex = item;
        request.Count = 1;
        request.Source = &GetDravonGlobalState().GetGlobalInventory();
        // Points into the item configuration itself. Defining another item moves the definitions,
        // so nothing may be defined while such a pointer is in use.
        request.Recipe = &GetDravonItemConfig().GetEntries()[item].m_craftingRecipes[0];
        request.Operator = Operator;
        stove.SendGameEvent(DRAVON_EVENT_CRAFT, &request, true);
    }

    static constexpr i32 kStove3 = kStove2 + 1;
    DravonItemEntityTemplate* StoveTemplate = nullptr;
    DravonItemEntityTemplate* UpgradedTemplate = nullptr;
};
} // namespace

TEST_F(Upgrade, TheStoveOffersOnlyTheUpgradesRecipesMadeAtAStove)
{
    DravonItemEntity* stove = Place(StoveTemplate, "Stove");
    ASSERT_NE(stove, nullptr);
    const DravonUpgradeComponent* upgrade = UpgradeOf(stove);
    ASSERT_NE(upgrade, nullptr);
    ASSERT_EQ(upgrade->GetAvailableRecipes().Size(), 1);
    // Compares addresses: the component offers the configuration's own recipe, not a copy. Of the
    // two recipes of Stove2, the one for the Workbench is filtered out.
    EXPECT_EQ(upgrade->GetAvailableRecipes()[0], &GetDravonItemConfig().GetEntries()[kStove2].m_craftingRecipes[0]);
    EXPECT_TRUE(upgrade->IsBlockedByRemoteCrafting()) << "whatever the configuration says";
}

TEST_F(Upgrade, AnUpgradeNamingNoUpgradeDefinitionOffersNothing)
{
    const struct
    {
        const char* upgradedItem;
        bool logged;
    } cases[] = {
        {"Missing", true}, // names no definition
        {"Bed", false},    // no upgrade
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.upgradedItem);
        DravonItemEntityTemplate* odd =
            MakeItemTemplate((std::string("Odd") + c.upgradedItem).c_str(), "<Entry Tag=\"Stove\" />", nullptr);
        auto* config = new DravonUpgradeComponentConfig();
        config->m_upgradedItemName.Set(c.upgradedItem);
        odd->GetComponents().Add(config);
        // Cleared for each case, so that the message about "Missing" cannot be found while "Bed"
        // is checked. "Bed" is a known definition of another kind, which gives an empty offer
        // without a message.
        Log.Clear();
        DravonItemEntity* stove = Place(odd, c.upgradedItem);
        ASSERT_NE(stove, nullptr);
        EXPECT_TRUE(UpgradeOf(stove)->GetAvailableRecipes().IsEmpty());
        EXPECT_EQ(Log.Contains(std::string("Equipment element with name: ") + c.upgradedItem + " not found"),
                  c.logged)
            << Log.All();
    }
}

// The upgrade's site of the running scene that has an order.
DravonGameEntity* PendingSite(const DravonScene& scene)
{
    for (const SafePointer<DravonGameEntity>& entity : scene.GetGameEntities())
    {
        // Sites without an order are passed over. The first match wins, so the result is clear
        // only while the scene holds a single ordered site.
        DravonConstructionComponent* construction = SiteOf(entity.Get());
        if (construction != nullptr && construction->IsInitialized())
            return entity.Get();
    }
    return nullptr;
}

TEST_F(Upgrade, TheChoiceHidesTheStoveAndSetsTheUpgradesSiteInItsPlace)
{
    // Away from the origin, so that a site left at a default position would fail the checks on x
    // and z.
    DravonItemEntity* stove = Place(StoveTemplate, "Stove", At(4.0f, 0.0f, 2.0f));
    ASSERT_NE(stove, nullptr);
    Order(*stove, kStove2);

    DravonUpgradeComponent* upgrade = UpgradeOf(stove);
    EXPECT_EQ(upgrade->GetState(), DravonCraftingBaseComponent::kStateWaitingForRemoteSites);
    EXPECT_EQ(upgrade->GetRemoteConstructionSiteCount(), 1u);
    // Hidden, not removed: the stove remains the crafter the site belongs to and has to receive
    // its report.
    EXPECT_TRUE(stove->IsHidden());
    DravonCrafterEnabledQuery usable;
    stove->SendGameEvent(DRAVON_EVENT_ISUSINGCRAFTERENABLED, &usable, true);
    EXPECT_FALSE(usable.Answer) << "busy while its upgrade is built";

    DravonGameEntity* site = PendingSite(*Scene);
    ASSERT_NE(site, nullptr) << Log.All();
    EXPECT_EQ(site->GetGlobalPosition().x, 4.0f);
    EXPECT_EQ(site->GetGlobalPosition().z, 2.0f);
    DravonConstructionComponent* construction = SiteOf(site);
    EXPECT_TRUE(construction->IsInitialized());
    EXPECT_EQ(construction->GetCrafter(), stove);
    EXPECT_EQ(construction->GetCraftedItemIndex(), static_cast<u32>(kStove2));
    // The wood is split between site and stock, 2 + 3 = 5; the blocked part can still be given
    // back if the site is cancelled.
    EXPECT_EQ(construction->GetBlockedItems().GetItemCount(NameString("Wood")), 2);
    EXPECT_EQ(GlobalWood(), 3);
}

TEST_F(Upgrade, TheSitesReportLeavesTheUpgradedStoveOrAFreshCopyOfTheOldOne)
{
    for (const bool completed : {true, false})
    {
        SCOPED_TRACE(completed ? "completed" : "cancelled");
        // A completed first pass leaves 3 pieces of wood. Draining the stock before adding 5 gives
        // both passes the same start.
        GetDravonGlobalState().GetGlobalInventory().RemoveItems(NameString("Wood"), 99, false);
        GetDravonGlobalState().GetGlobalInventory().AddItems(NameString("Wood"), 5);
        DravonItemEntity* stove = Place(StoveTemplate, "Stove", At(4.0f, 0.0f, 2.0f));
        ASSERT_NE(stove, nullptr);
        // Counted after placing and before ordering, so the old stove is included and the site's
        // outcome is not.
        const size_t stovesBefore = EntitiesOf(StoveTemplate).size();
        const size_t upgradedBefore = EntitiesOf(UpgradedTemplate).size();
        Order(*stove, kStove2);
        DravonGameEntity* site = PendingSite(*Scene);
        ASSERT_NE(site, nullptr);
        if (completed)
        {
            Begin(*site);
            // Far more work than the recipe needs, so the site completes and reports within this
            // one call.
            SiteOf(site)->TickCrafting(100000.0f);
        }
        else
        {
            Cancel(*site);
        }

        // Still readable after the report, because the stove is only scheduled for removal and not
        // yet destroyed.
        DravonUpgradeComponent* upgrade = UpgradeOf(stove);
        EXPECT_EQ(upgrade->GetState(), DravonCraftingBaseComponent::kStateIdle);
        EXPECT_EQ(upgrade->GetRemoteConstructionSiteCount(), 0u);
        EXPECT_TRUE(Scene->IsScheduledForKill(stove)) << "the hidden stove goes either way";
        EXPECT_TRUE(Scene->IsScheduledForKill(site));
        const std::vector<DravonGameEntity*> upgraded = EntitiesOf(UpgradedTemplate);
        const std::vector<DravonGameEntity*> stoves = EntitiesOf(StoveTemplate);
        EXPECT_EQ(upgraded.size(), upgradedBefore + (completed ? 1u : 0u));
        // The scheduled stove still counts as an entity. Completion therefore leaves the number of
        // stoves as it was, and a cancelled site adds one, the fresh copy.
        ASSERT_EQ(stoves.size(), completed ? stovesBefore : stovesBefore + 1);
        if (!completed)
        {
            // The copy was added last, so it stands at the end of the list.
            DravonGameEntity* copy = stoves.back();
            EXPECT_NE(copy, stove) << "a new entity of the same template";
            EXPECT_FALSE(copy->IsHidden());
            EXPECT_EQ(copy->GetGlobalPosition().x, 4.0f);
            EXPECT_EQ(GlobalWood(), 5) << "the ingredients come back";
        }
        else
        {
            EXPECT_EQ(GlobalWood(), 3);
        }

        // A further report without a pending site changes nothing.
        DravonRemoteCraftingReport late;
        late.Site = site;
        stove->SendGameEvent(DRAVON_EVENT_REMOTECRAFTINGCOMPLETED, &late, true);
        EXPECT_EQ(EntitiesOf(StoveTemplate).size(), stoves.size());
        // No scene update runs here to carry out the scheduled removals. Taking both out by hand
        // keeps the old site from being found by PendingSite in the second pass.
        for (DravonGameEntity* gone : {static_cast<DravonGameEntity*>(stove), site})
            Scene->RemoveEntityNow(gone);
    }
}

TEST_F(Upgrade, AnUpgradeWhoseSiteCannotBeMadeShowsTheStoveAgainAndIsIdle)
{
    DravonItemEntity* stove = Place(StoveTemplate, "Stove");
    ASSERT_NE(stove, nullptr);
    Log.Clear();
    // The missing site template is noticed while the order is handled, so everything is already
    // undone when this returns: the stove is shown, no site is pending and all 5 pieces of wood
    // are in stock.
    Order(*stove, kStove3);
    DravonUpgradeComponent* upgrade = UpgradeOf(stove);
    EXPECT_EQ(upgrade->GetState(), DravonCraftingBaseComponent::kStateIdle);
    EXPECT_EQ(upgrade->GetRemoteConstructionSiteCount(), 0u);
    EXPECT_FALSE(stove->IsHidden());
    EXPECT_EQ(GlobalWood(), 5) << "nothing was taken";
    EXPECT_TRUE(Log.Contains("The upgrade site \"NoSuchSite\" of Stove could not be set up")) << Log.All();

    // It can be ordered again.
    Order(*stove, kStove2);
    EXPECT_EQ(upgrade->GetState(), DravonCraftingBaseComponent::kStateWaitingForRemoteSites);
}

TEST_F(Upgrade, TheCraftersOwnBeginAndStoreEventsAreIgnored)
{
    DravonItemEntity* stove = Place(StoveTemplate, "Stove");
    ASSERT_NE(stove, nullptr);
    DravonContinueCraftingRequest begin;
    begin.Inventory = &GetDravonGlobalState().GetGlobalInventory();
    begin.Operator = Operator;
    stove->SendGameEvent(DRAVON_EVENT_BEGINORCONTINUECRAFTING, &begin, true);
    // The request is the same kind that opens the upgrade panel in Order; only the event differs.
    // The upgrade component must not react to it, or a device that also has an ordinary crafter
    // would open both.
    EXPECT_EQ(UpgradeOf(stove)->GetState(), DravonCraftingBaseComponent::kStateIdle);
    DravonCraftedItemsQuery items;
    stove->SendGameEvent(DRAVON_EVENT_GETCRAFTEDITEMS, &items, true);
    // Still null, as no one filled in the query: an upgrade has no store of products to show.
    EXPECT_EQ(items.CraftedItems, nullptr);

    // An order outside the panel's choice does nothing.
    DravonCraftRequest request;
    // Item and recipe are the ones Order uses successfully. What is missing is the begin event, so
    // the component is still idle and must neither hide the stove nor change state.
    request.ItemIndex = kStove2;
    request.Count = 1;
    request.Source = &GetDravonGlobalState().GetGlobalInventory();
    request.Recipe = &GetDravonItemConfig().GetEntries()[kStove2].m_craftingRecipes[0];
    stove->SendGameEvent(DRAVON_EVENT_CRAFT, &request, true);
    EXPECT_FALSE(stove->IsHidden());
    EXPECT_EQ(UpgradeOf(stove)->GetState(), DravonCraftingBaseComponent::kStateIdle);
}
} // namespace constructiontest
