// The crafting, placement and upgrade modes over the program's entity
// manager, a template directory built in memory, a running scene, the real
// crafting component and the game input controller of the current game
// state; the devices and the camera are the scripted services.
#include "../../flow/DelegateTestSupport.h"
#include "InputTestSupport.h"
#include "core/math/BoundingBox4.h"
#include "game/config/DravonItemElementCraftingRecipe.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonComponentConfig.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/flow/ScavengeEnemyTally.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/items/VCDravonItemAction.h"
#include "game/items/crafting/DravonCraftingComponent.h"
#include "game/items/crafting/DravonCraftingRecords.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/ui/input/DravonGameInputController.h"
#include "game/ui/input/DravonGameInputModeshelterItemCrafting.h"
#include "game/ui/input/DravonGameInputModeshelterItemPlacement.h"
#include "game/ui/input/DravonGameInputModeshelterItemUpgrade.h"
#include "game/ui/input/DravonInputTap.h"
#include "reflection/xml/XMLObjectText.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateFolder.h"
#include "resources/templates/TemplateManager.h"
#include "scene/EntityManager.h"
#include "script/LuaWrapper.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace shelter_item_modes_test
{
// What the probes heard: "<label>:<event id>", and the last craft order.
struct Heard
{
    // Entries keep the order in which events arrived. Tests clear the list right before the step
    // they check, so events from set-up or from entering a mode do not count.
    std::vector<std::string> calls;
    // A copy, so a test can read it after Confirm has returned. Clearing calls does not reset it,
    // so check the count of craft events before trusting its fields.
    DravonCraftRequest lastOrder;
};

// Records events and leaves the payload untouched. Carrying this component is also what lets an
// item take an order in most of these tests: the bench and "TestSite" have one, while
// "TestBareSite" and "Bare_Bench" have none and their orders fail.
class EventProbe : public DravonComponent
{
public:
    EventProbe(Heard& heard, std::string label) : m_heard(heard), m_label(std::move(label))
    {
        // Only these four events are recorded. A test that wants to count another one has to add
        // its id here first.
        for (i32 eventId : {DRAVON_EVENT_CRAFT, DRAVON_EVENT_INITCONSTRUCTION, DRAVON_EVENT_CANCELCRAFTING,
                            DRAVON_EVENT_STOPCURRENTACTION})
            SubscribeTo(eventId);
    }
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        // All probes write into the same list, so the label is the only thing that tells the
        // bench's events from the site's or a dweller's.
        m_heard.calls.push_back(m_label + ":" + std::to_string(eventId));
        // The cast holds for the craft event alone, whose payload is a DravonCraftRequest. Other
        // events carry other payloads or none, so their pointer is never read.
        if (eventId == DRAVON_EVENT_CRAFT && payload != nullptr)
            m_heard.lastOrder = *static_cast<DravonCraftRequest*>(payload);
    }

private:
    // Not owned. The fixture's Probed must outlive every entity that carries a probe, which is why
    // the entity manager is closed in TearDown and declared after Probed.
    Heard& m_heard;
    std::string m_label;
};

// Sits in a template's component list and passes the shared record and the label on to the
// components it creates. Two sites made from one template are therefore counted together under the
// same label.
class EventProbeConfig : public RTTIReflected<EventProbeConfig, DravonComponentConfig>
{
public:
    static constexpr const char* kRTTIClassName = "ShelterItemModesTestProbeConfig";
    // No field is registered, so the record and the label can come only through the constructor
    // and not from template text.
    static void RegisterRTTI(RTTIClassBuilder<EventProbeConfig>&) {}
    EventProbeConfig(Heard& heard, const char* label) : m_heard(heard), m_label(label) {}
    const char* GetClassName() const override { return kRTTIClassName; }
    DravonComponent* CreateComponent(i32) override { return new EventProbe(m_heard, m_label); }

private:
    Heard& m_heard;
    std::string m_label;
};

// A game state whose input controller is the test's.
class ModesState : public DravonGameStateBase
{
public:
    ModesState() : DravonGameStateBase("ShelterItemModesGame") {}
    // Ownership moves to the state, and the fixture keeps only a raw pointer. Passing null, as
    // TearDown does, takes the controller away from the state again.
    void UseController(std::unique_ptr<DravonInputController> controller)
    {
        SetInputController(std::move(controller));
    }
};

// An unrotated, unscaled location with the position in the last row: At(3, 0, 2) gives row 3 as
// (3, 0, 2, 1).
inline Matrix At(float x, float y, float z)
{
    Matrix location = Matrix::ONE;
    location.rows[3] = Vector(x, y, z, 1.0f);
    return location;
}

