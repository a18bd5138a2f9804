// The item action's rows, its animation callback object and the item
// configuration's lookups through the real script host: what each row
// writes, read back from the compiled action; the icon's picture, count and
// busy look as the button's recipe is asked to draw them; callbacks that
// fire or lose their action; inventory listeners on real containers; the
// lookups with their log line; and scripts that call rows with bad objects
// and numbers (the cases of ItemActionRows.lua).
#include "ItemScriptHost.h"

#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemActionAnimationCallbackObject.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/VCDravonItemAction.h"
#include "game/script/GameScriptGlobals.h"
#include "game/shelter/DravonGlobalState.h"
#include "rendercore/RenderTaskStream.h"
#include "support/LogCapture.h"
#include "ui/UIElement.h"
#include "ui/elements/UIButton.h"
#include "ui/elements/UIPicture.h"
#include "ui/elements/UITextBase.h"
#include "ui/recipes/UIElementRecipeKinds.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace itemactionrowstest
{
// Run once RowAction is registered, since these definitions add methods to that class table. The
// counters begin as nil, hence "or 0", and stay nil until a hook first runs. select('#', ...)
// counts nil arguments too, so 0 means that really nothing was passed.
constexpr const char* kHooks = R"(
function RowAction:IsEnabled(user) return true end
function RowAction:OnInterrupt() interrupted = (interrupted or 0) + 1 end
function RowAction:OnInventoryChange(...)
  inventoryChanges = (inventoryChanges or 0) + 1
  inventoryArguments = select('#', ...)
end
function RowAction:OnAnimationFinishing(...)
  finishings = (finishings or 0) + 1
  finishingArguments = select('#', ...)
end
)";

// A button recipe that notes every preset asked of its element.
class NotingRecipe : public UIButtonRecipe
{
public:
    // Keeps a reference to the caller's list, which must outlive the recipe; the fixture declares
    // its list before the recipe for that reason.
    explicit NotingRecipe(std::vector<std::string>& looks) : m_looks(looks) {}
    bool ApplyPreset(const char* presetName, UIElement* element, float seconds, u32 flags, u32 channel,
                     bool removeOtherActions, bool allProperties) override
    {
        char look[96];
        std::snprintf(look, sizeof(look), "%s@%.2f", presetName != nullptr ? presetName : "", seconds);
        m_looks.push_back(look);
        // The real recipe still does its work, so the button changes as it would without the
        // notes.
        return UIButtonRecipe::ApplyPreset(presetName, element, seconds, flags, channel, removeOtherActions,
                                           allProperties);
    }

private:
    std::vector<std::string>& m_looks;
};

// Every test has a bed with one RowAction. Tests that look at drawing call GiveIcon first and then
// read what the action asked of the button, its picture or its count text.
class ItemActionRows : public ItemScriptHost
{
protected:
    void SetUp() override
    {
        ItemScriptHost::SetUp();
        // Forgotten both before and after each test, so a hook that failed in one test has no
        // effect on the next.
        VCDravonItemAction::ForgetFailedHooks();
        // The class has to be known to Lua before the hooks are run, because they are defined as
        // its methods.
        g_luaWrapper.RegisterClass("RowAction", VCDravonItemAction::kRTTIClassName);
        ASSERT_TRUE(Run(kHooks));
        m_bed = &MakeItem("bed");
        m_action = AddAction();
    }
    void TearDown() override
    {
        // Tests without GiveIcon have no icon, and one already released must not be released
        // again.
        if (UIElement* icon = m_icon.Get(); icon != nullptr && !icon->IsReleased())
            icon->Release();
        // The release may have queued render work, which is finished before the recipe is
        // destroyed below: the button was given the recipe as a bare pointer.
        RenderTaskStream::FlushTasks(true);
        ItemScriptHost::TearDown();
        m_recipe.reset();
        // The item configuration belongs to the whole program, so entries added by Define would
        // otherwise be found by later tests.
        GetDravonItemConfig().GetEntries().Free();
        VCDravonItemAction::ForgetFailedHooks();
    }

