// The item entity's action list and its icons, through the real script
// host and real UI elements: a marker tree built as the in-game screen's
// recipe lays it out (a root with "ACTIVE" holding icon buttons and
// "INACTIVE"), made through the entity's marker factory seam. Covers saved
// progress handed over once, removal interrupting before the action goes,
// hidden actions shifting the buttons, the click rules, the side of
// approach and tracking while scavenging, and the capped background
// refresh.
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/RecordingComponent.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/DravonItemUseRequest.h"
#include "game/items/VCDravonItemAction.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonScene.h"
#include "input/InputKeys.h"
#include "rendercore/RenderTaskStream.h"
#include "scene/EntityManager.h"
#include "script/LuaWrapper.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIFlags.h"
#include "ui/elements/UIButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace item_action_icons_test
{
// Runs an item's actions against a live Lua state and judges the outcome by three records: the
// markers built through the factory, the hook calls the script logs in a Lua table, and the use
// requests reaching a listening character. A test typically adds actions to the fixture's item,
// causes a refresh, click, sensor or scene event, then reads those records. What the icons show
// also depends on process-wide state (focused character, scavenging, main params, factory, refresh
// queue), so the fixture sets it up before a test and puts it back afterwards.
constexpr const char* kIconScript = R"(
calls = {}
progress = {}
local function record(line) calls[#calls + 1] = line end
function IconAction:RewriteTimeToAction(value) record('RewriteTimeToAction:' .. value) end
function IconAction:RewriteTimeToItem() self:GetOwner():RewriteTimeToItem(progress.IconAction or 0, 'IconAction') end
function IconAction:OnInterrupt() record('OnInterrupt:' .. tostring(self:GetIsRunning())) end
function IconAction:OnInit() self:SetVisibleInContextMenu(true) end
function IconAction:IsEnabled(user) return true end
function QuietAction:OnInit() self:SetVisibleInContextMenu(true) end
function QuietAction:RewriteTimeToItem() self:GetOwner():RewriteTimeToItem(0, 'QuietAction') end
function QuietAction:IsEnabled(user) return true end
)";

// The markers the factory made, in order, with what it was asked.
struct MadeMarker
{
    // Compared by address only. The item may already be destroyed when a record is read, so this
    // is not to be dereferenced.
    DravonItemEntity* entity = nullptr;
    Vector offset;
    // The count the entity asked for, not the number of buttons built: a request for 1 still
    // yields 3 buttons.
    i32 iconCount = 0;
    // Reads null once the element is gone, which lets the closing tests and TearDown ask whether
    // the marker still exists.
    SafePointer<UIElement> root;
};
// Global because the factory is a plain function and cannot capture the fixture. Tests clear it
// just before a step so that its size counts only the rebuilds of that step; clearing drops the
// records and does not release the elements.
std::vector<MadeMarker> g_madeMarkers;
// How many buttons the next markers get (the screen makes at least the
// count asked).
constexpr i32 kMarkerButtons = 3;

// Builds max(iconCount, 3) buttons: 2 asked gives 3, 5 asked would give 5. The surplus buttons let
// tests check that a button without an action keeps user value 0.
UIElement* MakeTestMarker(DravonItemEntity& entity, const Vector& offset, i32 iconCount)
{
    auto* root = new UIElement;
    root->SetName("ActionIcons");
    auto* active = new UIElement;
    active->SetName("ACTIVE");
    root->AddChild(active);
    for (i32 i = 0; i < (iconCount > kMarkerButtons ? iconCount : kMarkerButtons); ++i)
    {
        auto* button = new UIButton;
        button->SetName(("Icon" + std::to_string(i)).c_str());
        // Raised here so that the closing tests can see it taken away; without it their checks for
        // a cleared flag would pass whatever the entity did.
        button->RaiseFlag(UIFLAG_FOCUSABLEWITHMOUSE);
        active->AddChild(button);
    }
    auto* inactive = new UIElement;
    inactive->SetName("INACTIVE");
    root->AddChild(inactive);
    g_madeMarkers.push_back({&entity, offset, iconCount, SafePointer<UIElement>(root)});
    return root;
}

// A factory that fails, for the path where the entity has to cope with a null marker.
UIElement* NoMarker(DravonItemEntity&, const Vector&, i32)
{
    return nullptr;
}

class ItemEntityActionIcons : public ::testing::Test
{
protected:
    // The order counts. The base class is registered before the two derived from it, and both
    // before the script runs, because "function IconAction:..." indexes a global table that must
    // already exist. The switch is saved ahead of the first ASSERT: googletest runs TearDown even
    // after a fatal failure here, and TearDown writes the saved value back.
    void SetUp() override
    {
        VCDravonItemAction::ForgetFailedHooks();
        DravonItemEntity::ClearQueuedContextMenus();
        DravonItemEntity::SetActionIconMarkerFactory(&MakeTestMarker);
        g_madeMarkers.clear();
        // A scene another test started may still run: in the shelter the
        // icons then show without a focused character only by this switch.
        m_showWithoutFocus = GetDravonMainParams().m_showItemIconsInShelterWithoutFocusedDweller;
        GetDravonMainParams().m_showItemIconsInShelterWithoutFocusedDweller = true;
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        g_luaWrapper.RegisterClass(VCDravonItemAction::kRTTIClassName, nullptr);
        for (const char* name : {"IconAction", "QuietAction"})
            g_luaWrapper.RegisterClass(name, VCDravonItemAction::kRTTIClassName);
        ASSERT_TRUE(g_luaWrapper.ExecuteString(kIconScript));
        NewItem();
        m_character = std::make_unique<DravonGameEntity>();
        auto* listener = new RecordingComponent(m_events, "character", {DRAVON_EVENT_USEITEM});
        // The request is copied out of the payload, so tests can inspect it after the event has
        // been dispatched.
        listener->m_onEvent = [this](DravonComponentHost&, i32, void* payload)
        { m_requests.push_back(*static_cast<DravonItemUseRequest*>(payload)); };
        m_character->AddComponent(listener);
    }

    // Undoes SetUp from the users down to what they use: focus is dropped before the character it
    // points to is destroyed, and the item with its actions goes while the Lua state and the
    // marker factory are still in place.
    void TearDown() override
    {
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr, false);
        GetDravonGameDelegate().SetScavengeForTesting(false);
        GetDravonMainParams().m_showItemIconsInShelterWithoutFocusedDweller = m_showWithoutFocus;
        m_item.reset();
        m_character.reset();
        // Destroying the item only closes its marker and leaves it fading, so markers still on
        // record are released here. One may already be gone or released, hence both checks; the
        // flush follows so that tasks queued by the releases do not reach the next test.
        for (MadeMarker& made : g_madeMarkers)
        {
            if (UIElement* root = made.root.Get(); root != nullptr && !root->IsReleased())
                root->Release();
        }
        g_madeMarkers.clear();
        RenderTaskStream::FlushTasks(true);
        DravonItemEntity::SetActionIconMarkerFactory(nullptr);
        DravonItemEntity::ClearQueuedContextMenus();
        g_luaWrapper.Close();
        VCDravonItemAction::ForgetFailedHooks();
    }

    // Returns the logged hook calls joined by ", " and empties the log, so each use reports only
    // what happened since the last one. Swapping in a new table works because the script's
    // record() looks up the global "calls" every time it runs. The popped value is the one result
    // that ExecuteString was asked to leave on the stack.
    static std::string Calls()
    {
        if (!g_luaWrapper.ExecuteString("return table.concat(calls, ', ')", 1))
            return "(no calls)";
        std::string text = g_luaWrapper.ToString(-1);
        g_luaWrapper.Pop(1);
        g_luaWrapper.ExecuteString("calls = {}");
        return text;
    }

    // A fresh item; scripts see it under its template's entity class.
    void NewItem()
    {
        // The new item is constructed before the assignment destroys the previous one, so for a
        // moment both exist.
        m_item = std::make_unique<DravonItemEntity>();
        m_item->InitFromTemplate(&m_template, CompoundEntity::kCreationFlagNoParts);
    }

    // The item owns the returned action; the pointer is good only until the action is removed or
    // the item destroyed.
    VCDravonItemAction* Add(const char* className = "IconAction")
    {
        return m_item->AddAction(className, Vector(0.0f, 0.0f, 0.0f, 0.0f));
    }

    void Focus() { GetDravonGameDelegate().GetFocusData().SetFocusedDweller(m_character.get(), false); }

    bool m_showWithoutFocus = false;
    // Declared ahead of m_item, which is initialised from its address, so that it is destroyed
    // after the item.
    DravonItemEntityTemplate m_template;
    std::unique_ptr<DravonItemEntity> m_item;
    std::unique_ptr<DravonGameEntity> m_character;
    // The character's listener writes into these two vectors. They are destroyed before
    // m_character in member order, which is why TearDown resets the character explicitly.
    std::vector<std::string> m_events;
    std::vector<DravonItemUseRequest> m_requests;
};