// Item definitions (index: name, what it builds):
//  0 Wood    the ingredient
//  1 Shed    a shelter item: ghost "TestGhost", site "TestSite" (probed)
//  2 Crate   a shelter item whose site "TestPlain" is no item entity
//  3 Shed2   the upgrade of the shed: site "TestSite"
//  4 Shed3   an upgrade whose site "TestBareSite" takes no order
class ShelterItemModes : public ::testing::Test
{
protected:
    // The order matters: services and managers first, then the definitions and the templates they
    // name, then the scene, then the entities placed in it, and the controller last. A failed
    // ASSERT returns early, so TearDown must cope with a half-built fixture.
    void SetUp() override
    {
        SetDravonInputServices(&services);
        GetDravonGameDelegate().GetFocusData().ReleaseFocus();
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 0.0f), Vector(100.0f, 10.0f, 100.0f, 0.0f), 10.0f));
        const u8 emptyIndex[16] = {};
        ASSERT_TRUE(TemplateManager::Get().ReadTemplateInfo(emptyIndex, sizeof(emptyIndex)));
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        // The base class is registered first because "BusyAction" names it as its parent. The
        // script function makes that action enabled for any user, so the upgrade test can begin it
        // and keep an item in use.
        g_luaWrapper.RegisterClass(VCDravonItemAction::kRTTIClassName, nullptr);
        g_luaWrapper.RegisterClass("BusyAction", VCDravonItemAction::kRTTIClassName);
        ASSERT_TRUE(g_luaWrapper.ExecuteString("function BusyAction:IsEnabled(user) return true end"));
        ASSERT_EQ(GetDravonItemConfig().GetEntries().Size(), 0) << "the fixture's indices start at 0";
        GetDravonGlobalState().Clear();

        // Each Define appends one entry, so the order of these calls decides the indices. Shed2 is
        // the fourth call and gets index 3, which kShed2 must match; a new definition belongs at
        // the end.
        Define("Wood", DravonItemElementConfig::kDeployInventory, "", "");
        Define("Shed", DravonItemElementConfig::kDeployShelter, "TestGhost", "TestSite");
        Define("Crate", DravonItemElementConfig::kDeployShelter, "TestGhost", "TestPlain");
        Define("Shed2", DravonItemElementConfig::kDeployUpgrade, "TestGhost", "TestSite");
        Define("Shed3", DravonItemElementConfig::kDeployUpgrade, "TestGhost", "TestBareSite");
        // Only the shed gets a recipe, so Order fills in a recipe pointer for kShed and null for
        // the other items.
        DravonItemElementCraftingRecipe recipe;
        recipe.m_name.Set("Shed");
        recipe.m_crafterDevice.Set("Workbench");
        recipe.m_craftTimeInHours = 1.0f;
        recipe.m_ingredients.SetSize(1);
        recipe.m_ingredients[0].m_item.Set("Wood");
        recipe.m_ingredients[0].m_count = 2.0f;
        GetDravonItemConfig().GetEntries()[kShed].m_craftingRecipes.Add(recipe);
        // Ten Wood cover five sheds at two each.
        GetDravonGlobalState().GetGlobalInventory().AddItems(NameString("Wood"), 10);

        GhostTemplate = MakeItemTemplate("TestGhost", nullptr);
        SiteTemplate = MakeItemTemplate("TestSite", "site");
        MakeItemTemplate("TestBareSite", nullptr);
        // A plain entity template instead of an item template. An entity made from it is no
        // DravonItemEntity, which is the error the Crate definition is there to provoke.
        auto plain = std::make_unique<EntityTemplate>();
        Enter(std::move(plain), "TestPlain");

        Scene = &DravonScene::StartNew();
        // The two dwellers and the station are all item entities, told apart by probe label and by
        // x (1, 6 and 3). A ghost found at x 1 therefore stands by Mira and not by the station.
        Dweller = Place(MakeItemTemplate("Probed_Mira", "mira"), "Mira", At(1.0f, 0.0f, 2.0f));
        Other = Place(MakeItemTemplate("Probed_Oleg", "oleg"), "Oleg", At(6.0f, 0.0f, 2.0f));
        Station = Place(MakeItemTemplate("Probed_Bench", "bench"), "Bench", At(3.0f, 0.0f, 2.0f));

        auto made = std::make_unique<DravonGameInputController>();
        // The raw pointer is taken before the move below empties made. It stays usable until
        // TearDown takes the controller from the state.
        Controller = made.get();
        Controller->Init();
        State.UseController(std::move(made));
        Current = std::make_unique<delegatetest::ScopedCurrentState>(&State);
        // Drops whatever set-up logged or sent, so each test starts counting from zero.
        Log.Clear();
        Probed.calls.clear();
    }
    void TearDown() override
    {
        // The pointer is still null if SetUp stopped at a failed ASSERT. The first test has
        // already shut the controller down itself, so Shutdown has to bear a second call.
        if (Controller != nullptr)
            Controller->Shutdown();
        Current.reset();
        State.UseController(nullptr);
        GetDravonGameDelegate().GetFocusData().ReleaseFocus();
        // Entities go first, then the scene is replaced by a new one, then the stubs are unloaded,
        // and only then are the templates freed. Freeing the templates earlier would leave
        // entities and stubs pointing at deleted objects.
        Manager.Close();
        DravonScene::StartNew();
        TemplateManager::Get().UnloadAll();
        Templates.clear();
        // The configuration is global, and the next SetUp asserts that it is empty before it
        // relies on indices starting at 0.
        GetDravonItemConfig().GetEntries().Free();
        GetDravonGlobalState().Clear();
        g_luaWrapper.Close();
        SetDravonInputServices(nullptr);
    }

    static constexpr i32 kWood = 0;
    static constexpr i32 kShed = 1;
    static constexpr i32 kCrate = 2;
    static constexpr i32 kShed2 = 3;
    static constexpr i32 kShed3 = 4;

    static void Define(const char* name, u32 mode, const char* shelterItem, const char* site)
    {
        DravonItemElementConfig definition;
        definition.m_name.Set(name);
        definition.m_deploymentMode = mode;
        definition.m_shelterItemName.Set(shelterItem);
        definition.m_incompleteShelterItemName.Set(site);
        definition.m_stackSize = 99;
        GetDravonItemConfig().GetEntries().Add(definition);
    }

    // Makes an item template, enters it in the directory under the name and returns a pointer that
    // stays valid until Templates is cleared. A null probe leaves the template without a
    // component, so nothing on its entities answers an order.
    DravonItemEntityTemplate* MakeItemTemplate(const char* name, const char* probe)
    {
        auto made = std::make_unique<DravonItemEntityTemplate>();
        // The element sets no field. A test that needs a special value sets it on the returned
        // template before placing anything, as the chair's m_enableRelocation is set.
        EXPECT_TRUE(XMLDeserializeFromText(*made, "<DravonItemEntityTemplate/>", "fixture")) << Log.All();
        if (probe != nullptr)
            made->GetComponents().Add(new EventProbeConfig(Probed, probe));
        DravonItemEntityTemplate* entityTemplate = made.get();
        Enter(std::move(made), name);
        return entityTemplate;
    }
    // Makes a template findable by name, which is how the definitions refer to their ghosts and
    // sites.
    void Enter(std::unique_ptr<EntityTemplate> made, const char* name)
    {
        EntityTemplate* entityTemplate = made.get();
        Templates.push_back(std::move(made));
        auto* stub = new EntityTemplateStub();
        stub->SetFileName(name);
        stub->SetTypeId(entityTemplate->GetTypeId());
        // The stub adopts a counted reference, so one is added for it. Without it the stub would
        // give up a reference it never had, on an object the unique_ptr in Templates also owns.
        entityTemplate->AddRef();
        stub->AdoptTemplate(entityTemplate);
        EXPECT_TRUE(TemplateManager::Get().GetRootFolder()->AddStub(stub));
    }
    // Creates the entity through the manager and then adds it to the scene by hand, so it appears
    // in the scene's entity list and CountOf can see it. Returns null, with a test failure, if the
    // template does not make an item entity.
    DravonItemEntity* Place(EntityTemplate* entityTemplate, const char* name, const Matrix& location)
    {
        Entity* made =
            Manager._CreateEntityInGame(entityTemplate, nullptr, location, 0, SafePointer<Player>());
        DravonItemEntity* entity = DravonItemEntity::From(made);
        EXPECT_NE(entity, nullptr);
        if (entity == nullptr)
            return nullptr;
        entity->SetName(name);
        Scene->AddEntity(entity);
        return entity;
    }
    // The scene's live game entities made from `entityTemplate`.
    i32 CountOf(const EntityTemplate* entityTemplate) const
    {
        // The list may still hold pointers to entities that are gone; those read as null and are
        // skipped. Templates are compared by address, so two templates with equal content still
        // count apart.
        i32 count = 0;
        for (const SafePointer<DravonGameEntity>& entity : Scene->GetGameEntities())
            count += entity.Get() != nullptr && entity->GetTemplate() == entityTemplate ? 1 : 0;
        return count;
    }
    i32 Count(const std::string& call) const
    {
        i32 n = 0;
        for (const std::string& heard : Probed.calls)
            n += heard == call ? 1 : 0;
        return n;
    }
    // Must build exactly the text that EventProbe records, because Count compares whole strings.
    // For the label "bench" and an event id of 7 both give "bench:7".
    static std::string On(const char* label, i32 eventId)
    {
        return std::string(label) + ":" + std::to_string(eventId);
    }

    // Builds the order as the panel would give it, with Mira as the operator. The station may be
    // null, but itemIndex must be a valid index because the entry is read here; a test that wants
    // an invalid one overwrites ItemIndex afterwards.
    DravonCraftRequest Order(i32 itemIndex, DravonGameEntity* station)
    {
        DravonCraftRequest request;
        request.Crafter = station;
        request.ItemIndex = itemIndex;
        request.Count = 1;
        request.Source = &GetDravonGlobalState().GetGlobalInventory();
        const DynarraySafe<DravonItemElementCraftingRecipe>& recipes =
            GetDravonItemConfig().GetEntries()[itemIndex].m_craftingRecipes;
        // Points into the configuration itself, so it holds only while the entries and their
        // recipes are left unchanged.
        request.Recipe = recipes.Size() > 0 ? &recipes[0] : nullptr;
        request.Operator = Dweller;
        return request;
    }
    // Fetches the mode from its slot whether or not it is current. The cast is unchecked; the
    // first test proves with dynamic_cast that the slot holds this type.
    DravonGameInputModeshelterItemCrafting& CraftingMode() const
    {
        return *static_cast<DravonGameInputModeshelterItemCrafting*>(
            Controller->GetMode(DravonGameInputController::kModeCrafting));
    }
    // Gives the mode without entering it. The upgrade tests drive it directly through Setup,
    // SetTarget and Confirm, so the controller's current mode does not change.
    DravonGameInputModeshelterItemUpgrade& UpgradeMode() const
    {
        return *static_cast<DravonGameInputModeshelterItemUpgrade*>(
            Controller->GetMode(DravonGameInputController::kModeUpgrade));
    }
    // Tests focus Oleg while the order names Mira, so a camera that returns to the focused dweller
    // can be told from one that stays with the worker.
    static void Focus(DravonGameEntity* dweller)
    {
        ASSERT_TRUE(GetDravonGameDelegate().GetFocusData().TryFocusDweller(dweller, false));
    }

    // Declared first, destroyed last: entities and stubs use the templates.
    std::vector<std::unique_ptr<EntityTemplate>> Templates;
    LogCapture Log;
    Heard Probed;
    inputtest::ScriptedInputServices services;
    // Members are destroyed in reverse order, so the manager goes before the probes' record, the
    // log and the templates that its entities may still use.
    EntityManager Manager;
    DravonItemEntityTemplate* GhostTemplate = nullptr;
    DravonItemEntityTemplate* SiteTemplate = nullptr;
    DravonScene* Scene = nullptr;
    DravonItemEntity* Dweller = nullptr;
    DravonItemEntity* Other = nullptr;
    DravonItemEntity* Station = nullptr;
    ModesState State;
    DravonGameInputController* Controller = nullptr;
    // Declared after State, so it is destroyed first and the game delegate never points at a state
    // that is already gone.
    std::unique_ptr<delegatetest::ScopedCurrentState> Current;
};