    // A new action of the bed at (1, 2, 3), stored as the global `action`.
    VCDravonItemAction* AddAction()
    {
        // The bed owns the action. A further call makes a new action and points the script global
        // at it, while m_action stays on the one made in SetUp.
        VCDravonItemAction* action = m_bed->AddAction("RowAction", Vector(1.0f, 2.0f, 3.0f, 0.0f));
        ScriptCases::SetGlobal(action, "action");
        return action;
    }

    std::string Case(const char* name) { return RunCase("items/ItemActionRows", name); }

    // The action's icon: a button on a four-by-four atlas with the count
    // and progress parts, drawn available.
    void GiveIcon()
    {
        m_recipe = std::make_unique<NotingRecipe>(m_looks);
        // With four tiles each way, one tile covers 0.25 of the picture, the step in which
        // TileOffset moves.
        m_recipe->m_tileCountX = 4;
        m_recipe->m_tileCountY = 4;
        auto* button = new UIButton;
        button->SetRecipe(m_recipe.get(), nullptr);
        for (const char* name : {"COUNT", "PROGRESS"})
        {
            UIElement* part =
                std::string(name) == "COUNT" ? static_cast<UIElement*>(new UIText) : new UIPicture;
            part->SetName(name);
            button->AddChild(part);
        }
        m_icon = button;
        // Set before the element is handed over, so that the icon is already in the enabled state
        // when it is attached.
        m_action->m_iconState = VCDravonItemAction::kIconStateEnabled;
        m_action->SetIconElement(button);
        // Presets asked for while the icon was put together are no part of what a test measures.
        m_looks.clear();
    }
    // The presets asked of the button since the last call.
    std::vector<std::string> Looks()
    {
        std::vector<std::string> looks;
        // The swap empties the member list, so the next call returns only what was asked for after
        // this one.
        looks.swap(m_looks);
        return looks;
    }
    Vector TileOffset()
    {
        // The render state is brought up to date by queued tasks; read before the flush, it could
        // still hold the previous tile.
        RenderTaskStream::FlushTasks(true);
        return static_cast<UIPicture*>(m_icon.Get())->PictureRenderState().mappingOffset;
    }
    std::string CountText()
    {
        RenderTaskStream::FlushTasks(true);
        std::string narrow;
        for (char16_t unit : static_cast<UIText*>(m_icon->FindElementByName("COUNT"))->_GetRenderText())
            narrow += static_cast<char>(unit);
        return narrow;
    }

    static void Define(const char* name, u32 stackSize, const char* shelterItem = "")
    {
        DravonItemElementConfig definition;
        definition.m_name = NameString(name);
        definition.m_stackSize = stackSize;
        definition.m_shelterItemName = NameString(shelterItem);
        // Adds to the program's configuration; TearDown frees the entries again.
        GetDravonItemConfig().GetEntries().Add(definition);
    }

    DravonItemEntity* m_bed = nullptr;
    VCDravonItemAction* m_action = nullptr;
    std::vector<std::string> m_looks;
    std::unique_ptr<NotingRecipe> m_recipe;
    // Goes null when the element is destroyed, which lets TearDown ask whether there is still
    // something to release.
    SafePointer<UIElement> m_icon;
};

std::string FlagText(bool value)
{
    return value ? "true" : "false";
}
std::string NumberText(double value)
{
    char text[32];
    // Ten digits are enough to write the largest 32-bit number, 4294967295, in full; plain %g
    // would give 4.29497e+09. Values such as 2.5 still come out short.
    std::snprintf(text, sizeof(text), "%.10g", value);
    return text;
}