TEST_F(ItemEntityActionIcons, ASavedProgressGoesToTheNextActionOfItsClassOnceAndNoProgressIsNotSaved)
{
    Add("IconAction");
    Add("QuietAction");
    ASSERT_TRUE(g_luaWrapper.ExecuteString("progress.IconAction = 0.5"));
    // Each script class reports its own progress to the item. QuietAction reports 0, which is not
    // stored, so two actions leave one entry.
    m_item->RewriteActionTimes();
    ASSERT_EQ(m_item->GetActionsProgress().Size(), 1);
    EXPECT_EQ(m_item->GetActionsProgress()[0].m_actionName, NameString("IconAction"));
    EXPECT_FLOAT_EQ(m_item->GetActionsProgress()[0].m_progress, 0.5f);
    // Saving again overwrites the entry of the name rather than adding one.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("progress.IconAction = 0.75"));
    m_item->RewriteActionTimes();
    ASSERT_EQ(m_item->GetActionsProgress().Size(), 1);
    EXPECT_FLOAT_EQ(m_item->GetActionsProgress()[0].m_progress, 0.75f);
    // Discards what was logged up to here, so that the next check sees only the calls made by the
    // additions below.
    Calls();

    // After a load the scripts add their actions again.
    Add("QuietAction");
    Add("IconAction");
    Add("IconAction");
    // The first IconAction added takes the 0.75 and uses up the entry; the second finds none and
    // its hook is not called. The value 0.75 is exact in binary, so the text Lua prints for it is
    // predictable.
    EXPECT_EQ(Calls(), "RewriteTimeToAction:0.75");
    EXPECT_EQ(m_item->GetActionsProgress().Size(), 0);
    // The entity is listed for the background refresh once.
    EXPECT_EQ(DravonItemEntity::GetQueuedContextMenuCount(), 1);
}

