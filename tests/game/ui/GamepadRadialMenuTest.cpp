// The gamepad's ring of needs on the sample's HUD recipe: the stick angle
// picks the entry, each need finds the item that answers it among the
// running scene's items (the bed: the free one with the shortest route the
// dweller's movement reports), and the open ring holds one pause of the
// gameplay clocks.
#include "../flow/DelegateTestSupport.h"
#include "app/game/Game.h"
#include "bindings/packages/LuaPackageOpeners.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonDistanceToQuery.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "game/ui/panels/DravonUIGamepadRadialMenu.h"
#include "rendercore/RenderTaskStream.h"
#include "script/LuaWrapper.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"
#include "ui/UIElement.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gamepad_radial_menu_test
{
// A game state whose in-game screen is the test's.
class RingScreenState : public DravonGameStateBase
{
public:
    // Stands in as the delegate's current state, so that the menu finds the test's screen through
    // GetInGameScreen().
    RingScreenState() : DravonGameStateBase("RadialMenuGame") {}
    DravonUIScreenInGame* GetInGameScreen() const override { return m_screen; }
    // Not owned. It is set before the state becomes current and must be updated when a test
    // replaces the screen.
    DravonUIScreenInGame* m_screen = nullptr;
};

// The dweller's movement as far as the ring asks it: the route length to a
// point, by the point's x; an x it does not know has no route.
class RouteAnswer : public DravonComponent
{
public:
    // Keeps a reference, not a copy: tests fill or change the routes after the component has been
    // attached, and the map must outlive it.
    explicit RouteAnswer(const std::map<float, float>& lengths) : m_lengths(lengths)
    {
        SubscribeTo(DRAVON_EVENT_CALCULATEDISTANCETO);
    }
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        // The payload can be cast without looking at the event id because the component subscribes
        // to this one event.
        auto* query = static_cast<DravonDistanceToQuery*>(payload);
        // The lookup compares floats exactly, so a route's key must be the same value as the
        // item's x, such as 3.0f for both.
        const auto found = m_lengths.find(query->X);
        query->Length = found != m_lengths.end() ? found->second : DravonDistanceToQuery::kNoPath;
    }

private:
    const std::map<float, float>& m_lengths;
};

