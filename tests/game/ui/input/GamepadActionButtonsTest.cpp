// The gamepad controller's near items and their context action buttons,
// on real item entities whose actions are script objects and whose icon
// markers hold real buttons: which items count, the order of the buttons
// across the screen, the nearest choice, the d-pad and its reselection
// rules, A pressing the button, the control suspension, and the radial
// menu's choice ordering the provider's action.
#include "GamepadTestSupport.h"

#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/VCDravonItemAction.h"
#include "game/script/GameScriptPackage.h"
#include "rendercore/RenderTaskStream.h"
#include "script/LuaWrapper.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/elements/UIButton.h"

#include <memory>
#include <string>
#include <vector>

namespace gamepad_action_buttons_test
{
using namespace gamepadtest;

constexpr const char* kPadActionScript = R"(
function PadAction:OnInit() self:SetVisibleInContextMenu(true) end
function PadAction:IsEnabled(user) return true end
)";

std::vector<SafePointer<UIElement>> g_markers;

// The in-game screen's marker as its recipe lays it out: "ACTIVE" with one
// button per icon, and "INACTIVE".
UIElement* MakePadMarker(DravonItemEntity&, const Vector&, i32 iconCount)
{
    auto* root = new UIElement;
    auto* active = new UIElement;
    active->SetName("ACTIVE");
    root->AddChild(active);
    for (i32 i = 0; i < iconCount; ++i)
        active->AddChild(new UIButton);
    auto* inactive = new UIElement;
    inactive->SetName("INACTIVE");
    root->AddChild(inactive);
    g_markers.push_back(SafePointer<UIElement>(root));
    return root;
}

// Writes the pointer events a button hears into a list.
class HoverRecorder : public SafePointerRoot
{
public:
    static void Begin(SafePointerRoot* target, UIEventInfo* info)
    {
        static_cast<HoverRecorder*>(target)->events.push_back({info->element, true});
    }
    static void End(SafePointerRoot* target, UIEventInfo* info)
    {
        static_cast<HoverRecorder*>(target)->events.push_back({info->element, false});
    }
    std::vector<std::pair<UIElement*, bool>> events;
};

class GamepadButtons : public GamepadFixture
{
protected:
    void SetUp() override
    {
        GamepadFixture::SetUp();
        VCDravonItemAction::ForgetFailedHooks();
        DravonItemEntity::ClearQueuedContextMenus();
        DravonItemEntity::SetActionIconMarkerFactory(&MakePadMarker);
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        g_luaWrapper.RegisterClass(VCDravonItemAction::kRTTIClassName, nullptr);
        g_luaWrapper.RegisterClass("PadAction", VCDravonItemAction::kRTTIClassName);
        ASSERT_TRUE(g_luaWrapper.ExecuteString(kPadActionScript));
        Focus(m_ada);
        // Ada stands at (2, 0, 3): her reference point is at screen x 0.2.
        services.roomSpans = {{0.0f, 3.5f}, {3.5f, 10.0f}};
        m_left = AddItem(Vector(1.0f, 0.0f, 3.0f, 1.0f), {0.05f, 0.12f});
        m_right = AddItem(Vector(3.0f, 0.0f, 3.0f, 1.0f), {0.26f});
        m_near = AddItem(Vector(2.5f, 0.0f, 3.0f, 1.0f), {0.21f});
        AddItem(Vector(9.0f, 0.0f, 3.0f, 1.0f), {0.9f}); // too far
        AddItem(Vector(4.0f, 0.0f, 3.0f, 1.0f), {0.4f}); // the next room
        DravonItemEntity* bare = AddItem(Vector(1.5f, 0.0f, 3.0f, 1.0f), {});
        bare->CloseContextMenu(); // no icons at all
    }
    void TearDown() override
    {
        controller.Shutdown();
        GetDravonGameDelegate().GetFocusData().ReleaseFocus();
        services.nearEntities.clear();
        m_items.clear();
        for (SafePointer<UIElement>& marker : g_markers)
        {
            if (UIElement* root = marker.Get(); root != nullptr && !root->IsReleased())
                root->Release();
        }
        g_markers.clear();
        RenderTaskStream::FlushTasks(true);
        DravonItemEntity::SetActionIconMarkerFactory(nullptr);
        DravonItemEntity::ClearQueuedContextMenus();
        g_luaWrapper.Close();
        VCDravonItemAction::ForgetFailedHooks();
        GamepadFixture::TearDown();
    }