// Follows one removal through its stages: the hook runs, the owner is notified, the action is
// deleted, its slot stays null, and only Update shortens the list. Code that walks the actions
// between removal and Update must therefore expect null entries.
TEST_F(ItemEntityActionIcons, RemoveActionInterruptsARunningActionBeforeItGoesAndEmptiesItsSlotUntilUpdate)
{
    Add("QuietAction");
    VCDravonItemAction* running = Add("IconAction");
    ASSERT_TRUE(running->Begin(m_character.get()));
    ASSERT_TRUE(running->GetIsRunning());
    const SafePointer<VCDravonItemAction> watched(running);
    // The owner hears the interruption while the action still exists.
    std::vector<std::string> ownerEvents;
    bool actionAliveAtFinish = false;
    auto* ownerListener = new RecordingComponent(ownerEvents, "owner", {DRAVON_EVENT_FINISHITEMACTION});
    ownerListener->m_onEvent = [&](DravonComponentHost&, i32, void* payload)
    {
        const auto* record = static_cast<DravonItemActionFinishRecord*>(payload);
        actionAliveAtFinish =
            record->Action.Get() != nullptr && record->Result == VCDravonItemAction::kResultInterrupted;
    };
    m_item->AddComponent(ownerListener);
    g_madeMarkers.clear();

    // Spelled in another case on purpose: script class names are matched without regard to case.
    m_item->RemoveAction("iconACTION");
    // The "true" shows that the hook ran while the action still counted as running.
    EXPECT_EQ(Calls(), "OnInterrupt:true");
    EXPECT_TRUE(actionAliveAtFinish);
    EXPECT_EQ(watched.Get(), nullptr);
    ASSERT_EQ(m_item->GetActions().Size(), 2);
    EXPECT_EQ(m_item->GetActions()[1], nullptr);
    EXPECT_EQ(m_item->FindActionByScriptClass("IconAction"), nullptr);
    EXPECT_EQ(m_item->GetRunningActionCount(), 0);
    // The icons were rebuilt for what is left.
    ASSERT_FALSE(g_madeMarkers.empty());
    // The last marker is read because the removal may rebuild more than once. One icon is left,
    // that of QuietAction.
    EXPECT_EQ(g_madeMarkers.back().iconCount, 1);

    m_item->Update();
    ASSERT_EQ(m_item->GetActions().Size(), 1);
    EXPECT_EQ(m_item->GetActions()[0]->GetLuaClass(), NameString("QuietAction"));
}