TEST_F(ShelterItemModes, TheControllerMakesTheModesAndEntersCraftingAndPlacementAtOnce)
{
    EXPECT_NE(dynamic_cast<DravonGameInputModeshelterItemCrafting*>(
                  Controller->GetMode(DravonGameInputController::kModeCrafting)),
              nullptr);
    EXPECT_NE(dynamic_cast<DravonGameInputModeshelterItemPlacement*>(
                  Controller->GetMode(DravonGameInputController::kModePlacement)),
              nullptr);
    EXPECT_NE(dynamic_cast<DravonGameInputModeshelterItemUpgrade*>(
                  Controller->GetMode(DravonGameInputController::kModeUpgrade)),
              nullptr);
    // The last slot holds no mode, so code that walks the slots has to expect null.
    EXPECT_EQ(Controller->GetMode(DravonGameInputController::kModeSlotCount - 1), nullptr);

    // Crafting: the order is taken and the mode is current without an update;
    // the ghost stands by the working dweller.
    Controller->EnterCraftingMode(Order(kShed, Station));
    EXPECT_EQ(Controller->GetCurrentModeIndex(), DravonGameInputController::kModeCrafting);
    EXPECT_FALSE(Controller->IsModeSwitchPending());
    DravonGameInputModeshelterItemCrafting& crafting = CraftingMode();
    EXPECT_EQ(crafting.GetStation(), Station);
    EXPECT_EQ(crafting.GetWorkingDweller(), Dweller);
    EXPECT_EQ(crafting.GetItemDefinitionIndex(), kShed);
    ASSERT_NE(crafting.GetGhost(), nullptr);
    EXPECT_EQ(crafting.GetGhost()->GetTemplate(), GhostTemplate);
    EXPECT_FLOAT_EQ(crafting.GetGhost()->GetGlobalPosition().x, 1.0f) << "at the working dweller";
    EXPECT_EQ(CountOf(GhostTemplate), 0) << "the ghost is not one of the scene's items";

    // Entered again while current: only the new order is taken.
    DravonCraftRequest second = Order(kCrate, Other);
    // The second order differs in both station and item, so the two checks below cannot pass on
    // values left over from the first.
    Controller->EnterCraftingMode(second);
    EXPECT_EQ(crafting.GetStation(), Other);
    EXPECT_EQ(crafting.GetItemDefinitionIndex(), kCrate);

    // Placement: the crafting mode exits (its ghost goes) and placement is
    // current at once.
    const SafePointer<DravonItemEntity> ghost(crafting.GetGhost());
    // The safe pointer above was taken before this call because it turns null when the ghost is
    // destroyed, whereas the mode's own getter would only show that the mode let go of it.
    Controller->EnterPlacementMode(Order(kShed, Station));
    EXPECT_EQ(Controller->GetCurrentModeIndex(), DravonGameInputController::kModePlacement);
    EXPECT_EQ(ghost.Get(), nullptr);
    EXPECT_EQ(crafting.GetStation(), nullptr);

    // Shutting the controller down leaves no mode running.
    Controller->Shutdown();
    EXPECT_EQ(Controller->GetCurrentModeIndex(), DravonGameInputController::kModeStandard);
}

