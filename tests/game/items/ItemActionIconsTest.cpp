// The item action's icon through the real script host and real UI
// elements: the icon state for a user as a table of the visibility rules,
// the redraw of each state as the presets it applies to the button (read
// off a recipe that records every preset asked of it) and what its parts
// show, the count texts, the tile grid, the take counter's flag, the
// special highlight, the failure blink and the script rows.
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/RecordingComponent.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/VCDravonItemAction.h"
#include "game/script/GameScriptPackage.h"
#include "game/story/DravonBroadcastRadioConfig.h"
#include "game/story/DravonStoryNewsFlags.h"
#include "rendercore/RenderTaskStream.h"
#include "script/LuaWrapper.h"
#include "ui/UIElement.h"
#include "ui/UIFlags.h"
#include "ui/elements/UIButton.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UITextBase.h"
#include "ui/recipes/UIElementRecipeKinds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <tuple>
#include <utility>
#include <memory>
#include <string>
#include <vector>

namespace item_action_icons_look_test
{
// IsEnabled reads the global `enabled` each time it runs, so a test changes the answer by
// assigning that global. The other two classes borrow the same functions and so differ from
// LookAction only by name, which is what the take counter and radio tests rely on. The classes
// must be registered before this text runs, because it stores functions into their tables.
constexpr const char* kScript = R"(
enabled = true
function LookAction:OnInit() self:SetVisibleInContextMenu(true) end
function LookAction:IsEnabled(user) return enabled end
function LookAction:OnComplete(result) end
TakeCraftedItems.OnInit = LookAction.OnInit
TakeCraftedItems.IsEnabled = LookAction.IsEnabled
BroadcastRadioAction.OnInit = LookAction.OnInit
BroadcastRadioAction.IsEnabled = LookAction.IsEnabled
)";

// A preset asked of an element: its name, time and flags.
struct PresetCall
{
    // The name of the recipe that was asked, which Part and BuildIcon keep equal to the element's
    // own name.
    std::string element;
    std::string preset;
    float seconds = 0.0f;
    u32 flags = 0;
};

// A picture recipe (the button's and its parts') that records every preset
// asked of it before it applies it (it has none of its own).
class RecordingRecipe : public UIButtonRecipe
{
public:
    // Keeps a reference to the caller's list, so the list must outlive the recipe. The name given
    // here is the one written into each record.
    RecordingRecipe(std::vector<PresetCall>& calls, const char* name) : m_calls(calls) { m_name = NameString(name); }
    bool ApplyPreset(const char* presetName, UIElement* element, float seconds, u32 flags, u32 channel,
                     bool removeOtherActions, bool allProperties) override
    {
        // Recorded before the base class looks the preset up, so a preset that this recipe lacks
        // is still listed. A null name is stored as an empty string, since building a std::string
        // from null is undefined.
        m_calls.push_back({m_name.c_str(), presetName != nullptr ? presetName : "", seconds, flags});
        return UIButtonRecipe::ApplyPreset(presetName, element, seconds, flags, channel, removeOtherActions,
                                           allProperties);
    }

private:
    std::vector<PresetCall>& m_calls;
};