// Two numberings are kept apart here. Mask bits follow the action list, so shown actions 0 and 2
// give 0b101, while buttons are filled without gaps, so action 2 sits on button 1. The button's
// user value, the action's id, links the two.
TEST_F(ItemEntityActionIcons, AHiddenActionGetsNoBitAndTheNextShownActionTakesItsButton)
{
    VCDravonItemAction* first = Add();
    VCDravonItemAction* hidden = Add();
    VCDravonItemAction* third = Add();
    hidden->m_iconState = VCDravonItemAction::kIconStateHidden;
    m_item->RefreshContextMenu(true, false);

    // One refresh gives one marker: adding the three actions has not built any by itself.
    ASSERT_EQ(g_madeMarkers.size(), 1u);
    EXPECT_EQ(g_madeMarkers[0].iconCount, 2);
    EXPECT_EQ(m_item->GetIconMask(), 0b101);
    ASSERT_NE(m_item->GetActionIcon(1), nullptr);
    EXPECT_EQ(m_item->GetActionIcon(0)->GetUserValue(), first->GetId());
    EXPECT_EQ(m_item->GetActionIcon(1)->GetUserValue(), third->GetId());
    EXPECT_EQ(first->GetIconElement(), m_item->GetActionIcon(0));
    EXPECT_EQ(third->GetIconElement(), m_item->GetActionIcon(1));
    EXPECT_EQ(hidden->GetIconElement(), nullptr);
    EXPECT_EQ(m_item->GetActionIcon(2)->GetUserValue(), 0u);
    // All three actions share the class, and the search returns the first in the list.
    EXPECT_TRUE(m_item->FindActionByScriptClass("ICONACTION") == first);

    // The second button orders the third action.
    Focus();
    UIEventInfo info;
    info.element = m_item->GetActionIcon(1);
    m_item->GetActionIcon(1)->RunEventCallbacks(UIEVENT_DOUBLECLICK, info);
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_EQ(m_requests[0].Action, third);
    // The request carries the position in the action list (2), not that of the button (1).
    EXPECT_EQ(m_requests[0].ActionIndex, 2);

    // The gamepad collects the enabled icons by their action ids.
    DynarraySafe<SafePointer<UIElement>> enabled;
    m_item->CollectEnabledActionIcons(enabled, m_character.get());
    // Three buttons exist but only two carry an action id; the spare one and the hidden action are
    // left out.
    EXPECT_EQ(enabled.Size(), 2);
}

// The list goes from [first, null, third] to [first, third] while the same marker stays up. The
// index 2 held since the rebuild now lies past the end of a list of 2, so a click has to find its
// action again and report the current index 1.
TEST_F(ItemEntityActionIcons, AnIconStillShownAfterTheListCompactedOrdersItsOwnAction)
{
    Add();
    Add("QuietAction");
    VCDravonItemAction* third = Add();
    m_item->RemoveAction("QuietAction");
    // Built while the emptied slot was still there: the third action's
    // button was registered with index 2.
    m_item->Update();
    ASSERT_EQ(m_item->GetActions().Size(), 2);
    Focus();
    UIElement* icon = m_item->GetActionIcon(1);
    ASSERT_NE(icon, nullptr);
    UIEventInfo info;
    info.element = icon;
    icon->RunEventCallbacks(UIEVENT_DOUBLECLICK, info);
    ASSERT_EQ(m_requests.size(), 1u);
    EXPECT_EQ(m_requests[0].Action, third);
    EXPECT_EQ(m_requests[0].ActionIndex, 1);
}

// With three buttons the order changes from running, idle, spare to idle, spare, running.
// GetActionIcon goes by child position, so after the move an action's icon can no longer be found
// by counting shown actions; GetIconElement still leads to it.
TEST_F(ItemEntityActionIcons, RunningActionsButtonsMoveLastAndWithoutAMarkerTheEntityShowsNothing)
{
    VCDravonItemAction* running = Add();
    VCDravonItemAction* idle = Add();
    ASSERT_TRUE(running->Begin(m_character.get()));
    m_item->RefreshContextMenu(true, true);
    // The running action's button, first in the walk, is now the last child
    // of "ACTIVE" (behind the marker's unused button).
    ASSERT_NE(m_item->GetActionIcon(0), nullptr);
    EXPECT_EQ(m_item->GetActionIcon(0)->GetUserValue(), idle->GetId());
    EXPECT_EQ(m_item->GetActionIcon(1)->GetUserValue(), 0u);
    ASSERT_NE(m_item->GetIconMarker(), nullptr);
    UIElement* last = m_item->GetIconMarker()->FindElementByName("ACTIVE")->GetLastChild();
    EXPECT_EQ(last, running->GetIconElement());
    EXPECT_EQ(last->GetUserValue(), running->GetId());

    // The marker a screen cannot make leaves no icons and no mask.
    DravonItemEntity::SetActionIconMarkerFactory(&NoMarker);
    m_item->RefreshContextMenu(true, false);
    EXPECT_EQ(m_item->GetIconMarker(), nullptr);
    // A mask of -1 means there is no marker at all, as opposed to 0, which is a marker that shows
    // no icons.
    EXPECT_EQ(m_item->GetIconMask(), -1);
    EXPECT_EQ(m_item->GetActionIcon(0), nullptr);
}