// The crafter's own path: the panel's choice of a shelter item puts the
// game into the crafting mode at once; OK puts the site where the ghost
// stands and the crafter hands the site its order.
TEST_F(ShelterItemModes, TheCrafterEntersTheCraftingModeAndOkHandsThePlacedSiteItsOrder)
{
    // The component keeps its configuration until the station ends, at the
    // fixture's tear-down.
    static DravonCraftingComponentConfig config;
    // The tag has to equal the recipe's crafter device, "Workbench", for this station to count as
    // the device the shed needs.
    Station->AddTag(NameString("Workbench"));
    auto* crafter = static_cast<DravonCraftingComponent*>(config.CreateComponent(0));
    Station->AddComponent(crafter);
    DravonContinueCraftingRequest begin;
    begin.Inventory = &GetDravonGlobalState().GetGlobalInventory();
    begin.Operator = Dweller;
    // The crafter must first be choosing a recipe; the state check below makes sure of that before
    // the order is sent.
    Station->SendGameEvent(DRAVON_EVENT_BEGINORCONTINUECRAFTING, &begin, true);
    ASSERT_EQ(crafter->GetState(), DravonCraftingBaseComponent::kStateChoosingRecipe);

    DravonCraftRequest choice = Order(kShed, Station);
    // The request goes by pointer and the handler writes its answer into it, which is how
    // PlacementStarted can be read from choice afterwards.
    Station->SendGameEvent(DRAVON_EVENT_CRAFT, &choice, true);
    EXPECT_TRUE(choice.PlacementStarted);
    EXPECT_EQ(crafter->GetState(), DravonCraftingBaseComponent::kStatePlacingShelterItem);
    ASSERT_EQ(Controller->GetCurrentModeIndex(), DravonGameInputController::kModeCrafting) << "at once";
    DravonGameInputModeshelterItemCrafting& mode = CraftingMode();
    ASSERT_NE(mode.GetGhost(), nullptr);
    // Moves the ghost from the dweller's x 1 to x 4, away from the station's x 3 as well, so a
    // site found at x 4 can only have taken the ghost's place.
    mode.GetGhost()->SetGlobalPosition(Vector(4.0f, 0.0f, 2.0f, 1.0f));

    Probed.calls.clear();
    ClearGameSystemCalls();
    mode.Confirm();
    ASSERT_EQ(CountOf(SiteTemplate), 1) << Log.All();
    EXPECT_EQ(Count(On("site", DRAVON_EVENT_INITCONSTRUCTION)), 1) << "the crafter started the site";
    EXPECT_EQ(crafter->GetState(), DravonCraftingBaseComponent::kStateIdle);
    for (const SafePointer<DravonGameEntity>& entity : Scene->GetGameEntities())
    {
        if (entity.Get() != nullptr && entity->GetTemplate() == SiteTemplate)
            EXPECT_FLOAT_EQ(entity->GetGlobalPosition().x, 4.0f) << "where the ghost stood";
    }
    // The system calls are recorded by name, so the test searches for the one it needs and does
    // not depend on how many others were made or in which order. The list was cleared just before
    // Confirm.
    bool occupationRecomputed = false;
    for (const char* call : GetGameSystemCalls())
        occupationRecomputed =
            occupationRecomputed || std::string(call) == "DravonScene::UpdateRoomOccupation";
    EXPECT_TRUE(occupationRecomputed);
    EXPECT_FALSE(Log.Contains("Crafting error!")) << Log.All();
}