    // An item with one action (and one button) per screen x given.
    DravonItemEntity* AddItem(const Vector& at, const std::vector<float>& buttonXs)
    {
        auto item = std::make_unique<DravonItemEntity>();
        item->InitFromTemplate(&m_template, CompoundEntity::kCreationFlagNoParts);
        item->SetGlobalPosition(at);
        for (size_t i = 0; i < (buttonXs.empty() ? 1 : buttonXs.size()); ++i)
            item->AddAction("PadAction", Vector(0.0f, 0.0f, 0.0f, 0.0f));
        item->RefreshContextMenu(true, true);
        for (size_t i = 0; i < buttonXs.size(); ++i)
        {
            UIElement* button = item->GetActionIcon(static_cast<i32>(i));
            EXPECT_NE(button, nullptr);
            if (button == nullptr)
                continue;
            services.elementPositions[button] = Vector(buttonXs[i], 0.5f, 0.0f, 1.0f);
            button->AddEventCallback(&m_hover, &HoverRecorder::Begin, UIEVENT_MOUSEOVERBEGIN, 0);
            button->AddEventCallback(&m_hover, &HoverRecorder::End, UIEVENT_MOUSEOVEREND, 0);
        }
        services.nearEntities.push_back(item.get());
        m_items.push_back(std::move(item));
        return m_items.back().get();
    }
    UIElement* Button(DravonItemEntity* item, i32 n) const { return item->GetActionIcon(n); }
    std::vector<UIElement*> Buttons() const
    {
        std::vector<UIElement*> out;
        for (i32 i = 0; i < controller.GetActionButtons().Size(); ++i)
            out.push_back(controller.GetActionButtons()[i].Get());
        return out;
    }

    DravonItemEntityTemplate m_template;
    std::vector<std::unique_ptr<DravonItemEntity>> m_items;
    HoverRecorder m_hover;
    DravonItemEntity* m_left = nullptr;
    DravonItemEntity* m_right = nullptr;
    DravonItemEntity* m_near = nullptr;
};

TEST_F(GamepadButtons, NearItemsOfTheRoomGiveButtonsOrderedAcrossTheScreenAndTheNearestIsHighlighted)
{
    controller.OnFocusChanged();
    ASSERT_EQ(controller.GetNearItems().Size(), 3);
    EXPECT_EQ(controller.GetNearestItem(), m_near);
    const std::vector<UIElement*> order = {Button(m_left, 0), Button(m_left, 1), Button(m_near, 0),
                                           Button(m_right, 0)};
    EXPECT_EQ(Buttons(), order);
    EXPECT_EQ(controller.GetHighlightedButton(), Button(m_near, 0));
    ASSERT_FALSE(m_hover.events.empty());
    EXPECT_EQ(m_hover.events.back(), std::make_pair(Button(m_near, 0), true));

    // The d-pad steps through the list and wraps; the old button hears the
    // end of its highlight.
    const struct
    {
        u32 button;
        UIElement* expected;
    } steps[] = {
        {kDpadRight, order[3]}, {kDpadRight, order[0]}, {kDpadLeft, order[3]}, {kDpadLeft, order[2]}};
    for (const auto& step : steps)
    {
        m_hover.events.clear();
        Tick({step.button});
        EXPECT_EQ(controller.GetHighlightedButton(), step.expected);
        ASSERT_EQ(m_hover.events.size(), 2u);
        EXPECT_FALSE(m_hover.events[0].second);
        EXPECT_EQ(m_hover.events[1], std::make_pair(step.expected, true));
    }

    // A presses the highlighted button: the item orders the focused dweller.
    Tick({kA});
    EXPECT_EQ(ada->orders, std::vector<std::string>{"use item"});
}