TEST_F(ItemActionRows, EachFieldRowWritesItsFieldOfTheCompiledAction)
{
    using A = VCDravonItemAction;
    struct FieldCase
    {
        const char* call;
        // std::function, because the readers made below are lambdas of different types that have
        // to share one table.
        std::function<std::string(const A&)> read;
        std::string before;
        std::string after;
    };
    const auto flag = [](bool A::*field) { return [field](const A& a) { return FlagText(a.*field); }; };
    const auto name = [](NameString A::*field)
    { return [field](const A& a) { return std::string((a.*field).c_str()); }; };
    // Works for fields of any number type, signed, unsigned or float. The member pointer is
    // captured by value because the returned reader outlives this call.
    const auto number = [](auto A::*field) { return [field](const A& a) { return NumberText(a.*field); }; };
    // The odd arguments pin down the conversions. Integers are cut towards zero, so 2.9 gives 2
    // and -7.9 gives -7. 4294967301 is 2^32 + 5 and wraps to 5, while 0/0 is not a number and
    // gives 0. In the unsigned flags -1 becomes 4294967295. A missing flag counts as false, but
    // the number 0 as true, as usual in Lua. A nil animation name empties the field instead of
    // leaving "None".
    const FieldCase cases[] = {
        {"SetIsDwellerForcedToRun(true)", flag(&A::m_isDwellerForcedToRun), "false", "true"},
        {"SetActionType(2.9)", number(&A::m_actionType), "0", "2"},
        {"SetActionType(-7.9)", number(&A::m_actionType), "0", "-7"},
        {"SetActionType(4294967301)", number(&A::m_actionType), "0", "5"},
        {"SetActionType(0/0)", number(&A::m_actionType), "0", "0"},
        {"SetAvailableInHomeShelter(false)", flag(&A::m_availableInHomeShelter), "true", "false"},
        {"SetAvailableInHomeShelter()", flag(&A::m_availableInHomeShelter), "true", "false"},
        {"SetVisibleInRangeOnly(0)", flag(&A::m_visibleInRangeOnly), "false", "true"},
        {"SetSoundOnFailure('UI_Creak')", name(&A::m_soundOnFailure), "", "UI_Creak"},
        {"SetSpecialAnimation('Sit_Special')", name(&A::m_specialAnimation), "", "Sit_Special"},
        {"SetIsCover(true)", flag(&A::m_isCover), "false", "true"},
        {"SetCanShoot(true)", flag(&A::m_canShoot), "false", "true"},
        {"SetAnimID('LieOnBed')", name(&A::m_animId), "None", "LieOnBed"},
        {"SetAnimID(nil)", name(&A::m_animId), "None", ""},
        {"SetAnimFlagsIdle(-1)", number(&A::m_animFlagsIdle), "0", "4294967295"},
        {"SetAnimFlagsIdle(3.7)", number(&A::m_animFlagsIdle), "0", "3"},
        {"SetAnimAutoFinishTimeIdle(2.5)", number(&A::m_animAutoFinishTimeIdle), "0", "2.5"},
        {"SetIsInstant(true)", flag(&A::m_isInstant), "false", "true"},
        {"SetFollowingActionTag('LockDoor')", name(&A::m_followingActionTag), "", "LockDoor"},
        {"SetSpecialMarker('Window')", name(&A::m_specialMarker), "", "Window"},
        {"SetUnFocusDwellerOnAction(true)", flag(&A::m_unFocusDwellerOnAction), "false", "true"},
        {"SetForceDisabled(true)", flag(&A::m_forceDisabled), "false", "true"},
        {"SetActionMinRange(0.5)", number(&A::m_actionMinRange), "0", "0.5"},
        {"SetActionMaxRange(3)", number(&A::m_actionMaxRange), "0", "3"},
        {"SetProgressPersistent(true)", flag(&A::m_progressPersistent), "false", "true"},
        {"SetProgressUndetermined(true)", flag(&A::m_progressUndetermined), "false", "true"},
        {"ShowRedProgressBar(true)", flag(&A::m_showRedProgressBar), "false", "true"},
        {"SetVisibleInContextMenu(true)", flag(&A::m_visibleInContextMenu), "false", "true"},
        {"SetNPCOnly(true)", flag(&A::m_npcOnly), "false", "true"},
        {"RequireRefresh()", flag(&A::m_refreshRequired), "false", "true"},
    };
    for (const FieldCase& c : cases)
    {
        SCOPED_TRACE(c.call);
        // A new action for each case, so "before" is checked against the default and not against
        // what an earlier row wrote.
        VCDravonItemAction* action = AddAction();
        // Cleared by hand so that the RequireRefresh case starts from false and shows the row's
        // own effect.
        action->m_refreshRequired = false;
        EXPECT_EQ(c.read(*action), c.before);
        ASSERT_TRUE(Run((std::string("action:") + c.call).c_str()));
        EXPECT_EQ(c.read(*action), c.after);
    }
}