// Gives each test an item, a user and a hand-built icon button whose recipes write down every
// preset asked of them. A test adds an action, attaches m_icon with SetIconElement, triggers
// something, and then compares ButtonLooks with the expected sequence. Script answers come from
// kScript, and the combat mode from m_inCombatMode.
class ItemActionIcons : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The failed hooks, the take counter flag and the news flags live outside the fixture, so
        // they would carry over from an earlier test. TearDown resets them too, for whichever test
        // runs next.
        VCDravonItemAction::ForgetFailedHooks();
        VCDravonItemAction::SetTakeCounterFlag(false);
        GetDravonStoryNewsFlags() = DravonStoryNewsFlags();
        GetDravonBroadcastRadioConfig().SetNewsFlags(false, false);
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        // The base class goes first, because the three registrations below name it as their
        // parent.
        g_luaWrapper.RegisterClass(VCDravonItemAction::kRTTIClassName, nullptr);
        for (const char* name : {"LookAction", "TakeCraftedItems", "BroadcastRadioAction"})
            g_luaWrapper.RegisterClass(name, VCDravonItemAction::kRTTIClassName);
        ASSERT_TRUE(g_luaWrapper.ExecuteString(kScript));
        m_item = std::make_unique<DravonItemEntity>();
        m_item->InitFromTemplate(&m_template, CompoundEntity::kCreationFlagNoParts);
        m_user = std::make_unique<DravonGameEntity>();
        auto* combat = new RecordingComponent(m_events, "user", {DRAVON_EVENT_ISINCOMBATMODE});
        // Answers the combat mode event by writing through the payload, which must therefore point
        // to a bool. It reads m_inCombatMode when the event arrives, so a test can switch the mode
        // after SetUp.
        combat->m_onEvent = [this](DravonComponentHost&, i32, void* payload)
        { *static_cast<bool*>(payload) = m_inCombatMode; };
        m_user->AddComponent(combat);
        BuildIcon();
    }

    // The order matters. The item and the user go while the script host is still open, and the
    // icon is released and the render tasks flushed before the recipes are destroyed, because the
    // elements were given raw pointers to them.
    void TearDown() override
    {
        GetDravonGameDelegate().SetScavengeForTesting(false);
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr, false);
        VCDravonItemAction::SetTakeCounterFlag(false);
        GetDravonStoryNewsFlags() = DravonStoryNewsFlags();
        GetDravonBroadcastRadioConfig().SetNewsFlags(false, false);
        m_item.reset();
        m_user.reset();
        // The safe pointer and the released check keep an icon that is already gone from being
        // released a second time.
        if (UIElement* icon = m_icon.Get(); icon != nullptr && !icon->IsReleased())
            icon->Release();
        RenderTaskStream::FlushTasks(true);
        m_recipes.clear();
        g_luaWrapper.Close();
        VCDravonItemAction::ForgetFailedHooks();
    }

    // Makes a named element on a recording recipe of the same name and hangs it under the parent.
    // The recipe is owned by m_recipes and the element gets only a raw pointer. Each call appends,
    // so m_recipes.back() is the recipe of the part made last.
    template <class Element> Element* Part(UIElement& parent, const char* name)
    {
        auto* element = new Element;
        element->SetName(name);
        m_recipes.push_back(std::make_unique<RecordingRecipe>(m_calls, name));
        element->SetRecipe(m_recipes.back().get(), nullptr);
        parent.AddChild(element);
        return element;
    }

    // The icon button as the HUD's recipe lays it out, every element on a
    // recording recipe.
    void BuildIcon()
    {
        auto* button = new UIButton;
        button->SetName("ItemActionButton");
        m_recipes.push_back(std::make_unique<RecordingRecipe>(m_calls, "ItemActionButton"));
        // A grid of four by four makes sixteen tiles, each a quarter of the texture wide and high;
        // the tile test works out its offsets from this.
        m_recipes.back()->m_tileCountX = 4;
        m_recipes.back()->m_tileCountY = 4;
        button->SetRecipe(m_recipes.back().get(), nullptr);
        Part<UIPicture>(*button, "BG");
        Part<UIPicture>(*button, "PROGRESS");
        Part<UIPicture>(*button, "PROGRESS_RED");
        Part<UIText>(*button, "COUNT");
        UIPicture* subIcon = Part<UIPicture>(*button, "SubIcon");
        Part<UIText>(*subIcon, "SubIconCount");
        // Must stay the last part made: the tile test reaches this element's recipe through
        // m_recipes.back().
        Part<UIPicture>(*button, "PICK_CRAFT");
        m_icon = button;
    }

    VCDravonItemAction* Add(const char* className = "LookAction")
    {
        return m_item->AddAction(className, Vector(0.0f, 0.0f, 0.0f, 0.0f));
    }

    // The presets asked of the button since the last call, as
    // "name@hundredths/flags" (the element's own enabling and disabling
    // ask for "ENABLED" and "DISABLED").
    std::vector<std::string> ButtonLooks()
    {
        // Reading also empties the record, so each call tells only what happened since the one
        // before. Calls made on the parts are dropped with the rest, which means that a test
        // cannot ask for them afterwards.
        std::vector<std::string> looks;
        for (const PresetCall& call : m_calls)
        {
            // Half a hundredth is added before the cast so that a float product just under a whole
            // number is not cut down by one. A preset "USE" over 0.3 seconds with flags 40 becomes
            // "USE@30/40".
            if (call.element == "ItemActionButton")
                looks.push_back(call.preset + "@" + std::to_string(static_cast<int>(call.seconds * 100.0f + 0.5f)) +
                                "/" + std::to_string(call.flags));
        }
        m_calls.clear();
        return looks;
    }
    // Runs `body` with `action` as the script's `action`.
    static void Drive(VCDravonItemAction* action, const std::string& body)
    {
        // Each call replaces the global function of the same name. An ASSERT that fails here
        // leaves only this helper, so the test goes on and its later expectations run against a
        // script that did not finish.
        ASSERT_TRUE(g_luaWrapper.ExecuteString(("function Drive(action)\n" + body + "\nend").c_str()));
        g_luaWrapper.PushObject(action);
        ASSERT_TRUE(g_luaWrapper.CallGlobalFunction("Drive", 1, 0));
    }

    UIElement* Find(const char* name) { return m_icon->FindElementByName(name); }
    // Find's result is used without a null check, so the name must be one that BuildIcon gave to a
    // part.
    bool Shown(const char* name) { return Find(name)->IsVisibleFlag(); }
    std::string CountText()
    {
        // The text is read from the render side, so the pending tasks have to run first or an
        // older text could come back. Narrowing each unit to a char is enough for the digits and
        // the slash used here.
        RenderTaskStream::FlushTasks(true);
        std::string narrow;
        for (char16_t unit : static_cast<UIText*>(Find("COUNT"))->_GetRenderText())
            narrow += static_cast<char>(unit);
        return narrow;
    }

    // Declared before m_item, and so destroyed after it, because the item was set up from a
    // pointer to this template.
    DravonItemEntityTemplate m_template;
    std::unique_ptr<DravonItemEntity> m_item;
    std::unique_ptr<DravonGameEntity> m_user;
    std::vector<std::string> m_events;
    bool m_inCombatMode = false;
    // Every recording recipe holds a reference to this list; it is declared before m_recipes so
    // that it outlives them.
    std::vector<PresetCall> m_calls;
    std::vector<std::unique_ptr<RecordingRecipe>> m_recipes;
    SafePointer<UIElement> m_icon;
};

