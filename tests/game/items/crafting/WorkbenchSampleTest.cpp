// The sample's workbench over the built data: the template "Shelter/Workbench"
// with its crafting and dynamic-mesh components, its script classes from
// common/scripts and the slats recipe of the sample item configuration. One
// order of two slats, begun through the bench's crafting action for a
// worker and chosen as the crafting panel would, runs its two user phases
// and delivers the slats into the shelter's stock, while the bench's look
// and its action's count follow the run.
#include "../../SampleScriptHost.h"
#include "app/game/Game.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/items/crafting/DravonConstructionComponent.h"
#include "game/items/crafting/DravonCraftingBaseComponent.h"
#include "game/items/crafting/DravonCraftingRecords.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "scene/MeshEntity.h"
#include "script/LuaWrapper.h"
#include "support/BuiltDataFixture.h"
#include "support/ConsoleCapture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace workbenchsample
{
constexpr const char* kWood = "Wood";
constexpr const char* kSlats = "Slats";
const char* const kLooks[] = {"~Crafter_Empty", "~Crafter_Crafting", "~Crafter_Full"};

class WorkbenchSample : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        m_console = std::make_unique<testsupport::ConsoleCapture>(m_home.Path());
        ASSERT_TRUE(m_scripts.Start());
        ASSERT_TRUE(GetDravonItemConfig().Load());
        GetDravonGameDelegate().SetScavengeForTesting(false);
        GetDravonGameDelegate().SetDayForTesting(true);
        // The sample's day: 7 to 21 in 600 s, so a game hour of work takes
        // 600 / 14 s of the gameplay clock.
        DravonMainParams& params = GetDravonMainParams();
        m_dayDuration = params.m_dayDurationInSeconds;
        m_dayBegin = params.m_dayBeginHour;
        m_dayEnd = params.m_dayEndHour;
        params.m_dayDurationInSeconds = 600.0f;
        params.m_dayBeginHour = 7;
        params.m_dayEndHour = 21;
        m_scene = &DravonScene::StartNew();
        Stock().GetElements().Clear();
        Stock().GetEquippedIndices().Clear();
    }
    void TearDown() override
    {
        m_worker.reset();
        Stock().GetElements().Clear();
        Stock().GetEquippedIndices().Clear();
        Manager.Close();
        DravonScene::StartNew();
        m_scripts.Stop();
        m_console.reset();
        GetDravonItemConfig().Reset();
        DravonMainParams& params = GetDravonMainParams();
        params.m_dayDurationInSeconds = m_dayDuration;
        params.m_dayBeginHour = m_dayBegin;
        params.m_dayEndHour = m_dayEnd;
        BuiltDataFixture::TearDown();
    }

    static DravonInventoryContainer& Stock() { return GetDravonGlobalState().GetGlobalInventory(); }

    // The Shelter's workbench set up in the running scene, as the scene sets
    // up its items (its script's Init, then the after-init event).
    DravonItemEntity* MakeWorkbench()
    {
        Matrix at;
        at.LoadTranslation(Vector(4.8f, -1.5f, 0.0f, 1.0f));
        DravonItemEntity* bench =
            DravonItemEntity::From(Manager.CreateEntityInGame("Shelter/Workbench", nullptr, at, 0));
        EXPECT_NE(bench, nullptr) << m_log.All();
        if (bench == nullptr)
            return nullptr;
        bench->SetName("Workbench");
        m_scene->AddEntity(bench);
        bench->AfterInit();
        return bench;
    }

    static DravonCraftingBaseComponent* Crafter(DravonItemEntity& bench)
    {
        for (DravonComponent* component : bench.GetComponents())
        {
            if (auto* crafter = dynamic_cast<DravonCraftingBaseComponent*>(component))
                return crafter;
        }
        return nullptr;
    }

    // The visible looks of the bench, "-" for none.
    static std::string Look(const DravonItemEntity& bench)
    {
        std::string shown;
        for (const char* look : kLooks)
        {
            const Entity* child = bench.GetChildByName(look);
            if (child != nullptr && !child->IsHidden())
                shown += (shown.empty() ? "" : " ") + std::string(look);
        }
        return shown.empty() ? "-" : shown;
    }

    // The count the action's icon shows, "-" when it shows none.
    static std::string Count(const VCDravonItemAction& action)
    {
        if (!action.m_countVisible)
            return "-";
        char text[32];
        action.FormatCountText(text, sizeof(text));
        return text;
    }

    static i32 IndexOf(const char* name)
    {
        const auto& entries = GetDravonItemConfig().GetEntries();
        for (i32 i = 0; i < entries.Size(); ++i)
        {
            if (entries[i].m_name == NameString(name))
                return i;
        }
        return -1;
    }

    DravonGameEntity& Worker()
    {
        if (!m_worker)
        {
            m_worker = std::make_unique<DravonItemEntity>();
            m_worker->SetName("Joiner");
        }
        return *m_worker;
    }

    DravonScene* m_scene = nullptr;
    std::unique_ptr<DravonItemEntity> m_worker;
    std::unique_ptr<testsupport::ConsoleCapture> m_console;
    SampleScriptHost m_scripts;
    LogCapture m_log;