TEST_F(ItemActionRows, SwitchesOwnerClassRunningAndInterruption)
{
    EXPECT_EQ(Case("SwitchesReadBackWhatWasWritten"), "");
    EXPECT_EQ(Case("TheActionKnowsItsOwnerItsClassAndWhetherItRuns"), "");
}

TEST_F(ItemActionRows, ThePositionIsAReadOnlyViewThatFailsOnceTheActionIsGone)
{
    EXPECT_EQ(Case("TheDefaultLocalPositionIsAReadOnlyViewIntoTheAction"), "");
    // Checked from C++ after the script has tried its writes: the action's position is still the
    // one it was made with.
    EXPECT_EQ(m_action->GetDefaultLocalPosition(), Vector(1.0f, 2.0f, 3.0f, 0.0f));
    // The action goes while the script may still hold its view; the next case shows that using the
    // view then fails.
    m_bed->RemoveAction("RowAction");
    EXPECT_EQ(Case("AViewOfAGoneActionFails"), "");
}

TEST_F(ItemActionRows, TheComponentRowKeepsItsComponentAgainstWrongValues)
{
    AnsweringComponent& helper = AddAnsweringComponent(*m_bed, {});
    ScriptCases::SetGlobal(&helper, "helper");
    EXPECT_EQ(Case("TheComponentIsKeptClearedByNilAndNotByAWrongValue"), "");
    // The script case ends with the component cleared by nil, which must have reached the compiled
    // action.
    EXPECT_EQ(m_action->GetComponent(), nullptr);
}

// Watches whether the owner's components are asked for a reason. They are when no line is given or
// the line is -1, while 0 counts as a given line and nobody is asked.
TEST_F(ItemActionRows, CompleteLeavesTheFailureLineToTheOwnersComponentsUnlessGivenOne)
{
    // The component notes each event it hears and answers this one with reason 1.
    AnsweringComponent& owner =
        AddAnsweringComponent(*m_bed, {{DRAVON_EVENT_CAN_USE_ITEM, [](void* payload)
                                        { static_cast<DravonCanUseItemQuery*>(payload)->Reason = 1; }}});
    const std::vector<std::string> asked{std::to_string(DRAVON_EVENT_CAN_USE_ITEM)};
    ASSERT_TRUE(Run("action:Complete(DRAVON_ACTIONCOMPLETE_FAILURE)"));
    EXPECT_EQ(owner.heard, asked);
    EXPECT_EQ(m_action->GetLastResult(), VCDravonItemAction::kResultFailed);
    // Emptied so that the next call is judged by what it alone makes the component hear.
    owner.heard.clear();
    ASSERT_TRUE(Run("action:Complete(DRAVON_ACTIONCOMPLETE_FAILURE, 0)"));
    EXPECT_TRUE(owner.heard.empty());
    // The -1 sends the question to the owner even though the action succeeded, so it depends on
    // the line and not on the result.
    ASSERT_TRUE(Run("action:Complete(DRAVON_ACTIONCOMPLETE_SUCCESS, -1)"));
    EXPECT_EQ(owner.heard, asked);
    EXPECT_EQ(m_action->GetLastResult(), VCDravonItemAction::kResultCompleted);
}