TEST_F(ItemActionIcons, TheStateForAUserFollowsTheVisibilityRules)
{
    struct StateCase
    {
        const char* name;
        // Runs after the action was added, so it can override what the script's OnInit set, such
        // as the context menu flag.
        std::function<void(VCDravonItemAction&)> set;
        bool enabled;
        bool inCombatMode;
        bool scavenging;
        i32 expected;
    };
    using A = VCDravonItemAction;
    // Combat mode hides an ordinary action, and either weapon flag lifts that. The "only" flag
    // also works the other way round and hides the action when the user is not in combat mode.
    // Leaving the context menu beats everything: that case turns on three flags that would
    // otherwise show the icon, in combat and while scavenging, and still expects it hidden.
    const StateCase cases[] = {
        {"offered and enabled", [](A&) {}, true, false, false, A::kIconStateEnabled},
        {"busy look on", [](A& a) { a.m_progressAnimationShown = true; }, true, false, false, A::kIconStateInUse},
        {"not enabled", [](A&) {}, false, false, false, A::kIconStateHidden},
        {"not enabled, shown so", [](A& a) { a.m_visibleWhenDisabled = true; }, false, false, false,
         A::kIconStateNoProgress},
        {"NPCs only", [](A& a) { a.m_npcOnly = true; }, true, false, false, A::kIconStateHidden},
        {"not in the context menu, whatever else holds",
         [](A& a)
         {
             a.m_visibleInContextMenu = false;
             a.m_visibleWhenDisabled = true;
             a.m_visibleWhenRunning = true;
             a.m_isVisibleWithCarriedWeapon = true;
         },
         true, true, true, A::kIconStateHidden},
        {"away from home only, at home", [](A& a) { a.m_availableInHomeShelter = false; }, true, false, false,
         A::kIconStateHidden},
        {"away from home only, scavenging", [](A& a) { a.m_availableInHomeShelter = false; }, true, false, true,
         A::kIconStateEnabled},
        {"in combat mode", [](A&) {}, true, true, false, A::kIconStateHidden},
        {"in combat mode, shown with a weapon", [](A& a) { a.m_isVisibleWithCarriedWeapon = true; }, true, true,
         false, A::kIconStateEnabled},
        {"in combat mode, weapon only", [](A& a) { a.m_isVisibleWithCarriedWeaponOnly = true; }, true, true, false,
         A::kIconStateEnabled},
        {"out of combat mode, weapon only", [](A& a) { a.m_isVisibleWithCarriedWeaponOnly = true; }, true, false,
         false, A::kIconStateHidden},
        {"force-disabled", [](A& a) { a.m_forceDisabled = true; }, true, false, false, A::kIconStateHidden},
    };
    for (const StateCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        VCDravonItemAction* action = Add();
        c.set(*action);
        m_inCombatMode = c.inCombatMode;
        GetDravonGameDelegate().SetScavengeForTesting(c.scavenging);
        // The global is set for every case, because the value left by the case before would
        // otherwise decide this one.
        ASSERT_TRUE(g_luaWrapper.ExecuteString(c.enabled ? "enabled = true" : "enabled = false"));
        action->UpdateIconState(m_user.get());
        EXPECT_EQ(action->m_iconState, c.expected);
        // No case expects the unset state, so the refresh flag has to come out set in each of
        // them.
        EXPECT_EQ(action->m_refreshRequired, c.expected != VCDravonItemAction::kIconStateUnset);
    }
}