private:
    float m_dayDuration = 0.0f;
    u32 m_dayBegin = 0;
    u32 m_dayEnd = 0;
};

TEST_F(WorkbenchSample, AnOrderOfTwoSlatsRunsTwoUserPhasesAndDeliversThemIntoTheStock)
{
    DravonItemEntity* bench = MakeWorkbench();
    ASSERT_NE(bench, nullptr);
    DravonCraftingBaseComponent* crafter = Crafter(*bench);
    ASSERT_NE(crafter, nullptr) << "the template's crafting component";
    ASSERT_EQ(bench->GetActions().Size(), 1) << "the bench's script gives it its crafting action";
    VCDravonItemAction& action = *bench->GetActions()[0];
    EXPECT_TRUE(action.HasTag("UseCrafter"));
    EXPECT_EQ(Look(*bench), "~Crafter_Empty") << "the idle bench shows its box of tools";

    // The bench offers the recipes of the sample's "Workbench" crafter.
    const i32 slats = IndexOf(kSlats);
    ASSERT_GE(slats, 0);
    const DravonItemElementCraftingRecipe* recipe = nullptr;
    for (const DravonItemElementCraftingRecipe* offered : crafter->GetAvailableRecipes())
    {
        for (const DravonItemElementCraftingRecipe& own : GetDravonItemConfig().GetEntries()[slats].m_craftingRecipes)
        {
            if (offered == &own)
                recipe = offered;
        }
    }
    ASSERT_NE(recipe, nullptr) << "the bench offers the slats";

    EXPECT_EQ(Count(action), "1") << "the first item of an order";

    // The worker begins the action: the bench waits for the panel's choice,
    // and the icon takes its busy look.
    Stock().AddItems(NameString(kWood), 3);
    ASSERT_TRUE(action.Begin(&Worker())) << m_log.All();
    EXPECT_EQ(crafter->GetState(), DravonCraftingBaseComponent::kStateChoosingRecipe) << m_log.All();
    EXPECT_TRUE(action.m_progressAnimationShown);

    // The choice: two slats, from one piece of wood (a recipe makes two).
    DravonCraftRequest request;
    request.Crafter = bench;
    request.ItemIndex = slats;
    request.Count = 2;
    request.Source = &Stock();
    request.Recipe = recipe;
    request.Operator = &Worker();
    bench->SendGameEvent(DRAVON_EVENT_CRAFT, &request, true);
    ASSERT_EQ(crafter->GetState(), DravonCraftingBaseComponent::kStateUserCrafting) << m_log.All();
    EXPECT_EQ(crafter->GetBlockedItems().GetItemCount(NameString(kWood)), 1);
    EXPECT_EQ(Stock().GetItemCount(NameString(kWood)), 2);
    EXPECT_EQ(Look(*bench), "~Crafter_Crafting");
    EXPECT_EQ(bench->GetCraftingProgress(), 0.0f);
    EXPECT_EQ(Count(action), "1/2");

    // An hour of work makes the first slat; the next hour the second.
    const float hour = DravonCraftingBaseComponent::HoursToSeconds(1.0f);
    EXPECT_NEAR(hour, 600.0f / 14.0f, 1e-3f);
    crafter->TickCrafting(0.5f * hour);
    EXPECT_NEAR(bench->GetCraftingProgress(), 0.5f, 1e-4f);
    EXPECT_EQ(Stock().GetItemCount(NameString(kSlats)), 0);
    crafter->TickCrafting(0.5f * hour);
    EXPECT_EQ(crafter->GetState(), DravonCraftingBaseComponent::kStateUserCrafting);
    EXPECT_EQ(Stock().GetItemCount(NameString(kSlats)), 1);
    EXPECT_EQ(Count(action), "2/2");
    crafter->TickCrafting(hour);
    EXPECT_EQ(crafter->GetState(), DravonCraftingBaseComponent::kStateFinished);
    EXPECT_EQ(Stock().GetItemCount(NameString(kSlats)), 2);
    EXPECT_EQ(crafter->GetBlockedItems().GetItemCount(NameString(kWood)), 1) << "used up at the next update";

    // The next update cleans the run up: the wood is used up.
    crafter->UpdateDevice(0.0f);
    EXPECT_EQ(crafter->GetState(), DravonCraftingBaseComponent::kStateIdle);
    EXPECT_EQ(crafter->GetBlockedItems().GetTotalItemCount(), 0);
    EXPECT_EQ(Stock().GetItemCount(NameString(kWood)), 2);
    EXPECT_EQ(Stock().GetItemCount(NameString(kSlats)), 2);
    EXPECT_EQ(Count(action), "1") << "the idle bench shows the next order's first item";
    EXPECT_FALSE(m_log.Contains("LUA: error")) << m_log.All();
}
// The meshes below `root` (depth first) that carry both placement looks.
i32 MeshesWithGhostLooks(Entity& root)
{
    i32 count = 0;
    std::vector<Entity*> pending{&root};
    while (!pending.empty())
    {
        Entity* entity = pending.back();
        pending.pop_back();
        const MeshEntity* mesh = MeshEntity::From(entity);
        if (mesh != nullptr && mesh->HasShaderPreset(NameString("Ghost")) &&
            mesh->HasShaderPreset(NameString("GhostDisabled")))
            ++count;
        for (i32 i = 0; i < entity->GetChildCount(); ++i)
            if (Entity* child = entity->GetChild(i))
                pending.push_back(child);
    }
    return count;
}