TEST_F(ItemActionRows, FailureLinesKeepDuplicatesAndListenersHearEachChangeOnce)
{
    // Scripts and containers both use this item; with stacks of 10, the two pieces added below fit
    // into one.
    Define("Wood", 10);
    EXPECT_EQ(Case("AddingFailureLinesAndListeningToInventories"), "");
    const DynarraySafe<NameString>& lines = m_action->m_speechesOnFailure;
    // "Line_Tired" was added twice and stands twice in the list, in the order of adding.
    ASSERT_EQ(lines.Size(), 3);
    EXPECT_EQ(lines[0], NameString("Line_Tired"));
    EXPECT_EQ(lines[1], NameString("Line_Tired"));
    EXPECT_EQ(lines[2], NameString("Line_Cold"));

    // A real change of the bed's inventory: the hook runs once per change,
    // with no arguments.
    DravonInventoryContainer& own = m_bed->GetInventoryContainer();
    // A result of 0 or more means the items were taken in.
    ASSERT_GE(own.AddItems(NameString("Wood"), 2), 0);
    EXPECT_EQ(Number("inventoryChanges"), 1.0);
    EXPECT_EQ(Number("inventoryArguments"), 0.0);
    // The shelter's stock as well; the bed's stack goes again.
    DravonInventoryContainer& global = GetDravonGlobalState().GetGlobalInventory();
    ASSERT_GE(global.AddItems(NameString("Wood"), 1), 0);
    EXPECT_EQ(Number("inventoryChanges"), 2.0);
    EXPECT_EQ(global.RemoveItems(NameString("Wood"), 1, false), 1);
    EXPECT_EQ(own.RemoveItems(NameString("Wood"), 2, false), 2);
    // Two additions and two removals over both containers make four changes, each heard once.
    EXPECT_EQ(Number("inventoryChanges"), 4.0);

    // Once the action is gone the containers drop it at their next change.
    m_bed->RemoveAction("RowAction");
    ASSERT_GE(global.AddItems(NameString("Wood"), 1), 0);
    EXPECT_EQ(global.RemoveItems(NameString("Wood"), 1, false), 1);
    // Two more changes of the stock took place without the action, and the number has not moved
    // from 4.
    EXPECT_EQ(Number("inventoryChanges"), 4.0);
    // No listener whose target is gone may remain in the list; an empty list passes as well.
    for (const InventoryListener& listener : global.GetListeners())
        EXPECT_NE(listener.m_target.Get(), nullptr);
}

// Two callbacks are made for one action: the first is fired and the second is still waiting when
// the action is removed.
TEST_F(ItemActionRows, ACallbackCallsItsLivingActionOnceAndAnOrphanedOneNever)
{
    EXPECT_EQ(Case("AnimationCallbacksAreMadeForActionsOnly"), "");
    EXPECT_EQ(m_action->GetAnimationCallbackCount(), 2);
    auto* first = static_cast<DravonItemActionAnimationCallbackObject*>(
        ObjectOf("first", DravonItemActionAnimationCallbackObject::kScriptClassName));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetAction(), m_action);
    // The animation ends: the hook runs once, without arguments, and the
    // callback leaves the action.
    first->OnAnimationFinishing(0, true);
    EXPECT_EQ(Number("finishings"), 1.0);
    EXPECT_EQ(Number("finishingArguments"), 0.0);
    EXPECT_EQ(m_action->GetAnimationCallbackCount(), 1);
    // The action dies with the second still pending: it goes with it and
    // calls nothing.
    m_bed->RemoveAction("RowAction");
    // Still 1: had the second callback run while it was removed with the action, this would be 2.
    EXPECT_EQ(Number("finishings"), 1.0);
    // Both are gone, and so are their script values: what scripts kept
    // converts to no object.
    EXPECT_EQ(ObjectOf("first", DravonItemActionAnimationCallbackObject::kScriptClassName), nullptr);
    EXPECT_EQ(ObjectOf("second", DravonItemActionAnimationCallbackObject::kScriptClassName), nullptr);
    EXPECT_EQ(Case("FiredAndOrphanedCallbacksAreGoneToScripts"), "");
}