TEST_F(ItemActionIcons, WithoutAUserTheStateStaysUnlessHiddenOutsideScavengingOrForceDisabled)
{
    VCDravonItemAction* action = Add();
    action->UpdateIconState(m_user.get());
    ASSERT_EQ(action->m_iconState, VCDravonItemAction::kIconStateEnabled);
    // Cleared by hand so that the check after the call without a user can tell "not touched" from
    // "set again".
    action->m_refreshRequired = false;
    // Nobody looks: whatever the script says, nothing changes.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("enabled = false"));
    // The script would now answer no, which would hide the icon for a real user. With a null user
    // the earlier state has to stand.
    action->UpdateIconState(nullptr);
    EXPECT_EQ(action->m_iconState, VCDravonItemAction::kIconStateEnabled);
    EXPECT_FALSE(action->m_refreshRequired);
    action->UpdateIconState(nullptr, true);
    EXPECT_EQ(action->m_iconState, VCDravonItemAction::kIconStateHidden) << "hidden outside scavenging";
    // The call before has hidden the icon, so the state is put back to give the scavenging check
    // something to keep.
    action->m_iconState = VCDravonItemAction::kIconStateEnabled;
    GetDravonGameDelegate().SetScavengeForTesting(true);
    action->UpdateIconState(nullptr, true);
    EXPECT_EQ(action->m_iconState, VCDravonItemAction::kIconStateEnabled) << "scavenging: kept";
}