TEST_F(WorkbenchSample, TheBedItBuildsShowsAsAGhostAndIsBuiltFromItsFrameWhereItWasSetDown)
{
    const i32 bedIndex = IndexOf("Bed");
    ASSERT_GE(bedIndex, 0);
    const DravonItemElementConfig& bed = GetDravonItemConfig().GetEntries()[bedIndex];
    ASSERT_EQ(bed.m_craftingRecipes.Size(), 1);
    EXPECT_EQ(bed.m_deploymentMode, DravonItemElementConfig::kDeployShelter);

    // The ghost the placement shows is the bed itself, in its two looks.
    Matrix at;
    at.LoadTranslation(Vector(2.0f, -1.5f, 0.0f, 1.0f));
    Entity* ghost = Manager.CreateEntityInGame(bed.m_shelterItemName.c_str(), nullptr, at, 0);
    ASSERT_NE(ghost, nullptr) << m_log.All();
    EXPECT_GE(MeshesWithGhostLooks(*ghost), 1) << "the boards' mesh has \"Ghost\" and \"GhostDisabled\"";

    // The order chosen in the panel begins the placement at the bench.
    DravonItemEntity* bench = MakeWorkbench();
    ASSERT_NE(bench, nullptr);
    DravonCraftingBaseComponent* crafter = Crafter(*bench);
    ASSERT_NE(crafter, nullptr);
    Worker().AddTag(NameString("Handyman"));
    Stock().AddItems(NameString(kWood), 5);
    ASSERT_TRUE(bench->GetActions()[0]->Begin(&Worker())) << m_log.All();
    DravonCraftRequest request;
    request.Crafter = bench;
    request.ItemIndex = bedIndex;
    request.Count = 1;
    request.Source = &Stock();
    request.Recipe = &bed.m_craftingRecipes[0];
    request.Operator = &Worker();
    bench->SendGameEvent(DRAVON_EVENT_CRAFT, &request, true);
    EXPECT_TRUE(request.PlacementStarted);
    ASSERT_EQ(crafter->GetState(), DravonCraftingBaseComponent::kStatePlacingShelterItem) << m_log.All();

    // Set down: the bed's frame stands there and takes the order.
    DravonItemEntity* frame = DravonItemEntity::From(
        Manager.CreateEntityInGame(bed.m_incompleteShelterItemName.c_str(), nullptr, at, 0));
    ASSERT_NE(frame, nullptr) << m_log.All();
    frame->SetName("BedFrame");
    m_scene->AddEntity(frame);
    frame->AfterInit();
    EXPECT_TRUE(frame->IsCollidingWithConstruction()) << "the frame takes its room's place";
    DravonConstructionComponent* site = nullptr;
    for (DravonComponent* component : frame->GetComponents())
    {
        if (auto* construction = dynamic_cast<DravonConstructionComponent*>(component))
            site = construction;
    }
    ASSERT_NE(site, nullptr) << "the frame is a construction site";
    VCDravonItemAction* work = frame->GetActionWithTag(NameString("UseCrafter"));
    ASSERT_NE(work, nullptr) << "the frame's script gives it the builder's action";
    request.Target = frame;
    bench->SendGameEvent(DRAVON_EVENT_CRAFT, &request, true);
    EXPECT_EQ(Stock().GetItemCount(NameString(kWood)), 0) << "the bed's five wood go to the site";

    // The builder works at the frame for the recipe's three hours: the bed
    // stands where the frame stood.
    ASSERT_TRUE(work->Begin(&Worker())) << m_log.All();
    ASSERT_EQ(site->GetState(), DravonCraftingBaseComponent::kStateUserCrafting) << m_log.All();
    site->TickCrafting(DravonCraftingBaseComponent::HoursToSeconds(3.0f) + 0.01f);
    EXPECT_EQ(m_scene->CountItemsOfTemplate("Shelter/Bed"), 1) << m_log.All();
    EXPECT_FALSE(m_log.Contains("LUA: error")) << m_log.All();
}
} // namespace workbenchsample