// The index is stored each time, but the picture moves only if the third argument asks for it and
// the action does not carry the tag.
TEST_F(ItemActionRows, SetIconChangesThePictureOnlyWhenAppliedAndAllowed)
{
    GiveIcon();
    ASSERT_TRUE(Run("action:SetIcon(5)"));
    EXPECT_EQ(m_action->m_iconIndex, 5u);
    // Tile 5 lies in column 1 and would give 0.25, so 0 shows that the picture was left alone.
    EXPECT_FLOAT_EQ(TileOffset().x, 0.0f) << "not applied: the picture stays";
    ASSERT_TRUE(Run("action:SetIcon(13, nil, true)"));
    // On four columns 13 is 3 * 4 + 1, so row 3 and column 1, which gives the offsets 0.75 and
    // 0.25.
    EXPECT_FLOAT_EQ(TileOffset().x, 0.25f);
    EXPECT_FLOAT_EQ(TileOffset().y, 0.75f);
    ASSERT_TRUE(Run("action:AddTag('DoNotChangeIcon')\n"
                    "action:SetIcon(6, nil, true)"));
    EXPECT_EQ(m_action->m_iconIndex, 6u);
    // Tile 6 is in row 1 and would give 0.25; the 0.75 is still that of tile 13.
    EXPECT_FLOAT_EQ(TileOffset().y, 0.75f) << "the tag keeps the picture";
}

TEST_F(ItemActionRows, CountsRedrawTheIconOnlyWhenTheirVisibilityChanges)
{
    GiveIcon();
    struct Step
    {
        const char* call;
        const char* text;
        bool visible;
        bool redrawn;
    };
    // The steps build on each other. A total of 5 shows "0/5"; with totals of 1, 0 and -3 the text
    // is the bare count. SetCount hides the text when its second argument is false. With a total
    // of 1 it stays hidden even for SetCount(6), and after the total is 0 the next SetCount(7)
    // shows it again. A redraw is expected exactly where the visibility differs from the step
    // before.
    const Step steps[] = {
        {"SetCountTotal(5)", "0/5", true, true},
        {"SetCount(2)", "2/5", true, false},
        {"SetCount(3, false)", "3/5", false, true},
        {"SetCount(4, false)", "4/5", false, false},
        {"SetCountTotal(1)", "4", false, false},
        {"SetCount(6)", "6", false, false},
        {"SetCountTotal(0)", "6", false, false},
        {"SetCount(7)", "7", true, true},
        // Below 0 is no total: the count hides again.
        {"SetCountTotal(-3)", "7", false, true},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.call);
        ASSERT_TRUE(Run((std::string("action:") + step.call).c_str()));
        // The text follows the numbers in every step, also while it is hidden or no redraw
        // happens.
        EXPECT_EQ(CountText(), step.text);
        EXPECT_EQ(m_icon->FindElementByName("COUNT")->IsVisibleFlag(), step.visible);
        // Looks() empties the notes, so each step sees only its own presets.
        EXPECT_EQ(!Looks().empty(), step.redrawn);
    }
}

TEST_F(ItemActionRows, TheBusyLookRedrawsOnAChangeOrWhenForced)
{
    GiveIcon();
    struct Step
    {
        const char* call;
        bool shown;
        bool redrawn;
    };
    // Again each step starts where the last one ended. Repeating a call draws nothing unless true
    // is passed to force it. ShowProgressUndetermined ends the running animation, so "shown" goes
    // back to false, and a second call changes nothing more. Setting the undetermined flag alone
    // draws nothing.
    const Step steps[] = {
        {"SetProgressUndetermined(true)", false, false}, {"ShowProgressAnimation()", true, true},
        {"ShowProgressAnimation()", true, false},        {"ShowProgressAnimation(true)", true, true},
        {"HideProgressAnimation()", false, true},        {"HideProgressAnimation()", false, false},
        {"HideProgressAnimation(true)", false, true},    {"ShowProgressAnimation()", true, true},
        {"ShowProgressUndetermined()", false, true},     {"ShowProgressUndetermined()", false, false},
        {"ShowProgressUndetermined(true)", false, true},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.call);
        ASSERT_TRUE(Run((std::string("action:") + step.call).c_str()));
        EXPECT_EQ(m_action->m_progressAnimationShown, step.shown);
        EXPECT_EQ(!Looks().empty(), step.redrawn);
    }
    // Neither showing nor hiding the animation has cleared the flag that the first step set.
    EXPECT_TRUE(m_action->m_progressUndetermined);
}