TEST_F(ItemActionIcons, EachStateRedrawsWithItsPresetsAndParts)
{
    struct RedrawCase
    {
        const char* name;
        i32 state;
        std::function<void(VCDravonItemAction&)> set;
        // The exact sequence of presets on the button; the order counts, as a later preset is
        // applied on top of an earlier one.
        std::vector<std::string> looks;
        bool enabled;
        bool visible;
    };
    using A = VCDravonItemAction;
    // The busy look disables the button first and then asks for "USE", "USEBLINK" and the preset
    // of the bar in use. Undetermined progress asks only for the rotation and leaves the button
    // enabled. The in-use state alone asks for nothing, since the look hangs on
    // m_progressAnimationShown. Hiding changes visibility without any preset, so its list is empty
    // and the button still counts as enabled.
    const RedrawCase cases[] = {
        {"available", A::kIconStateEnabled, [](A&) {}, {"NOPROGRESS@0/32"}, true, true},
        {"available, persistent progress", A::kIconStateEnabled, [](A& a) { a.m_progressPersistent = true; },
         {"PROGRESS@0/32"}, true, true},
        {"in use", A::kIconStateInUse, [](A& a) { a.m_progressAnimationShown = true; },
         {"DISABLED@0/32", "USE@30/40", "USEBLINK@30/40", "PROGRESS@0/32"}, false, true},
        {"in use, red bar", A::kIconStateInUse,
         [](A& a)
         {
             a.m_progressAnimationShown = true;
             a.m_showRedProgressBar = true;
         },
         {"DISABLED@0/32", "USE@30/40", "USEBLINK@30/40", "PROGRESS_RED@0/32"}, false, true},
        {"in use, undetermined", A::kIconStateInUse,
         [](A& a)
         {
             a.m_progressAnimationShown = true;
             a.m_progressUndetermined = true;
         },
         {"PROGRESS_ROTATION@0/32"}, true, true},
        {"in use without the busy look", A::kIconStateInUse, [](A&) {}, {}, true, true},
        {"hidden", A::kIconStateHidden, [](A&) {}, {}, true, false},
        {"disabled", A::kIconStateNoProgress, [](A&) {}, {"NOPROGRESS@0/32", "DISABLED@0/32"}, false, true},
        {"unset", A::kIconStateUnset, [](A&) {}, {}, true, true},
    };
    for (const RedrawCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        VCDravonItemAction* action = Add();
        c.set(*action);
        action->m_iconState = c.state;
        // Shown and enabled before the redraw, as the marker gives its
        // buttons.
        m_icon->Show();
        m_icon->SetEnable(true);
        // Detaching first makes the second call a fresh attachment, which redraws. The record is
        // emptied in between, so the presets caused by enabling the button above, or left from the
        // last case, do not appear in the comparison.
        action->SetIconElement(nullptr);
        m_calls.clear();
        action->SetIconElement(m_icon.Get());
        EXPECT_EQ(ButtonLooks(), c.looks);
        EXPECT_EQ(m_icon->IsEnabledFlag(), c.enabled);
        EXPECT_EQ(m_icon->IsVisibleFlag(), c.visible);
        EXPECT_FALSE(action->m_refreshRequired);
        EXPECT_FALSE(Shown("COUNT")) << "no count was asked for";
        EXPECT_FALSE(Shown("SubIcon"));
        // All cases share one item and one icon, so the action is taken off again before the next
        // case adds its own.
        m_item->RemoveAction("LookAction");
    }
}

TEST_F(ItemActionIcons, CountsShowWithAndWithoutATotalAndADisabledActionKeepsItsCount)
{
    struct CountCase
    {
        const char* name;
        i32 state;
        u32 total;
        u32 count;
        bool show;
        const char* text;
        bool visible;
    };
    // A total of zero means that no total is shown, so 3 reads "3", while 2 with a total of 5
    // reads "2/5". The case that is not shown still expects its text to be written; only the
    // visibility differs.
    const CountCase cases[] = {
        {"a fraction", VCDravonItemAction::kIconStateEnabled, 5, 2, true, "2/5", true},
        {"no total", VCDravonItemAction::kIconStateEnabled, 0, 3, true, "3", true},
        {"not shown", VCDravonItemAction::kIconStateEnabled, 0, 3, false, "3", false},
        {"a disabled action", VCDravonItemAction::kIconStateNoProgress, 0, 4, true, "4", true},
        {"a disabled fraction", VCDravonItemAction::kIconStateNoProgress, 7, 1, true, "1/7", true},
        {"in use", VCDravonItemAction::kIconStateInUse, 3, 1, true, "1/3", true},
    };
    for (const CountCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        VCDravonItemAction* action = Add();
        // Written directly rather than through UpdateIconState, so a case can pick a state without
        // meeting the rules that lead to it.
        action->m_iconState = c.state;
        action->SetIconElement(m_icon.Get());
        action->SetCountTotal(c.total);
        action->SetCount(c.count, c.show);
        EXPECT_EQ(CountText(), c.text);
        EXPECT_EQ(Shown("COUNT"), c.visible);
        // A redraw of the state keeps what the count shows.
        action->UpdateIcon();
        EXPECT_EQ(Shown("COUNT"), c.visible);
        m_item->RemoveAction("LookAction");
    }
}