// Fixture with a running scene, two dwellers and a HUD screen; the first dweller has the focus, as
// the one the ring's needs are looked up for. The order of use is to add providers, set routes or
// reservations, and then open the ring, because items are matched to needs on opening.
class GamepadRadialMenu : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        // The running scene is global, so one left by another test is removed before StartNew().
        DravonScene::DestroyRunning();
        VCDravonItemAction::ForgetFailedHooks();
        ASSERT_TRUE(g_luaWrapper.Init());
        // The engine's entity rows: a script may delete an entity.
        OpenEntitiesPackage(g_luaWrapper);
        OpenGameScriptPackage(g_luaWrapper.GetState());
        // The base class is registered before the two classes that name it as their parent.
        g_luaWrapper.RegisterClass(VCDravonItemAction::kRTTIClassName, nullptr);
        g_luaWrapper.RegisterClass("RingAction", VCDravonItemAction::kRTTIClassName);
        g_luaWrapper.RegisterClass("VanishingBedAction", VCDravonItemAction::kRTTIClassName);
        // While the script's switch "RingRefused" is on nobody may take the
        // action.
        ASSERT_TRUE(
            g_luaWrapper.ExecuteString("function RingAction:IsEnabled(user) return not RingRefused end"));
        ResetClocks();

        m_scene = &DravonScene::StartNew();
        // The type is set before any item is initialised from this template in AddProvider().
        m_itemTemplate.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        m_dweller.SetName("Ada");
        m_dweller.SetGlobalPosition(Vector(0.0f, 0.0f, 0.0f, 1.0f));
        // The route map is still empty here, so every point has no route until a test fills it.
        m_dweller.AddComponent(new RouteAnswer(m_routes));
        // The scene is given pointers to members of the fixture, so TearDown destroys it before
        // those members go.
        m_scene->AddDweller(&m_dweller);
        m_other.SetName("Bram");
        m_scene->AddDweller(&m_other);

        m_screen = new DravonUIScreenInGame();
        // The safe pointer tells TearDown whether the screen is still alive, which the raw
        // m_screen cannot.
        m_watch = m_screen;
        m_state.m_screen = m_screen;
        m_current.emplace(&m_state);
        // The delegate and its focus are global: a focus left over is dropped first, so that the
        // dweller's own request can be asserted.
        GetDravonGameDelegate().GetFocusData().ReleaseFocus();
        ASSERT_TRUE(GetDravonGameDelegate().GetFocusData().TryFocusDweller(&m_dweller, false));
    }
    // The menu goes first, while its screen, state and game clocks still exist, because destroying
    // an open menu hides the ring and gives back its pause. The items go before the scene, and the
    // script wrapper is closed once both are gone.
    void TearDown() override
    {
        m_menu.reset();
        GetDravonGameDelegate().GetFocusData().ReleaseFocus();
        m_current.reset();
        m_items.clear();
        if (DravonUIScreenInGame* screen = m_watch.Get())
            screen->Release();
        RenderTaskStream::FlushTasks(true);
        DravonScene::DestroyRunning();
        g_luaWrapper.Close();
        VCDravonItemAction::ForgetFailedHooks();
        // A test that failed halfway may leave a pause held; the reset keeps it from reaching the
        // next test.
        ResetClocks();
        BuiltDataFixture::TearDown();
    }
    // Both timers are reset because a gameplay pause stops both.
    static void ResetClocks()
    {
        GetGame().GetGameplayTimer().Reset();
        GetGame().GetSmoothGameplayTimer().Reset();
    }

    // Built on first use and not in SetUp, so a test can replace the screen beforehand, or reset
    // m_menu and get a new menu on the next call.
    DravonUIGamepadRadialMenu& Menu()
    {
        if (!m_menu)
            m_menu = std::make_unique<DravonUIGamepadRadialMenu>();
        return *m_menu;
    }
    // An item of the running scene at x = `x` whose one action carries
    // `tags`.
    VCDravonItemAction* AddProvider(const char* name, float x, std::initializer_list<const char*> tags,
                                    const char* actionClass = "RingAction")
    {
        auto item = std::make_unique<DravonItemEntity>();
        item->InitFromTemplate(&m_itemTemplate, CompoundEntity::kCreationFlagNoParts);
        item->SetName(name);
        item->SetGlobalPosition(Vector(x, 0.0f, 0.0f, 1.0f));
        // Items are added in the order of the calls, and for needs other than the bed the first
        // match wins, so the order in a test decides the expected provider.
        m_scene->AddItemEntity(item.get());
        VCDravonItemAction* action = item->AddAction(actionClass, Vector(0.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_NE(action, nullptr) << m_log.All();
        // The failed expectation above does not stop the function, so null is still checked.
        // Callers that use the returned action assert it themselves.
        if (action != nullptr)
            for (const char* tag : tags)
                action->AddTag(NameString(tag));
        // Moving the unique_ptr does not move the item, so the pointer given to the scene stays
        // valid. The returned action lives no longer than its item in m_items.
        m_items.push_back(std::move(item));
        return action;
    }
    // The result points into the current menu's groups and is null for an unknown name. It must
    // not be kept across m_menu.reset().
    const DravonUIGamepadRadialMenu::Entry* FindEntry(const char* name)
    {
        for (i32 g = 0; g < DravonUIGamepadRadialMenu::kGroupCount; ++g)
            for (const DravonUIGamepadRadialMenu::Entry& entry : Menu().GetGroup(g).entries)
                if (entry.name == NameString(name))
                    return &entry;
        return nullptr;
    }
    static std::string NameOf(const DravonUIGamepadRadialMenu::Entry* entry)
    {
        return entry != nullptr ? entry->name.c_str() : "none";
    }
    // Gives "none" for a missing entry as well as for a need without a provider, so the tests can
    // compare plain strings.
    static std::string ProviderOf(const DravonUIGamepadRadialMenu::Entry* entry)
    {
        const DravonItemEntity* item = entry != nullptr ? entry->providerItem.Get() : nullptr;
        return item != nullptr ? item->GetName().c_str() : "none";
    }

    RingScreenState m_state;
    std::optional<delegatetest::ScopedCurrentState> m_current;
    DravonUIScreenInGame* m_screen = nullptr;
    // Follows m_screen and has to be set again whenever a test creates a new screen.
    SafePointer<DravonUIScreenInGame> m_watch;
    DravonScene* m_scene = nullptr;
    DravonItemEntityTemplate m_itemTemplate;
    // Declared before m_dweller, whose component refers to it. Members are destroyed in reverse
    // order, so the map outlasts the component.
    std::map<float, float> m_routes;
    DravonGameEntity m_dweller;
    DravonGameEntity m_other;
    std::vector<std::unique_ptr<DravonItemEntity>> m_items;
    std::unique_ptr<DravonUIGamepadRadialMenu> m_menu;
    LogCapture m_log;
};

TEST_F(GamepadRadialMenu, TheRingIsBuiltFromTheHudRecipeAndStandsHiddenOnTheScreen)
{
    UIElement* ring = Menu().GetMenuElement();
    ASSERT_NE(ring, nullptr) << m_log.All();
    EXPECT_EQ(ring->GetParent(), m_screen) << "moved out of the HUD onto the screen";
    EXPECT_FALSE(Menu().IsOpen());
    EXPECT_NE(Menu().GetArrowElement(), nullptr);
    // The outer order is the group index, and the inner order is the order in which the entries
    // lie around the ring.
    const std::vector<std::vector<std::string>> expected = {
        {"RadialMenu_UseBed"},
        {"RadialMenu_RawFood", "RadialMenu_CannedFood", "TakeCraftedItems", "RadialMenu_Vegetables"},
        {"RadialMenu_Bandages", "RadialMenu_Meds", "RadialMenu_HerbalMeds"}};
    for (i32 g = 0; g < DravonUIGamepadRadialMenu::kGroupCount; ++g)
    {
        const DravonUIGamepadRadialMenu::Group& group = Menu().GetGroup(g);
        EXPECT_NE(group.background.Get(), nullptr) << g;
        EXPECT_NE(group.label.Get(), nullptr) << g;
        std::vector<std::string> names;
        for (const DravonUIGamepadRadialMenu::Entry& entry : group.entries)
        {
            names.push_back(entry.name.c_str());
            ASSERT_NE(entry.button.Get(), nullptr);
            EXPECT_TRUE(entry.button->IsUIButton());
        }
        EXPECT_EQ(names, expected[g]) << g;
    }
    // The missing first letter lets the search match both "Recipe" and "recipe", so a recipe
    // message is caught however it is written.
    EXPECT_EQ(m_log.Count("ecipe"), 0) << m_log.All();

    // The controller that owns the menu goes while the ring shows, and the
    // pad's next controller makes a new menu: it finds the ring on the
    // screen, and the ring did not stay up.
    Menu().SetOpen(true);
    // The ring is a child of the screen and not of the menu, so the pointer stays valid here and
    // can show that the departing menu hid it.
    m_menu.reset();
    EXPECT_FALSE(ring->IsVisibleFlag());
    EXPECT_FALSE(GetGame().IsGameplayPaused());
    EXPECT_EQ(Menu().GetMenuElement(), ring);
    // The second menu must collect the same four entries from the ring, with none missing or
    // doubled.
    EXPECT_EQ(Menu().GetGroup(DravonUIGamepadRadialMenu::kGroupRight).entries.Size(), 4);
    Menu().SetOpen(true);
    EXPECT_TRUE(Menu().IsOpen());
}

TEST_F(GamepadRadialMenu, AScreenWithoutTheRingNeverOpensNorPauses)
{
    // The replacement comes before the first call of Menu(), which would otherwise build the menu
    // on the old screen. All three pointers are moved on, so that TearDown releases the new screen
    // and the old one is not touched again.
    m_screen->Release();
    m_screen = new DravonUIScreenInGame("UI/NoSuchRecipe");
    m_watch = m_screen;
    m_state.m_screen = m_screen;
    Menu().SetOpen(true);
    EXPECT_FALSE(Menu().IsOpen());
    EXPECT_FALSE(GetGame().IsGameplayPaused());
    // With no entries there is nothing to pick, and the call must cope with that.
    Menu().HighlightByAngle(10.0f);
    EXPECT_EQ(Menu().GetHighlightedEntry(), nullptr);
}

TEST_F(GamepadRadialMenu, TheStickAngleHighlightsTheEntryWhoseRangeHoldsIt)
{
    // Raw food is the one need with a provider here, which gives the later checks one available
    // and one unavailable entry in the same group.
    AddProvider("Crate", 4.0f, {"RadialMenu_RawFood"});
    Menu().SetOpen(true);
    ASSERT_TRUE(Menu().IsOpen());
    struct Case
    {
        float degrees;
        const char* entry;
        i32 group;
    };
    // An entry's range includes its upper edge: 65 is still raw food and 65.5 is canned food. The
    // bed's range wraps around zero, from just above 335 through 360 and on to 25, so 350 and 10
    // both mean the bed.
    const Case cases[] = {
        {0.5f, "RadialMenu_UseBed", 0},       {25.0f, "RadialMenu_UseBed", 0},
        {25.1f, "RadialMenu_RawFood", 1},     {65.0f, "RadialMenu_RawFood", 1},
        {65.5f, "RadialMenu_CannedFood", 1},  {100.0f, "RadialMenu_CannedFood", 1},
        {140.0f, "TakeCraftedItems", 1},      {140.5f, "RadialMenu_Vegetables", 1},
        {180.0f, "RadialMenu_Vegetables", 1}, {180.5f, "RadialMenu_Bandages", 2},
        {230.0f, "RadialMenu_Bandages", 2},   {230.5f, "RadialMenu_Meds", 2},
        {280.0f, "RadialMenu_Meds", 2},       {280.5f, "RadialMenu_HerbalMeds", 2},
        {335.0f, "RadialMenu_HerbalMeds", 2}, {335.5f, "RadialMenu_UseBed", 0},
        {350.0f, "RadialMenu_UseBed", 0},     {360.0f, "RadialMenu_UseBed", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.degrees);
        Menu().HighlightByAngle(c.degrees);
        EXPECT_EQ(NameOf(Menu().GetHighlightedEntry()), c.entry);
        for (i32 g = 0; g < DravonUIGamepadRadialMenu::kGroupCount; ++g)
        {
            const DravonUIGamepadRadialMenu::Group& group = Menu().GetGroup(g);
            // Exactly one group may be lit at a time; moving from 180 to 180.5 must switch group 1
            // off as well as group 2 on.
            EXPECT_EQ(group.hasHighlight, g == c.group) << g;
            EXPECT_EQ(group.background->IsVisibleFlag(), g == c.group) << g;
            EXPECT_EQ(group.label->IsVisibleFlag(), g == c.group) << g;
        }
        EXPECT_TRUE(Menu().GetArrowElement()->IsVisibleFlag());
    }

    // The group remembers its button and whether it was available.
    Menu().HighlightByAngle(40.0f);
    EXPECT_EQ(Menu().GetGroup(1).highlightedButton.Get(), FindEntry("RadialMenu_RawFood")->button.Get());
    EXPECT_TRUE(Menu().GetGroup(1).highlightedEnabled);
    Menu().HighlightByAngle(80.0f);
    EXPECT_EQ(Menu().GetGroup(1).highlightedButton.Get(), FindEntry("RadialMenu_CannedFood")->button.Get());
    // Canned food has no provider, yet it is still highlighted; the group just records it as
    // unavailable.
    EXPECT_FALSE(Menu().GetGroup(1).highlightedEnabled);

    // Closing and opening again starts without a highlight.
    Menu().SetOpen(false);
    EXPECT_FALSE(Menu().IsOpen());
    Menu().SetOpen(true);
    EXPECT_EQ(Menu().GetHighlightedEntry(), nullptr);
    EXPECT_FALSE(Menu().GetArrowElement()->IsVisibleFlag());
    for (i32 g = 0; g < DravonUIGamepadRadialMenu::kGroupCount; ++g)
        EXPECT_FALSE(Menu().GetGroup(g).hasHighlight) << g;
}

TEST_F(GamepadRadialMenu, EachNeedTakesTheFirstItemWhoseTaggedActionTheDwellerMayUse)
{
    VCDravonItemAction* off = AddProvider("BrokenCrate", 1.0f, {"RadialMenu_RawFood"});
    AddProvider("Crate", 2.0f, {"RadialMenu_RawFood"});
    AddProvider("Pantry", 3.0f, {"RadialMenu_RawFood", "RadialMenu_CannedFood"});
    AddProvider("Pot", 4.0f, {"TakeCraftedItems"});
    AddProvider("Stove", 5.0f, {"TakeCraftedItems", "Crafted_CookedFood2"});
    AddProvider("Stew", 6.0f, {"TakeCraftedItems", "Crafted_CookedFood"});
    AddProvider("Kit", 7.0f, {"RadialMenu_Bandages"});
    AddProvider("Garden", 8.0f, {"Vegetables"});
    ASSERT_NE(off, nullptr);
    // Set after the item is added but before the ring opens, which is when the action is asked.
    // The crate comes first in the scene, so it would win if the flag were ignored.
    off->m_forceDisabled = true;

    Menu().SetOpen(true);
    struct Case
    {
        const char* entry;
        const char* provider;
    };
    // Pantry also carries the raw food tag but comes after Crate. Pot has no cooked-food tag and
    // is skipped, and Stove beats Stew because it was added earlier, not because its tag differs.
    const Case cases[] = {
        {"RadialMenu_RawFood", "Crate"},     // the switched-off crate is passed over
        {"RadialMenu_CannedFood", "Pantry"}, // any tag of the action
        {"TakeCraftedItems", "Stove"},       // only with a cooked-food tag
        {"RadialMenu_Vegetables", "none"},   // "Vegetables" is not the need's tag
        {"RadialMenu_Bandages", "Kit"},      {"RadialMenu_Meds", "none"}, {"RadialMenu_UseBed", "none"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.entry);
        const DravonUIGamepadRadialMenu::Entry* entry = FindEntry(c.entry);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(ProviderOf(entry), c.provider);
        const bool provided = std::string(c.provider) != "none";
        EXPECT_EQ(entry->enabled, provided);
        EXPECT_EQ(entry->providerAction.Get() != nullptr, provided);
        if (provided)
        {
            // The item and the action stored in an entry must belong together.
            EXPECT_EQ(entry->providerAction->GetOwner(), entry->providerItem.Get());
        }
        EXPECT_EQ(entry->button->IsEnabledFlag(), provided);
    }

    // The script refuses: nothing is offered any more.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("RingRefused = true"));
    // Closing and reopening makes the ring look its providers up again with the changed script.
    Menu().SetOpen(false);
    Menu().SetOpen(true);
    for (const char* name : {"RadialMenu_RawFood", "TakeCraftedItems", "RadialMenu_Bandages"})
        EXPECT_FALSE(FindEntry(name)->enabled) << name;
    // Without a focused dweller neither.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("RingRefused = false"));
    GetDravonGameDelegate().GetFocusData().ReleaseFocus();
    Menu().SetOpen(true);
    EXPECT_FALSE(FindEntry("RadialMenu_RawFood")->enabled);
}

TEST_F(GamepadRadialMenu, TheBedIsTheFreeOneWithTheShortestRoute)
{
    VCDravonItemAction* far = AddProvider("FarBed", 1.0f, {"RadialMenu_UseBed"});
    VCDravonItemAction* taken = AddProvider("TakenBed", 2.0f, {"RadialMenu_UseBed"});
    VCDravonItemAction* near = AddProvider("NearBed", 3.0f, {"RadialMenu_UseBed"});
    AddProvider("WalledBed", 4.0f, {"RadialMenu_UseBed"});
    ASSERT_TRUE(far != nullptr && taken != nullptr && near != nullptr);
    // TakenBed has the shortest route, 1, but the other dweller is using it. Of the free beds
    // NearBed with 4 beats FarBed with 9, although FarBed comes first in the scene.
    m_routes = {{1.0f, 9.0f}, {2.0f, 1.0f}, {3.0f, 4.0f}}; // the walled bed has no route
    ASSERT_TRUE(taken->Begin(&m_other)) << m_log.All();

    Menu().SetOpen(true);
    EXPECT_EQ(ProviderOf(FindEntry("RadialMenu_UseBed")), "NearBed");

    // The dweller's own wish for the near bed does not take it away; a
    // second dweller's does.
    near->Reserve(&m_dweller);
    Menu().SetOpen(false);
    Menu().SetOpen(true);
    EXPECT_EQ(ProviderOf(FindEntry("RadialMenu_UseBed")), "NearBed");
    near->Reserve(&m_other);
    Menu().SetOpen(false);
    Menu().SetOpen(true);
    // NearBed is now reserved by someone else and WalledBed has no route, so FarBed wins in spite
    // of its length of 9.
    EXPECT_EQ(ProviderOf(FindEntry("RadialMenu_UseBed")), "FarBed");

    // A bed whose action goes while it tells where the dweller would lie is
    // passed over, and nothing of it is kept.
    ASSERT_TRUE(g_luaWrapper.ExecuteString(
        "function VanishingBedAction:IsEnabled(user) return true end\n"
        "function VanishingBedAction:GetLocalPosition(user)\n"
        "  self:GetOwner():RemoveAction('VanishingBedAction') return 0, 0, 0 end"));
    AddProvider("VanishingBed", 0.5f, {"RadialMenu_UseBed"}, "VanishingBedAction");
    // At 0.5 this bed would beat FarBed's 9, so its absence from the result comes from the removed
    // action and not from the distance.
    m_routes[0.5f] = 0.5f;
    Menu().SetOpen(false);
    Menu().SetOpen(true);
    EXPECT_EQ(ProviderOf(FindEntry("RadialMenu_UseBed")), "FarBed");
    // The action is really gone, which shows that the script ran while the ring was opening.
    EXPECT_EQ(m_items.back()->GetActionWithTag(NameString("RadialMenu_UseBed")), nullptr);

    // No free bed: the entry is not available and its highlight says so.
    far->Reserve(&m_other);
    Menu().SetOpen(false);
    Menu().SetOpen(true);
    const DravonUIGamepadRadialMenu::Entry* bed = FindEntry("RadialMenu_UseBed");
    EXPECT_FALSE(bed->enabled);
    EXPECT_EQ(ProviderOf(bed), "none");
    EXPECT_FALSE(bed->button->IsEnabledFlag());
    Menu().HighlightByAngle(10.0f);
    EXPECT_EQ(Menu().GetHighlightedEntry(), bed);
    EXPECT_FALSE(Menu().GetGroup(0).highlightedEnabled);
}

TEST_F(GamepadRadialMenu, ADwellerThatABedsScriptTakesAwayIsAskedNothingMore)
{
    // Either script the bed's action answers while the ring opens may take
    // the dweller away: the ring then offers nothing, and no later need's
    // script is asked about a dweller that is gone.
    for (const char* hook : {"IsEnabled", "GetLocalPosition"})
    {
        SCOPED_TRACE(hook);
        // The menu and the items of the previous pass are removed, so that just this pass's bed
        // and crate are asked.
        m_menu.reset();
        m_items.clear();
        // Both hooks are defined in both passes, and the global DeleteIn decides which of them
        // deletes the dweller. In the second pass IsEnabled has therefore already answered true
        // before GetLocalPosition deletes it.
        ASSERT_TRUE(g_luaWrapper.ExecuteString(
            "function VanishingBedAction:IsEnabled(user)\n"
            "  if DeleteIn == 'IsEnabled' then user:DeleteMe() end return true end\n"
            "function VanishingBedAction:GetLocalPosition(user)\n"
            "  if DeleteIn == 'GetLocalPosition' then user:DeleteMe() end return 0, 0, 0 end"));
        ASSERT_TRUE(g_luaWrapper.ExecuteString((std::string("DeleteIn = '") + hook + "'").c_str()));
        // Created on the heap because the script deletes it; the fixture's own dwellers are
        // members and could not be deleted this way.
        auto* doomed = new DravonGameEntity();
        doomed->SetName("Cyril");
        m_scene->AddDweller(doomed);
        const SafePointer<DravonGameEntity> watch(doomed);
        ASSERT_TRUE(GetDravonGameDelegate().GetFocusData().TryFocusDweller(doomed, false));
        AddProvider("TrickBed", 1.0f, {"RadialMenu_UseBed"}, "VanishingBedAction");
        // A need looked up after the bed. A living dweller could use the crate, so a disabled
        // entry shows that the search ended with the dweller.
        AddProvider("Crate", 2.0f, {"RadialMenu_RawFood"});

        Menu().SetOpen(true);
        EXPECT_EQ(watch.Get(), nullptr) << "the script took the dweller away";
        for (const char* name : {"RadialMenu_UseBed", "RadialMenu_RawFood"})
            EXPECT_FALSE(FindEntry(name)->enabled) << name;
        Menu().SetOpen(false);
        // If the script did not delete the dweller, the test releases it here, so a failed pass
        // leaves nothing behind for the next.
        if (DravonGameEntity* left = watch.Get())
            left->Release();
    }
}

TEST_F(GamepadRadialMenu, TheOpenRingHoldsOnePauseOfTheGameplayClocks)
{
    // Another pause is held around the ring: it outlasts the ring's.
    GetGame().PauseGameplay(true);
    Menu().SetOpen(true);
    Menu().SetOpen(true);
    EXPECT_TRUE(GetGame().IsGameplayPaused());
    EXPECT_TRUE(GetGame().GetSmoothGameplayTimer().IsPaused());
    Menu().SetOpen(false);
    EXPECT_TRUE(GetGame().IsGameplayPaused()) << "the other pause stays";
    Menu().SetOpen(false);
    GetGame().PauseGameplay(false);
    EXPECT_FALSE(GetGame().IsGameplayPaused()) << "opened twice, the ring held one pause";
    EXPECT_FALSE(GetGame().GetSmoothGameplayTimer().IsPaused());

    // Closing a closed ring takes no one else's pause.
    GetGame().PauseGameplay(true);
    // The ring holds no pause at this point, so giving one back here would end the pause taken on
    // the line before.
    Menu().SetOpen(false);
    EXPECT_TRUE(GetGame().IsGameplayPaused());
    GetGame().PauseGameplay(false);

    // A ring that goes while open hands its pause back.
    Menu().SetOpen(true);
    EXPECT_TRUE(GetGame().IsGameplayPaused());
    // Destroying the menu has to release the pause, since nobody would be left to close the ring
    // and the gameplay clocks would stay stopped.
    m_menu.reset();
    EXPECT_FALSE(GetGame().IsGameplayPaused());
}
} // namespace gamepad_radial_menu_test