TEST_F(ItemActionRows, SetEnableHandsBothFlagsOnWithAnAbsentSecondOneFalse)
{
    GiveIcon();
    // Disables the icon in the given way and returns the presets that took. It then enables the
    // icon again and drops those presets, so every variant starts from the same state. EXPECT is
    // used because an ASSERT cannot stand in a lambda that returns a value.
    const auto looksOf = [this](const char* disable)
    {
        EXPECT_TRUE(Run((std::string("action:") + disable).c_str()));
        std::vector<std::string> looks = Looks();
        EXPECT_TRUE(Run("action:SetEnable(true, true)"));
        EXPECT_TRUE(m_icon->IsEnabledFlag());
        Looks();
        return looks;
    };
    const std::vector<std::string> absent = looksOf("SetEnable(false)");
    // looksOf leaves the icon enabled, so this comes down to the list not being empty. Otherwise
    // the comparison below could pass with two empty lists.
    EXPECT_FALSE(m_icon->IsEnabledFlag() && absent.empty());
    EXPECT_EQ(absent, looksOf("SetEnable(false, false)"));
    // With true as the second flag other presets are asked for, which shows that the flag is
    // really handed on.
    EXPECT_NE(absent, looksOf("SetEnable(false, true)"));
}

TEST_F(ItemActionRows, TheInstantButtonIsDestroyedWithItsEntityFirst)
{
    auto* button = new UIPicture;
    // Tells from outside whether the element was destroyed or released, without keeping a bare
    // pointer to something that may be gone.
    const SafePointer<UIElement> watch(button);
    ScriptCases::SetGlobal(button, "button");
    ASSERT_TRUE(Run("action:DestroyInstantActionButton(button, bed)"));
    // An ASSERT, since the right call below makes sense only while the button still exists.
    ASSERT_TRUE(watch && !watch->IsReleased()) << "the wrong order destroys nothing";
    ASSERT_TRUE(Run("action:DestroyInstantActionButton(bed, button)"));
    // Either outcome counts: the element is already deleted, or it is released and waits for its
    // deletion.
    EXPECT_TRUE(!watch || watch->IsReleased());
    RenderTaskStream::FlushTasks(true);
}

TEST_F(ItemActionRows, ConfigurationLookupsLogOnlyAMissingEntry)
{
    Define("Wood", 7);
    // The third name links the entry to a shelter item; "Wood" has none and keeps the empty
    // default.
    Define("BedItem", 3, "Shelter/Bed");
    StoreConfigurationScriptGlobals();
    LogCapture log;
    EXPECT_EQ(Case("ConfigurationLookups"), "");
    EXPECT_EQ(log.Count("Equipment element with name: Gold not found :<"), 1) << log.All();
    // The lookup with an empty name logs too, which leaves two spaces in the line.
    EXPECT_EQ(log.Count("Equipment element with name:  not found :<"), 1) << log.All();
    // "Gold" and the empty name make up both lines, so a shelter-item lookup that logged would
    // raise this number.
    EXPECT_EQ(log.Count("not found"), 2) << "the shelter-item lookup is silent: " << log.All();
}

TEST_F(ItemActionRows, HostileScriptsGetScriptErrorsOrNeutralAnswers)
{
    EXPECT_EQ(Case("RowsRefuseABadSelf"), "");
    EXPECT_EQ(Case("HostileArgumentsGiveNeutralResults"), "");
    // Removed only now, because the two cases before it call rows on the living action, while the
    // last one needs the script's value to outlast it.
    m_bed->RemoveAction("RowAction");
    EXPECT_EQ(Case("RowsOfAGoneActionFail"), "");
}
} // namespace itemactionrowstest