TEST_F(ItemActionIcons, TheBusyLookComesAndGoesWithTheProgressAnimation)
{
    VCDravonItemAction* action = Add();
    // Gives the action the enabled state first, which is the state that hiding the animation has
    // to bring back.
    action->UpdateIconState(m_user.get());
    action->SetIconElement(m_icon.Get());
    // Set before the animation starts, to show further down that neither showing nor hiding it
    // resets the progress.
    action->UpdateProgress(0.4f);
    // Drops the presets of the redraw that attaching the icon caused.
    m_calls.clear();
    action->ShowProgressAnimation(false);
    EXPECT_EQ(action->m_iconState, VCDravonItemAction::kIconStateInUse);
    EXPECT_EQ(ButtonLooks(),
              (std::vector<std::string>{"DISABLED@0/32", "USE@30/40", "USEBLINK@30/40", "PROGRESS@0/32"}));
    EXPECT_FALSE(m_icon->IsEnabledFlag());
    // Once on, only a forced call redraws.
    action->ShowProgressAnimation(false);
    EXPECT_TRUE(ButtonLooks().empty());
    action->HideProgressAnimation(false);
    EXPECT_EQ(action->m_iconState, VCDravonItemAction::kIconStateEnabled);
    // "ENABLED" comes from the button being enabled again and precedes the redraw's "NOPROGRESS";
    // the busy presets must not be asked for again.
    EXPECT_EQ(ButtonLooks(), (std::vector<std::string>{"ENABLED@0/32", "NOPROGRESS@0/32"}));
    EXPECT_TRUE(m_icon->IsEnabledFlag());
    EXPECT_FLOAT_EQ(action->m_progress, 0.4f);
    // The state the rules give agrees.
    action->UpdateIconState(m_user.get());
    EXPECT_EQ(action->m_iconState, VCDravonItemAction::kIconStateEnabled);
}

TEST_F(ItemActionIcons, ProgressIsClampedIntoTheBarsAlphaAndResetByCompleteUnlessPersistent)
{
    VCDravonItemAction* action = Add();
    action->SetIconElement(m_icon.Get());
    // NaN needs its own check: every ordering comparison with it is false, so a plain clamp into 0
    // to 1 would hand it through unchanged. Here it has to end as 0, while -1 and 7 go to the
    // nearer end.
    for (const auto& [given, kept] : {std::pair{0.25f, 0.25f}, {-1.0f, 0.0f}, {7.0f, 1.0f}, {NAN, 0.0f}})
    {
        action->UpdateProgress(given);
        EXPECT_FLOAT_EQ(action->m_progress, kept) << given;
    }
    action->UpdateProgress(0.5f);
    action->m_progressPersistent = true;
    // The same result is completed twice, and only the persistent flag differs, so that flag alone
    // decides between keeping 0.5 and falling back to 0.
    action->Complete(VCDravonItemAction::kResultCompleted, 0);
    EXPECT_FLOAT_EQ(action->m_progress, 0.5f);
    action->m_progressPersistent = false;
    action->Complete(VCDravonItemAction::kResultCompleted, 0);
    EXPECT_FLOAT_EQ(action->m_progress, 0.0f);
}

TEST_F(ItemActionIcons, AFailedActionBlinksItsWarningAndASuccessDoesNot)
{
    VCDravonItemAction* action = Add();
    action->SetIconElement(m_icon.Get());
    m_calls.clear();
    action->Complete(VCDravonItemAction::kResultCompleted, 0);
    EXPECT_TRUE(ButtonLooks().empty());
    action->Complete(VCDravonItemAction::kResultFailed, 0);
    // Two rounds of the warning and the normal look, each step asked for with a tenth of a second.
    // The last step is "ENABLED", so the button does not stay in its warning colours.
    EXPECT_EQ(ButtonLooks(), (std::vector<std::string>{"CLOSED WARNING@10/32", "ENABLED@10/32",
                                                       "CLOSED WARNING@10/32", "ENABLED@10/32"}));
    // Without an icon element there is nothing to blink, and nothing fails.
    action->SetIconElement(nullptr);
    action->Complete(VCDravonItemAction::kResultFailed, 0);
    EXPECT_TRUE(ButtonLooks().empty());
}