// The shelter's furniture stands up in the house (its y up the world's z):
// the ghost stands as the station does, without the station's scale, and a
// tap anywhere on its height takes hold of it for a drag.
TEST_F(ShelterItemModes, TheGhostStandsAsTheStationAndIsTakenOverItsHeight)
{
    // Each row combines an axis with a scale: x is doubled, the local y points along the world's z
    // at 3, and the local z points along the negative world y at 0.5. The ghost must keep the
    // directions at length 1, so (0, 0, 3) becomes (0, 0, 1).
    Matrix standing = Matrix::ONE;
    standing.rows[0] = Vector(2.0f, 0.0f, 0.0f, 0.0f);
    standing.rows[1] = Vector(0.0f, 0.0f, 3.0f, 0.0f);
    standing.rows[2] = Vector(0.0f, -0.5f, 0.0f, 0.0f);
    standing.rows[3] = Vector(3.0f, 0.0f, 2.0f, 1.0f);
    Station->SetGlobalLocationMatrix(standing);
    Controller->EnterCraftingMode(Order(kShed, Station));
    ASSERT_EQ(Controller->GetCurrentModeIndex(), DravonGameInputController::kModeCrafting);
    DravonGameInputModeshelterItemCrafting& mode = CraftingMode();
    DravonItemEntity* ghost = mode.GetGhost();
    ASSERT_NE(ghost, nullptr);
    const Matrix& location = ghost->GetGlobalLocationMatrix();
    EXPECT_EQ(location.rows[0], Vector(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(location.rows[1], Vector(0.0f, 0.0f, 1.0f, 0.0f)) << "its up is the world's z";
    EXPECT_EQ(location.rows[2], Vector(0.0f, -1.0f, 0.0f, 0.0f));

    // A bed's box: 2 m long, 0.8 m high, 1 m deep, its origin on the floor.
    ghost->SetLocalBoundingBox(
        BoundingBox4{Vector(-1.0f, 0.0f, -0.5f, 1.0f), Vector(1.0f, 0.8f, 0.5f, 1.0f)});
    ghost->SetGlobalPosition(Vector(4.0f, 0.0f, 2.0f, 1.0f));
    // The local height runs along the world's z, so the box covers z from 2 + 0 to 2 + 0.8. The 1
    // m depth lies along the world's y and adds nothing to z.
    const BoundingBox4 box = ghost->ComputeWorldBounds();
    ASSERT_NEAR(box.min.z, 2.0f, 1e-4f);
    ASSERT_NEAR(box.max.z, 2.8f, 1e-4f);
    struct Case
    {
        const char* what;
        float x;
        float z;
        bool taken;
    };
    // Its local z (depth) would reach down to 1.5, its local y not up to 2.7.
    const Case cases[] = {
        {"near its top", 4.5f, 2.7f, true},
        {"below its floor, where its depth would reach", 4.5f, 1.7f, false},
        {"beside it", 5.2f, 2.4f, false},
    };
    u32 id = 40;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DravonInputTap tap;
        tap.tapId = ++id;
        // The scripted services turn a tap position into ground coordinates at ten times its
        // value, so ground (4.5, 2.7) is sent as (0.45, 0.27). That point is inside the box, x 3
        // to 5 and z 2 to 2.8; x 5.2 and z 1.7 are outside.
        tap.current = Vector(c.x / 10.0f, c.z / 10.0f, 0.0f, 1.0f);
        EXPECT_EQ(mode.OnTapBegin(tap, 0), c.taken);
        if (c.taken)
        {
            // Ends the drag that the taken tap began, so the next case does not start with the
            // ghost still held.
            tap.duration = 0.1f;
            EXPECT_TRUE(mode.OnTapEnd(tap));
        }
    }
}

TEST_F(ShelterItemModes, OkHandsTheStationTheOrderAndTheCameraGoesBackToTheFocusedDweller)
{
    Focus(Other);
    Controller->EnterCraftingMode(Order(kShed, Station));
    Probed.calls.clear();
    // Entering the mode may move the camera too, so only what Confirm asks for is kept.
    services.centers.clear();
    CraftingMode().Confirm();

    // No crafting component is added here; the probe alone takes the order, which is enough for
    // the mode to keep the site.
    ASSERT_EQ(Count(On("bench", DRAVON_EVENT_CRAFT)), 1);
    ASSERT_EQ(CountOf(SiteTemplate), 1);
    const DravonCraftRequest& sent = Probed.lastOrder;
    // Order leaves the target unset, so this value is Confirm's own: the site it has just made.
    ASSERT_NE(sent.Target.Get(), nullptr);
    EXPECT_EQ(sent.Target->GetTemplate(), SiteTemplate);
    EXPECT_EQ(sent.Crafter.Get(), Station);
    EXPECT_EQ(sent.ItemIndex, kShed);
    EXPECT_EQ(sent.Count, 1u);
    EXPECT_EQ(sent.Source, &GetDravonGlobalState().GetGlobalInventory());
    // Compares addresses: the order still points at the recipe in the configuration and not at a
    // copy.
    EXPECT_EQ(sent.Recipe, &GetDravonItemConfig().GetEntries()[kShed].m_craftingRecipes[0]);
    EXPECT_EQ(sent.Operator, Dweller);
    EXPECT_FALSE(sent.PlacementStarted);
    EXPECT_FALSE(sent.Teaching);
    ASSERT_FALSE(services.centers.empty());
    EXPECT_EQ(services.centers.back().entity, Other);
    EXPECT_FLOAT_EQ(services.centers.back().blend, 1.0f);
}

// A station that no component answers keeps no half-built item: the site
// made for the order goes again, and the error line names it.
TEST_F(ShelterItemModes, AStationThatTakesNoOrderLeavesNoSiteBehind)
{
    // Made without a probe and without a crafting component, so the order reaches nobody.
    DravonItemEntity* bare =
        Place(MakeItemTemplate("Bare_Bench", nullptr), "BareBench", At(3.0f, 0.0f, 4.0f));
    Controller->EnterCraftingMode(Order(kShed, bare));
    ClearGameSystemCalls();
    Log.Clear();
    CraftingMode().Confirm();

    EXPECT_EQ(CountOf(SiteTemplate), 0) << "the incomplete item is deleted";
    ASSERT_EQ(Log.Count("Crafting error!"), 1) << Log.All();
    EXPECT_TRUE(Log.Contains(" has no crafting compoment")) << Log.All();
    bool occupationRecomputed = false;
    for (const char* call : GetGameSystemCalls())
        occupationRecomputed =
            occupationRecomputed || std::string(call) == "DravonScene::UpdateRoomOccupation";
    EXPECT_TRUE(occupationRecomputed);
}

// Confirm's errors and refusals, for the crafting and the upgrade mode.
TEST_F(ShelterItemModes, ConfirmRefusesWhatItCannotBuildAndLogsTheTwoErrors)
{
    struct Case
    {
        const char* label;
        bool upgrade;
        // The configuration has indices 0 to 4, so 99 names no definition.
        i32 item;
        bool withStation;
        const char* line; // null: nothing logged
        // Zero in every row: an order fails before it is sent, or, for an upgrade, goes to the new
        // site and not to the station.
        i32 stationOrders;
    };
    const Case cases[] = {
        {"site is no item entity", false, kCrate, true, "is not a DravonItemEntity", 0},
        {"no station", false, kShed, false, nullptr, 0},
        {"no definition", false, 99, true, nullptr, 0},
        {"upgrade site is no item entity", true, kCrate, true, "is not a DravonItemEntity", 0},
        {"upgrade site takes no order", true, kShed3, true, "has no crafting compoment", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // The item an upgrade row would replace. It is placed in every round and removed at the
        // round's end, so the counts taken next start from the same scene.
        DravonItemEntity* old = Place(GhostTemplate, "OldShed", At(5.0f, 0.0f, 2.0f));
        // Order reads the entry at its index, so it is given kWood, which is valid and has no
        // recipe. The row's item, possibly 99, is put in afterwards.
        DravonCraftRequest request = Order(kWood, c.withStation ? Station : nullptr);
        request.ItemIndex = c.item;
        const i32 sitesBefore = CountOf(SiteTemplate);
        const i32 itemsBefore = Scene->GetGameEntities().Size();
        Probed.calls.clear();
        if (c.upgrade)
        {
            DravonGameInputModeshelterItemUpgrade& mode = UpgradeMode();
            mode.Setup(request);
            mode.SetTarget(old);
            Log.Clear();
            mode.Confirm();
            EXPECT_FALSE(Scene->IsScheduledForKill(old)) << "the old item stays without a replacement";
            mode.Cleanup();
        }
        else
        {
            Controller->EnterCraftingMode(request);
            Log.Clear();
            CraftingMode().Confirm();
            // Leaves the crafting mode so the next row enters it afresh; entering it while it is
            // current would only swap the order.
            Controller->ResetInputMode();
        }
        // Removes dead entries, which would otherwise still count in the list's size. Pruning can
        // also drop entries from before the row, hence the "at most" in the size check.
        Scene->PruneEntityLists();
        EXPECT_EQ(CountOf(SiteTemplate), sitesBefore);
        EXPECT_LE(Scene->GetGameEntities().Size(), itemsBefore) << "nothing new is left in the scene";
        EXPECT_EQ(Count(On("bench", DRAVON_EVENT_CRAFT)), c.stationOrders);
        if (c.line == nullptr)
            EXPECT_FALSE(Log.Contains("Crafting error!")) << Log.All();
        else
        {
            EXPECT_EQ(Log.Count("Crafting error!"), 1) << Log.All();
            EXPECT_TRUE(Log.Contains(c.line)) << Log.All();
        }
        Scene->RemoveEntityNow(old);
    }
}

TEST_F(ShelterItemModes, CancelGivesTheIngredientsBackAndReturnsTheCamera)
{
    Focus(Other);
    Controller->EnterCraftingMode(Order(kShed, Station));
    const SafePointer<DravonItemEntity> ghost(CraftingMode().GetGhost());
    ASSERT_NE(ghost.Get(), nullptr);
    Probed.calls.clear();
    services.centers.clear();
    CraftingMode().Cancel();

    EXPECT_EQ(Count(On("bench", DRAVON_EVENT_CANCELCRAFTING)), 1) << "the station's crafting is cancelled";
    EXPECT_EQ(ghost.Get(), nullptr);
    EXPECT_EQ(CraftingMode().GetStation(), nullptr);
    ASSERT_FALSE(services.centers.empty());
    EXPECT_EQ(services.centers.back().entity, Other);
    EXPECT_EQ(CountOf(SiteTemplate), 0);
}

// However the stay ends, the station is never left waiting for a placement:
// a stay ended without OK or cancel (a change of input device) cancels its
// crafting once, and one that cancelled or delivered its order does not
// cancel again on the way out.
TEST_F(ShelterItemModes, EveryWayOutOfCraftingSettlesTheStationOnce)
{
    struct Case
    {
        const char* name;
        // A plain function pointer, so the lambdas in the table capture nothing and can act on the
        // mode alone.
        void (*end)(DravonGameInputModeshelterItemCrafting& mode);
        i32 cancels;
    };
    const Case cases[] = {
        {"device change", [](DravonGameInputModeshelterItemCrafting&) {}, 1},
        {"cancel", [](DravonGameInputModeshelterItemCrafting& mode) { mode.Cancel(); }, 1},
        {"ok", [](DravonGameInputModeshelterItemCrafting& mode) { mode.Confirm(); }, 0},
    };
    for (const Case& c : cases)
    {
        Controller->EnterCraftingMode(Order(kShed, Station));
        ASSERT_EQ(Controller->GetCurrentModeIndex(), DravonGameInputController::kModeCrafting) << c.name;
        Probed.calls.clear();
        c.end(CraftingMode());
        // Leaves the mode in every row. For the empty "device change" row this is the only thing
        // that ends the stay, so its one cancel must come from here; after Cancel the count must
        // stay at 1 and after Confirm at 0.
        Controller->ResetInputMode();
        EXPECT_EQ(Controller->GetCurrentModeIndex(), DravonGameInputController::kModeStandard) << c.name;
        EXPECT_EQ(Count(On("bench", DRAVON_EVENT_CANCELCRAFTING)), c.cancels) << c.name;
    }
}

// The upgrade: the nearest candidate within the radius that nobody uses is
// the item to replace; OK replaces it once the new site has taken the order.
TEST_F(ShelterItemModes, TheUpgradeReplacesTheNearestFreeCandidate)
{
    // Seen from x 1, the four candidates are 0.2, 1, 1.5 and 8 away. The nearest is the one in
    // use, so distance alone would pick the wrong item.
    DravonItemEntity* nearBusy = Place(GhostTemplate, "NearBusy", At(1.2f, 0.0f, 2.0f));
    DravonItemEntity* middle = Place(GhostTemplate, "Middle", At(2.0f, 0.0f, 2.0f));
    DravonItemEntity* far = Place(GhostTemplate, "Far", At(2.5f, 0.0f, 2.0f));
    DravonItemEntity* outside = Place(GhostTemplate, "Outside", At(9.0f, 0.0f, 2.0f));
    VCDravonItemAction* busy = nearBusy->AddAction("BusyAction", Vector());
    ASSERT_NE(busy, nullptr);
    ASSERT_TRUE(busy->Begin(Other));
    ASSERT_TRUE(nearBusy->HasAnyRunningAction(nullptr));

    DravonGameInputModeshelterItemUpgrade& mode = UpgradeMode();
    DravonCraftRequest request = Order(kShed2, Station);
    mode.Setup(request);
    for (DravonItemEntity* candidate : {far, outside, nearBusy, middle})
        mode.AddCandidate(candidate);

    struct Case
    {
        float x;
        float radius;
        DravonItemEntity* chosen;
    };
    // From x 2.6 the far item is only 0.1 away and the middle one 0.6. From x 20 even the item at
    // x 9 is 11 away, well outside the radius of 2.
    const Case cases[] = {
        {1.0f, 2.0f, middle},  // the busy one is nearer, the far one comes first in the list
        {1.0f, 0.5f, nullptr}, // only the busy one is within reach
        {2.6f, 2.0f, far},
        {20.0f, 2.0f, nullptr},
    };
    for (const Case& c : cases)
    {
        // Clears the target of the previous row, so the null expected after a failed search is not
        // confused with an old result.
        mode.SetTarget(nullptr);
        Vector out;
        const bool found = mode.FindUpgradeTarget(Vector(c.x, 0.0f, 2.0f, 1.0f), out, c.radius);
        EXPECT_EQ(found, c.chosen != nullptr) << c.x << " within " << c.radius;
        EXPECT_EQ(mode.GetTarget(), c.chosen) << c.x << " within " << c.radius;
        if (c.chosen != nullptr)
            EXPECT_FLOAT_EQ(out.x, c.chosen->GetGlobalPosition().x);
    }

    // The last row found nothing and left no target, so the item to replace is set by hand.
    mode.SetTarget(middle);
    Probed.calls.clear();
    mode.Confirm();
    // The old item is only marked for removal at this point, so the test asks for the mark and
    // does not expect the entity to be gone.
    EXPECT_TRUE(Scene->IsScheduledForKill(middle));
    ASSERT_EQ(CountOf(SiteTemplate), 1);
    ASSERT_EQ(Count(On("site", DRAVON_EVENT_CRAFT)), 1) << "the order goes to the new item itself";
    EXPECT_EQ(Count(On("bench", DRAVON_EVENT_CRAFT)), 0);

    // Cancel: the station's crafting goes, the candidates are forgotten.
    Probed.calls.clear();
    mode.Cancel();
    EXPECT_EQ(Count(On("bench", DRAVON_EVENT_CANCELCRAFTING)), 1);
    EXPECT_TRUE(mode.GetCandidates().IsEmpty());
    EXPECT_EQ(mode.GetStation(), nullptr);
    EXPECT_EQ(mode.GetTarget(), nullptr);
}

TEST_F(ShelterItemModes, PlacementPicksUpAMovableItemAndEscapeLeaves)
{
    DravonItemEntityTemplate* movableTemplate = MakeItemTemplate("TestChair", nullptr);
    // The flag that sets the chair apart from the fixed item, whose template does not have it set.
    movableTemplate->m_enableRelocation = true;
    DravonItemEntity* chair = Place(movableTemplate, "Chair", At(5.0f, 0.0f, 5.0f));
    DravonItemEntity* fixed = Place(GhostTemplate, "Fixed", At(2.0f, 0.0f, 5.0f));
    (void)fixed;
    Controller->EnterPlacementMode(Order(kShed, Station));
    auto& mode = *static_cast<DravonGameInputModeshelterItemPlacement*>(Controller->GetCurrentMode());

    // A tap beside the fixed item picks nothing; on the chair it picks it up.
    DravonInputTap miss;
    miss.tapId = 7;
    // This is the fixed item's own position, so the pick fails because the item may not be moved
    // and not because the tap is too far off.
    miss.current = Vector(0.2f, 0.5f, 0.0f, 0.0f); // ground (2, 5)
    EXPECT_FALSE(mode.OnTapBegin(miss, 0));
    EXPECT_FALSE(mode.IsDragging());
    DravonInputTap hit;
    hit.tapId = 8;
    hit.current = Vector(0.52f, 0.5f, 0.0f, 0.0f); // ground (5.2, 5)
    ASSERT_TRUE(mode.OnTapBegin(hit, 0));
    EXPECT_TRUE(mode.IsDragging());
    EXPECT_EQ(mode.GetMovedItem(), chair);
    ASSERT_NE(mode.GetGhost(), nullptr);
    // The ghost comes from the picked item's template, not from the shed named in the order that
    // opened the mode.
    EXPECT_EQ(mode.GetGhost()->GetTemplate(), movableTemplate);
    EXPECT_FALSE(mode.OnTapBegin(hit, 0)) << "refused while a drag runs";

    // The drop moves the item itself; the ghost goes.
    const SafePointer<DravonItemEntity> ghost(mode.GetGhost());
    // The drop puts the chair itself at x 7 instead of making a new item, so pointers to the chair
    // remain valid.
    mode.MoveGhostTo(true, Vector(7.0f, 0.0f, 5.0f, 1.0f));
    EXPECT_FLOAT_EQ(chair->GetGlobalPosition().x, 7.0f);
    EXPECT_EQ(ghost.Get(), nullptr);

    // Escape: the standard mode at the next update, the dweller stops.
    Probed.calls.clear();
    services.keyDown = DravonInputController::kKeyEscape;
    // The key stops the working dweller at once but only requests the mode change, which
    // UpdateInput below carries out.
    EXPECT_TRUE(mode.ProcessKeys());
    EXPECT_EQ(Count(On("mira", DRAVON_EVENT_STOPCURRENTACTION)), 1);
    Controller->UpdateInput();
    EXPECT_EQ(Controller->GetCurrentModeIndex(), DravonGameInputController::kModeStandard);
    services.keyDown = DravonInputController::kKeySpace;
    EXPECT_FALSE(Controller->GetCurrentMode()->ProcessKeys()) << "the standard mode lets Space through";
}
} // namespace shelter_item_modes_test