// A request is immediate when the click is a double click, uses the second button, or the action
// is instant; a single first-button click on an ordinary action gives a request that is not. The
// IgnoreClicks tag or the lack of a focused character suppresses the request altogether. Both
// suppressed cases use a double click, which would otherwise be immediate, so nothing else
// explains the silence.
TEST_F(ItemEntityActionIcons, ClickRules)
{
    struct Case
    {
        const char* what;
        u32 eventKind;
        // Passed to the event as its tapSource.
        u32 keyCode;
        bool instantAction;
        bool ignoreClicks;
        bool focused;
        std::optional<bool> immediate; // none: no request
    };
    const Case cases[] = {
        {"double click", UIEVENT_DOUBLECLICK, kMouseButtonLeft, false, false, true, true},
        {"action with the second button", UIEVENT_ACTION, kMouseButtonRight, false, false, true, true},
        {"action with the first button", UIEVENT_ACTION, kMouseButtonLeft, false, false, true, false},
        {"action of an instant action", UIEVENT_ACTION, kMouseButtonLeft, true, false, true, true},
        {"action tagged IgnoreClicks", UIEVENT_DOUBLECLICK, kMouseButtonLeft, false, true, true,
         std::nullopt},
        {"nobody focused", UIEVENT_DOUBLECLICK, kMouseButtonRight, false, false, false, std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new item for each case, because the tag and the instant flag set on an action would
        // otherwise carry over into the next one.
        NewItem();
        m_requests.clear();
        // Occupies index 0, so the expected ActionIndex of 1 cannot be mistaken for a default of
        // zero.
        Add("QuietAction");
        VCDravonItemAction* action = Add();
        action->m_isInstant = c.instantAction;
        action->m_useValue = 7;
        if (c.ignoreClicks)
            action->AddTag(NameString("IgnoreClicks"));
        // With nobody focused the icon is still built, thanks to the switch set in SetUp, so that
        // case tests the click and not the display.
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(c.focused ? m_character.get() : nullptr,
                                                                 false);
        m_item->RefreshContextMenu(true, true);
        UIElement* icon = m_item->GetActionIcon(1);
        ASSERT_NE(icon, nullptr);
        UIEventInfo info;
        info.element = icon;
        info.tapSource = c.keyCode;
        icon->RunEventCallbacks(c.eventKind, info);
        if (!c.immediate.has_value())
        {
            EXPECT_TRUE(m_requests.empty());
            continue;
        }
        ASSERT_EQ(m_requests.size(), 1u);
        EXPECT_EQ(m_requests[0].Immediate, *c.immediate);
        EXPECT_EQ(m_requests[0].Item, m_item.get());
        EXPECT_EQ(m_requests[0].Action, action);
        EXPECT_EQ(m_requests[0].ActionIndex, 1);
        EXPECT_EQ(m_requests[0].UseValue, 7);
        // The gamepad's use is always immediate.
        m_requests.clear();
        m_item->OnActionIconUsed(action);
        ASSERT_EQ(m_requests.size(), 1u);
        EXPECT_TRUE(m_requests[0].Immediate);
    }
}

// The item is closed to the right and the character stands at x -2 and then at x 2. From the wrong
// side the marker is still made, but asks for 0 icons, has mask 0 and leaves its first button
// without an id.
TEST_F(ItemEntityActionIcons, AnItemOpenOnTheLeftOnlyShowsItsIconsWhileScavengingToACharacterOnTheLeft)
{
    GetDravonGameDelegate().SetScavengeForTesting(true);
    const struct
    {
        float characterX;
        i32 icons;
    } cases[] = {{-2.0f, 1}, {2.0f, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.characterX);
        // A new item starts with no trackers, so the sighting below is the first one in both
        // cases.
        NewItem();
        m_item->SetAccessibleFromRight(false);
        Add();
        g_madeMarkers.clear();
        m_character->SetGlobalPosition(Vector(c.characterX, 0.0f, 0.0f, 1.0f));
        Focus();
        // The first tracker rebuilds by force: from the wrong side the
        // marker comes without icons.
        m_item->OnSeenBySensor(m_character.get());
        ASSERT_EQ(g_madeMarkers.size(), 1u);
        EXPECT_EQ(g_madeMarkers[0].iconCount, c.icons);
        EXPECT_EQ(m_item->GetIconMask(), c.icons == 1 ? 1 : 0);
        ASSERT_NE(m_item->GetActionIcon(0), nullptr);
        EXPECT_EQ(m_item->GetActionIcon(0)->GetUserValue() != 0, c.icons == 1);
    }
}

// The tracking count runs 1, 2, 1, 0. Only the step from 0 to 1 builds the marker and only the
// step back to 0 closes it; the second tracker coming and going leaves the same element in place.
TEST_F(ItemEntityActionIcons, WhileScavengingTheFirstTrackerShowsTheIconsAndTheLastOneClosesThem)
{
    GetDravonGameDelegate().SetScavengeForTesting(true);
    Add();
    Focus();
    m_item->RefreshContextMenu(true, false);
    // While scavenging, even a forced refresh with a focused character builds nothing until a
    // sensor has seen the item.
    EXPECT_TRUE(g_madeMarkers.empty());

    DravonGameEntity otherTracker;
    m_item->OnSeenBySensor(m_character.get());
    ASSERT_EQ(g_madeMarkers.size(), 1u);
    UIElement* marker = m_item->GetIconMarker();
    ASSERT_NE(marker, nullptr);
    m_item->OnSeenBySensor(&otherTracker);
    m_item->OnLostBySensor(&otherTracker);
    EXPECT_EQ(g_madeMarkers.size(), 1u);
    EXPECT_EQ(m_item->GetIconMarker(), marker);

    m_item->OnLostBySensor(m_character.get());
    EXPECT_EQ(m_item->GetTrackingCount(), 0);
    EXPECT_EQ(m_item->GetIconMarker(), nullptr);
    EXPECT_EQ(m_item->GetIconMask(), -1);
    // Fading out under another name, its icons no longer taking the mouse.
    ASSERT_NE(g_madeMarkers[0].root.Get(), nullptr);
    EXPECT_STREQ(g_madeMarkers[0].root->GetName().c_str(), "ContextMenuUI");
    UIElement* active = g_madeMarkers[0].root->FindElementByName("ACTIVE");
    ASSERT_NE(active, nullptr);
    for (UIElement* child = active->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        EXPECT_EQ(child->GetFlags() & UIFLAG_FOCUSABLEWITHMOUSE, 0u);
    // A loss more than were seen leaves the count at zero.
    m_item->OnLostBySensor(m_character.get());
    EXPECT_EQ(m_item->GetTrackingCount(), 0);
}

TEST_F(ItemEntityActionIcons, AnItemsIconsCloseWhenTheItemGoes)
{
    Add();
    Focus();
    m_item->RefreshContextMenu(true, false);
    ASSERT_EQ(g_madeMarkers.size(), 1u);
    ASSERT_NE(m_item->GetIconMarker(), nullptr);
    // From here on the recorded entity pointer dangles, so the checks below go through the
    // marker's root alone.
    m_item.reset();
    // The marker outlives the item only to fade: closed, its icons no
    // longer taking the mouse.
    ASSERT_NE(g_madeMarkers[0].root.Get(), nullptr);
    EXPECT_STREQ(g_madeMarkers[0].root->GetName().c_str(), "ContextMenuUI");
    UIElement* active = g_madeMarkers[0].root->FindElementByName("ACTIVE");
    ASSERT_NE(active, nullptr);
    for (UIElement* child = active->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        EXPECT_EQ(child->GetFlags() & UIFLAG_FOCUSABLEWITHMOUSE, 0u);
}

// The cases differ in two settings while nobody is focused. In the shelter the switch alone
// decides; while scavenging the icons stay away even with the switch on and the item tracked,
// because the switch does not apply there.
TEST_F(ItemEntityActionIcons, InARunningSceneNobodyFocusedSeesIconsOnlyInTheShelterAndOnlyBySwitch)
{
    EntityManager& manager = GetEntityManager();
    ASSERT_TRUE(
        manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
    DravonScene::StartNew();
    Add();
    const struct
    {
        bool scavenging;
        bool showWithoutFocus;
        bool shown;
    } cases[] = {{false, false, false}, {false, true, true}, {true, true, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "scavenging " << c.scavenging << ", switch " << c.showWithoutFocus);
        GetDravonGameDelegate().SetScavengeForTesting(c.scavenging);
        GetDravonMainParams().m_showItemIconsInShelterWithoutFocusedDweller = c.showWithoutFocus;
        if (c.scavenging)
            m_item->OnSeenBySensor(m_character.get());
        // Comes after the sighting, which may rebuild by itself, so that only the explicit refresh
        // is judged.
        g_madeMarkers.clear();
        m_item->RefreshContextMenu(true, false);
        EXPECT_EQ(!g_madeMarkers.empty(), c.shown);
    }
    // The running scene's update refreshes the listed entities: an action
    // that marked its icon dirty has it rebuilt without being asked.
    GetDravonGameDelegate().SetScavengeForTesting(false);
    // The last case left the switch on, so back in the shelter the dirty icon is allowed to
    // appear.
    m_item->GetActions()[0]->m_refreshRequired = true;
    g_madeMarkers.clear();
    ASSERT_NE(GetRunningDravonScene(), nullptr);
    GetRunningDravonScene()->UpdateScene();
    ASSERT_EQ(g_madeMarkers.size(), 1u);
    EXPECT_EQ(g_madeMarkers[0].entity, m_item.get());

    // While the scene keeps its indicators hidden, neither a forced refresh
    // nor the background one brings an icon back; shown again, they do.
    GetDravonMainParams().m_showItemIconsInShelterWithoutFocusedDweller = true;
    GetRunningDravonScene()->SetIndicatorsVisible(false);
    g_madeMarkers.clear();
    m_item->RefreshContextMenu(true, false);
    m_item->GetActions()[0]->m_refreshRequired = true;
    GetRunningDravonScene()->UpdateScene();
    EXPECT_TRUE(g_madeMarkers.empty());
    GetRunningDravonScene()->SetIndicatorsVisible(true);
    m_item->RefreshContextMenu(true, false);
    EXPECT_FALSE(g_madeMarkers.empty());
    // A new scene replaces the one used here before the entity manager closes, so its state is not
    // passed on to later tests.
    DravonScene::StartNew();
    manager.Close();
}

TEST_F(ItemEntityActionIcons, ShowingTheScenesIndicatorsAgainRebuildsTheIconsThatHidingThemClosed)
{
    // A placement hides the indicators (closing every item's marker) and
    // shows them again on leaving: the icons come back although no action
    // changed meanwhile.
    EntityManager& manager = GetEntityManager();
    ASSERT_TRUE(
        manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
    DravonScene::StartNew();
    DravonScene* scene = GetRunningDravonScene();
    ASSERT_NE(scene, nullptr);
    Add();
    GetDravonGameDelegate().SetScavengeForTesting(false);
    GetDravonMainParams().m_showItemIconsInShelterWithoutFocusedDweller = true;
    // Hiding and showing reach the items the scene holds, so the item is added first and taken out
    // again before it is destroyed.
    scene->AddItemEntity(m_item.get());
    m_item->RefreshContextMenu(true, false);
    ASSERT_NE(m_item->GetIconMarker(), nullptr);
    // Clears the dirty mark, so a marker that returns below can only be due to the indicators
    // being shown again.
    m_item->GetActions()[0]->m_refreshRequired = false;

    scene->SetIndicatorsVisible(false);
    EXPECT_EQ(m_item->GetIconMarker(), nullptr);
    g_madeMarkers.clear();
    scene->SetIndicatorsVisible(true);
    ASSERT_EQ(g_madeMarkers.size(), 1u);
    EXPECT_EQ(g_madeMarkers[0].entity, m_item.get());
    EXPECT_NE(m_item->GetIconMarker(), nullptr);
    scene->RemoveItemEntity(m_item.get());
    DravonScene::StartNew();
    manager.Close();
}

// The reservation and running queries ask whether somebody else is in the way, so the character's
// own reservation or run does not count against it, while the other character sees both.
// GetRunningActionCount makes no such exception.
TEST_F(ItemEntityActionIcons, RunningAndReservationQueriesLookPastTheAskingCharacter)
{
    DravonGameEntity other;
    VCDravonItemAction* first = Add();
    VCDravonItemAction* second = Add();
    second->AddTag(NameString("Cover"));
    EXPECT_EQ(m_item->GetActionWithTag(NameString("Cover")), second);
    // Tags, unlike script class names, are compared with regard to case.
    EXPECT_EQ(m_item->GetActionWithTag(NameString("cover")), nullptr);

    // One reservation of another is the whole allowance (MaxReservations 1).
    EXPECT_TRUE(m_item->CanReserveAction(m_character.get()));
    first->Reserve(m_character.get());
    EXPECT_FALSE(m_item->HasAnyReservedAction(m_character.get()));
    EXPECT_TRUE(m_item->HasAnyReservedAction(&other));
    EXPECT_TRUE(m_item->CanReserveAction(m_character.get()));
    EXPECT_FALSE(m_item->CanReserveAction(&other));

    EXPECT_FALSE(m_item->IsUsedByDweller());
    ASSERT_TRUE(first->Begin(m_character.get()));
    EXPECT_EQ(m_item->GetRunningActionCount(), 1);
    EXPECT_FALSE(m_item->HasAnyRunningAction(m_character.get()));
    EXPECT_TRUE(m_item->HasAnyRunningAction(&other));
    EXPECT_FALSE(m_item->IsUsedByDweller());
    // The group is added to those the character already has. Setting it after Begin shows that the
    // question is answered from the user's present group, not from what it was at the start.
    m_character->SetGroup(m_character->GetGroup() | DRAVON_GROUP_DWELLER);
    EXPECT_TRUE(m_item->IsUsedByDweller());
}

// Walked in the order added, with 2, 5 and 7 dead, the first call refreshes 0, 1, 3, 4, 6 and 8 to
// 12. The second takes 13 to 19 and, with 20 dead by then, 21 to 23. The third finds only 24 still
// dirty. That makes 10 + 10 + 1 = 21 rebuilds.
TEST_F(ItemEntityActionIcons, TheBackgroundRefreshVisitsAtMostTenLiveEntitiesPerCallAndDropsDeadOnes)
{
    std::vector<std::unique_ptr<DravonItemEntity>> items;
    for (i32 i = 0; i < 25; ++i)
    {
        items.push_back(std::make_unique<DravonItemEntity>());
        // Marked dirty because the background refresh, unlike a forced one, rebuilds only what
        // needs it.
        items.back()->AddAction("IconAction", Vector(0.0f, 0.0f, 0.0f, 0.0f))->m_refreshRequired = true;
    }
    // The fixture's own item has no actions and so is not listed; the 25 are all from this test.
    ASSERT_EQ(DravonItemEntity::GetQueuedContextMenuCount(), 25);
    for (const i32 dead : {2, 5, 7})
        items[static_cast<size_t>(dead)].reset();

    // A multiset, so that an entity refreshed twice shows a count of 2 instead of being hidden by
    // a plain set.
    std::multiset<DravonItemEntity*> refreshed;
    auto refresh = [&]()
    {
        g_madeMarkers.clear();
        DravonItemEntity::RefreshQueuedContextMenus();
        for (const MadeMarker& made : g_madeMarkers)
            refreshed.insert(made.entity);
        return g_madeMarkers.size();
    };
    EXPECT_EQ(refresh(), 10u);
    EXPECT_EQ(DravonItemEntity::GetQueuedContextMenuCount(), 22);
    // One more dies ahead of the cursor, before its turn.
    items[20].reset();
    EXPECT_EQ(refresh(), 10u);
    EXPECT_EQ(refresh(), 1u);
    EXPECT_EQ(DravonItemEntity::GetQueuedContextMenuCount(), 21);
    // Every live entity was refreshed once; clean icons cost no rebuild.
    for (const auto& item : items)
    {
        if (item)
            EXPECT_EQ(refreshed.count(item.get()), 1u);
    }
    EXPECT_EQ(refreshed.size(), 21u);
    EXPECT_EQ(refresh(), 0u);
    // Release the remaining markers with their entities gone first.
    items.clear();
}

// The box spans y from 0 to 2, so the marker stands at 0.7 * 2 = 1.4. The z extent of 6 is
// deliberately different, so taking the wrong axis for the height would give another result.
TEST_F(ItemEntityActionIcons, TheMarkerStandsSevenTenthsUpTheItemsOwnHeight)
{
    // Up in an item's own frame is y; the box's depth (z) plays no part.
    m_item->SetLocalBoundingBox(
        BoundingBox4{Vector(-0.5f, 0.0f, -3.0f, 1.0f), Vector(0.5f, 2.0f, 3.0f, 1.0f)});
    Add();
    m_item->RefreshContextMenu(true, true);
    ASSERT_EQ(g_madeMarkers.size(), 1u);
    EXPECT_FLOAT_EQ(g_madeMarkers[0].offset.x, 0.0f);
    EXPECT_FLOAT_EQ(g_madeMarkers[0].offset.y, 1.4f);
    EXPECT_FLOAT_EQ(g_madeMarkers[0].offset.z, 0.0f);
}
} // namespace item_action_icons_test