TEST_F(ItemActionIcons, TilesComeFromThePicturesGridAndAPictureWithoutOneIsOneTile)
{
    // Sets the tile, runs the render tasks and then reads the mapping; without the flush the
    // values of the tile before could be read.
    auto tileOf = [](UIPicture& picture, u32 index)
    {
        VCDravonItemAction::ShowIconTile(picture, NameString(), index);
        RenderTaskStream::FlushTasks(true);
        return std::pair{picture.PictureRenderState().mappingOffset, picture.PictureRenderState().mappingScale};
    };
    // Index 13 of a four-by-four atlas: column 1, row 3.
    auto [offset, scale] = tileOf(static_cast<UIPicture&>(*m_icon), 13);
    EXPECT_FLOAT_EQ(offset.x, 0.25f);
    EXPECT_FLOAT_EQ(offset.y, 0.75f);
    EXPECT_FLOAT_EQ(scale.x, 0.25f);
    // Past the grid the rows wrap: 17 is column 1, row 0.
    std::tie(offset, scale) = tileOf(static_cast<UIPicture&>(*m_icon), 17);
    EXPECT_FLOAT_EQ(offset.x, 0.25f);
    EXPECT_FLOAT_EQ(offset.y, 0.0f);

    // A grid of no columns (a recipe without one) or no recipe at all: one
    // tile, the whole texture, whatever the index.
    auto* bare = static_cast<UIPicture*>(Find("PICK_CRAFT"));
    // The last recipe made belongs to "PICK_CRAFT", the same picture that `bare` points to. Zero
    // columns and rows must not be used as divisors when the index is split into a column and a
    // row.
    m_recipes.back()->m_tileCountX = 0;
    m_recipes.back()->m_tileCountY = 0;
    // The largest index is included because with a single tile every index has to land on offset
    // zero, however big it is.
    for (u32 index : {0u, 13u, 0xFFFFFFFFu})
    {
        std::tie(offset, scale) = tileOf(*bare, index);
        EXPECT_FLOAT_EQ(offset.x, 0.0f) << index;
        EXPECT_FLOAT_EQ(offset.y, 0.0f) << index;
        EXPECT_FLOAT_EQ(scale.x, 1.0f) << index;
    }
    bare->SetRecipe(nullptr, nullptr);
    // Both start at zero, so the ones expected below can only come from the call.
    i32 columns = 0;
    i32 rows = 0;
    VCDravonItemAction::GetIconTileGrid(*bare, columns, rows);
    EXPECT_EQ(columns, 1);
    EXPECT_EQ(rows, 1);
}

TEST_F(ItemActionIcons, TheTakeCounterFlagLowersTheTakingActionsCountOnce)
{
    struct FlagCase
    {
        const char* className;
        u32 count;
        u32 shown;
        bool flagLeft;
    };
    // With the flag set a count of 3 becomes 2. A count of 1 stays at 1 instead of dropping to
    // zero, yet the flag is used up all the same. An action of another class neither lowers its
    // count nor clears the flag, so the flag stays for the class it is meant for.
    const FlagCase cases[] = {
        {"TakeCraftedItems", 3, 2, false},
        {"TakeCraftedItems", 1, 1, false},
        {"LookAction", 3, 3, true},
    };
    for (const FlagCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.className) + " " + std::to_string(c.count));
        VCDravonItemAction* action = Add(c.className);
        action->SetIconElement(m_icon.Get());
        // The first call runs without the flag and sets the plain count; the same number is given
        // again once the flag is on, so any difference comes from the flag.
        action->SetCount(c.count, true);
        VCDravonItemAction::SetTakeCounterFlag(true);
        action->SetCount(c.count, true);
        EXPECT_EQ(action->m_count, c.shown);
        EXPECT_EQ(VCDravonItemAction::GetTakeCounterFlag(), c.flagLeft);
        // A redraw must not take one off again. For LookAction the flag is still on at this
        // moment, so this also covers a redraw with the flag pending.
        action->UpdateIcon();
        EXPECT_EQ(action->m_count, c.shown) << "once only";
        // LookAction leaves the flag on, and it would then lower a count in whatever ran next.
        VCDravonItemAction::SetTakeCounterFlag(false);
        m_item->RemoveAction(c.className);
    }
}