TEST_F(GamepadButtons, TheChoiceStaysWhileTheDwellerStandsAndTheNearestWinsWhileItWalks)
{
    // The tick's update sees the new focus.
    controller.UpdateInput();
    ASSERT_EQ(controller.GetHighlightedButton(), Button(m_near, 0));
    Tick({kDpadRight});
    ASSERT_EQ(controller.GetHighlightedButton(), Button(m_right, 0));

    // A change of the item icons while standing keeps the player's choice.
    UIElement icon;
    inputtest::ScriptedInputServices& s = services;
    DravonItemIconEntry entry;
    entry.icon = &icon;
    entry.position = Vector(2.0f, 0.0f, 3.0f, 1.0f);
    s.icons = {entry};
    controller.UpdateInput();
    ASSERT_EQ(s.iconStates[&icon], 1u); // the icons did change
    EXPECT_EQ(controller.GetHighlightedButton(), Button(m_right, 0));
    Tick();
    EXPECT_EQ(controller.GetHighlightedButton(), Button(m_right, 0));

    // Running an item action keeps it even while walking.
    ada->moving = true;
    ada->acting = true;
    Tick();
    EXPECT_EQ(controller.GetHighlightedButton(), Button(m_right, 0));

    // Walking, the button nearest to the dweller on screen takes over.
    ada->acting = false;
    Tick();
    EXPECT_EQ(controller.GetHighlightedButton(), Button(m_near, 0));
}

TEST_F(GamepadButtons, WithoutNearItemsTheDpadAndADoNothing)
{
    services.nearEntities.clear();
    controller.OnFocusChanged();
    EXPECT_EQ(controller.GetActionButtons().Size(), 0);
    Tick({kDpadRight});
    Tick({kA});
    EXPECT_EQ(controller.GetHighlightedButton(), nullptr);
    EXPECT_TRUE(ada->orders.empty());
}

TEST_F(GamepadButtons, ADwellerTakenFromThePadLosesItsHighlightUntilItIsGivenBack)
{
    controller.OnFocusChanged();
    ASSERT_NE(controller.GetHighlightedButton(), nullptr);
    controller.OnDwellerControlChanged(false);
    EXPECT_TRUE(controller.IsHighlightSuspended());
    EXPECT_EQ(controller.GetHighlightedButton(), nullptr);
    Tick({kDpadRight});
    Tick({kA});
    EXPECT_EQ(controller.GetHighlightedButton(), nullptr);
    EXPECT_TRUE(ada->orders.empty());

    controller.OnDwellerControlChanged(true);
    EXPECT_FALSE(controller.IsHighlightSuspended());
    EXPECT_EQ(controller.GetHighlightedButton(), Button(m_near, 0));
}

TEST_F(GamepadButtons, ReleasingYOrdersTheHighlightedNeedsProviderUnlessItIsRefused)
{
    struct Case
    {
        const char* what;
        bool enabled;
        bool ignoreClicks;
        bool withProvider;
        bool ordered;
    };
    const Case cases[] = {
        {"enabled provider", true, false, true, true},
        {"disabled entry", false, false, true, false},
        {"action tagged IgnoreClicks", true, true, true, false},
        {"no provider", true, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        VCDravonItemAction* action = m_near->GetActions()[0];
        action->RemoveTag(NameString("IgnoreClicks"));
        if (c.ignoreClicks)
            action->AddTag(NameString("IgnoreClicks"));
        menu->entry.enabled = c.enabled;
        menu->entry.providerItem = c.withProvider ? m_near : nullptr;
        menu->entry.providerAction = c.withProvider ? action : nullptr;
        menu->open = true;
        menu->Highlight(&menu->entry);
        ada->orders.clear();
        Tick({}, {kY});
        EXPECT_EQ(!ada->orders.empty(), c.ordered);
        EXPECT_FALSE(menu->open);
        EXPECT_FALSE(Called("Click InventoryButton"));
    }
}
} // namespace gamepad_action_buttons_test