TEST_F(ItemActionIcons, TheBroadcastRadioFlashesAndLightsUpUnderTheMouseOnlyWithNews)
{
    VCDravonItemAction* action = Add("BroadcastRadioAction");
    action->m_iconState = VCDravonItemAction::kIconStateEnabled;
    action->SetIconElement(m_icon.Get());
    EXPECT_EQ(ButtonLooks(), (std::vector<std::string>{"NOPROGRESS@0/32"}));
    m_icon->ConsumeMouseOverBegin();
    EXPECT_EQ(ButtonLooks(), (std::vector<std::string>{"HIGHLIGHTED@10/32"})) << "the button's own look only";

    // One of the two news flags is enough to start the flash; the first stays off.
    GetDravonBroadcastRadioConfig().SetNewsFlags(false, true);
    m_icon->ConsumeMouseOverEnd();
    // Leaving the button asks for presets of its own, which are dropped here so that only the
    // redraw with news is compared.
    m_calls.clear();
    action->UpdateIcon();
    // The ordinary redraw comes first and the flash is laid over it: the normal look at once, then
    // "ENABLED" and "FLASH" with 0.75 seconds each.
    EXPECT_EQ(ButtonLooks(), (std::vector<std::string>{"NOPROGRESS@0/32", "ENABLED@0/32", "ENABLED@75/40",
                                                       "FLASH@75/40"}));
    m_icon->ConsumeMouseOverBegin();
    const std::vector<std::string> looks = ButtonLooks();
    // Guards the iterator arithmetic below, since stepping back three from the end of a shorter
    // list is undefined. Only the last three are compared, so other presets may come before them.
    ASSERT_GE(looks.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(looks.end() - 3, looks.end()),
              (std::vector<std::string>{"ENABLED@10/32", "ENABLED@0/32", "HIGHLIGHTED@10/32"}));
    // Leaving redraws: the flash again.
    m_icon->ConsumeMouseOverEnd();
    const std::vector<std::string> after = ButtonLooks();
    // Calling back() on an empty vector is undefined, so the test has to stop here if nothing was
    // asked for.
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back(), "FLASH@75/40");
}

TEST_F(ItemActionIcons, ScriptRowsDriveTheIconAndKeepCountsInRange)
{
    VCDravonItemAction* action = Add();
    action->m_iconState = VCDravonItemAction::kIconStateEnabled;
    action->SetIconElement(m_icon.Get());
    // RequireRefresh comes last on purpose: a redraw clears m_refreshRequired, so a later row that
    // redraws could undo it before the check. SetCount is called here without its second argument.
    Drive(action, "action:SetCountTotal(5)\n"
                  "action:SetCount(2)\n"
                  "action:SetProgressUndetermined(true)\n"
                  "action:ShowProgressAnimation()\n"
                  "action:UpdateProgress(0.5)\n"
                  "action:ShowPickupIcon()\n"
                  "action:RequireRefresh()");
    EXPECT_EQ(CountText(), "2/5");
    EXPECT_TRUE(action->m_progressAnimationShown);
    EXPECT_TRUE(action->m_progressUndetermined);
    EXPECT_FLOAT_EQ(action->m_progress, 0.5f);
    EXPECT_TRUE(action->m_pickupIcon);
    EXPECT_TRUE(action->m_refreshRequired);
    // "ShowProgressUndetermined" takes the busy look away, as
    // "HideProgressAnimation" does.
    Drive(action, "action:ShowProgressUndetermined()");
    EXPECT_FALSE(action->m_progressAnimationShown);

    Drive(action, "action:SetCountTotal(0)");
    // Script numbers are floating point, and casting a negative, oversized or NaN value to an
    // unsigned integer is undefined in C++, so the range has to be settled first. -3 and NaN
    // become 0, 1e12 stops at the largest 32-bit value, 4294967295, and 7.9 loses its fraction.
    for (const auto& [given, kept] : {std::pair{"-3", 0u}, {"1e12", 0xFFFFFFFFu}, {"0/0", 0u}, {"7.9", 7u}})
    {
        // The text is pasted into the script as source, so "0/0" is divided by the script itself
        // and arrives as NaN.
        Drive(action, std::string("action:SetCount(") + given + ", true)");
        EXPECT_EQ(action->m_count, kept) << given;
    }
    Drive(action, "action:SetVisibleInContextMenu(false)");
    EXPECT_FALSE(action->m_visibleInContextMenu);
}
} // namespace item_action_icons_look_test
