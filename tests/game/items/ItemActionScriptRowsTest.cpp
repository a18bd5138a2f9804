// The item entity's and the item action's script rows, called from a real
// script host (without the engine's binding packages, so no Vector can be
// made here): adding an action without a position or with something that is
// no position, beginning and
// completing it, its owner and whether it runs, a result code out of the
// 32-bit range held at its nearer end, and the item's action rows (the
// action with a tag, its icon, removal by class, kept progress).
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/VCDravonItemAction.h"
#include "game/script/GameScriptPackage.h"
#include "scene/animation/AnimationParams.h"
#include "script/LuaWrapper.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace
{
// Test bed for script rows that act on one item. A test runs Lua through Drive, reads what the
// script left behind through Global, and checks the C++ side directly on m_bed. Drive's function
// returns nothing and its locals end with the call, so a value a test wants to read back has to be
// a Lua global. googletest builds a new fixture for each test, so actions and globals never carry
// over from one test to the next.
class ItemActionScriptRows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Scripts see the bed under its template's entity class.
        m_bed.InitFromTemplate(&m_template, CompoundEntity::kCreationFlagNoParts);
        // The order matters: the package is opened on the state that Init creates, and RowAction
        // has to be registered before the script below adds functions to it, since Lua cannot
        // index a nil global.
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        g_luaWrapper.RegisterClass("RowAction", VCDravonItemAction::kRTTIClassName);
        ASSERT_TRUE(g_luaWrapper.ExecuteString("function RowAction:IsEnabled(user) return true end\n"
                                               "function RowAction:OnComplete(result) lastResult = result end\n"));
    }
    // The bed is a member, so it and its actions are destroyed after this call, when the script
    // host is already closed.
    void TearDown() override { g_luaWrapper.Close(); }

    // Runs `body` as the function Drive(item) with the bed as `item`.
    void Drive(const std::string& body)
    {
        // The newline before "end" keeps a body that finishes with a Lua line comment from
        // swallowing it. A failed ASSERT here leaves only Drive; the calling test goes on.
        ASSERT_TRUE(g_luaWrapper.ExecuteString(("function Drive(item)\n" + body + "\nend").c_str()));
        g_luaWrapper.PushObject(&m_bed);
        ASSERT_TRUE(g_luaWrapper.CallGlobalFunction("Drive", 1, 0));
    }
    std::string Global(const char* name)
    {
        // tostring turns every value into text, so a boolean compares as "true" or "false" and an
        // unset global reads as "nil".
        if (!g_luaWrapper.ExecuteString((std::string("return tostring(") + name + ")").c_str(), 1))
            return "<error>";
        const char* text = g_luaWrapper.ToString(-1);
        // The text is copied before the pop, because Lua may free a string once it is off the
        // stack.
        std::string value = text != nullptr ? text : "<nil>";
        g_luaWrapper.Pop(1);
        return value;
    }

    // Declared before the bed so that it is destroyed after it.
    DravonItemEntityTemplate m_template;
    DravonItemEntity m_bed;
};
} // namespace

TEST_F(ItemActionScriptRows, AddActionWithoutAPositionPlacesTheActionAtTheOrigin)
{
    // A string in the position's place does not refuse the action: both calls add one, and both
    // end up with the zero vector, w included.
    Drive("plain = item:AddAction('RowAction')\n"
          "notAVector = item:AddAction('RowAction', 'left')\n"
          "sameOwner = plain:GetOwner() == item");
    ASSERT_EQ(m_bed.GetActions().Size(), 2);
    EXPECT_EQ(m_bed.GetActions()[0]->GetDefaultLocalPosition(), Vector(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(m_bed.GetActions()[1]->GetDefaultLocalPosition(), Vector(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(m_bed.GetActions()[0]->GetLuaClass(), NameString("RowAction"));
    EXPECT_EQ(Global("sameOwner"), "true");
}

TEST_F(ItemActionScriptRows, BeginAndCompleteRunTheActionAndAResultOutOfRangeIsHeldAtItsEnd)
{
    // Results are Lua source text, so the script evaluates them itself. 2.9 loses its fraction and
    // gives 2; 1e12 lies above the 32-bit range and gives INT_MAX. 0/0 is not a number and has no
    // nearer end, so it counts as kResultFailed.
    const struct
    {
        const char* result;
        i32 expected;
    } cases[] = {{"0", 0},
                 {"4", 4},
                 {"-1", -1},
                 {"2.9", 2},
                 {"1e12", INT_MAX},
                 {"-1e12", INT_MIN},
                 {"0/0", VCDravonItemAction::kResultFailed}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.result);
        // The bed lives through the whole loop and gains an action per case, which is why the
        // check below reads the last entry.
        Drive(std::string("local action = item:AddAction('RowAction')\n"
                          "action:Begin(nil)\n"
                          "runningAfterBegin = action:GetIsRunning()\n"
                          "action:Complete(") +
              c.result +
              ")\n"
              "runningAfterComplete = action:GetIsRunning()");
        EXPECT_EQ(Global("runningAfterBegin"), "true");
        EXPECT_EQ(Global("runningAfterComplete"), "false");
        EXPECT_EQ(m_bed.GetActions()[m_bed.GetActions().Size() - 1]->GetLastResult(), c.expected);
    }
}

TEST_F(ItemActionScriptRows, ScriptsFindActionsByTagSetTheirIconsRemoveThemByClassAndKeepProgress)
{
    Drive("item:AddAction('RowAction')");
    m_bed.GetActions()[0]->AddTag(NameString("UseBed"));
    Drive("tagged = item:GetActionWithTag('UseBed') ~= nil\n"
          "untagged = item:GetActionWithTag('Cover') == nil\n"
          "item:GetActionWithTag('UseBed'):SetIcon(5, 'ActionIcons')");
    EXPECT_EQ(Global("tagged"), "true");
    EXPECT_EQ(Global("untagged"), "true");
    EXPECT_EQ(m_bed.GetActions()[0]->m_iconIndex, 5u);
    EXPECT_EQ(m_bed.GetActions()[0]->m_iconTextureName, NameString("ActionIcons"));

    // Progress 0 leaves no entry for 'Idle', so one entry remains. The class is matched without
    // regard to case, and RowAction's 0.25 outlives the removal of its action.
    Drive("item:RewriteTimeToItem(0.25, 'RowAction')\n"
          "item:RewriteTimeToItem(0, 'Idle')\n"
          "item:RemoveAction('rowaction')\n"
          "gone = item:GetActionWithTag('UseBed') == nil");
    EXPECT_EQ(Global("gone"), "true");
    ASSERT_EQ(m_bed.GetActionsProgress().Size(), 1);
    EXPECT_EQ(m_bed.GetActionsProgress()[0].m_actionName, NameString("RowAction"));
    EXPECT_FLOAT_EQ(m_bed.GetActionsProgress()[0].m_progress, 0.25f);
}

TEST_F(ItemActionScriptRows, ScriptsTagAnActionOnceTellingItsTagHookAndIgnoreAnEmptyTag)
{
    // The hook logs each call as the tag plus '+' for added or '-' for removed, so the final
    // string shows both the number and the order of calls.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("tagChanges = ''\n"
                                           "function RowAction:OnTagChange(tag, removed)\n"
                                           "    tagChanges = tagChanges .. tostring(tag) .. (removed and '-' or '+') .. ' '\n"
                                           "end\n"));
    // Only the first AddTag and the last RemoveTag change anything. The repeated tag, the empty
    // one, nil and the removal of the absent 'Cover' add nothing to the log, which leaves "UseBed+
    // UseBed- ".
    Drive("local action = item:AddAction('RowAction')\n"
          "action:AddTag('UseBed')\n"
          "action:AddTag('UseBed')\n"
          "action:AddTag('')\n"
          "action:AddTag(nil)\n"
          "hasBed = action:HasTag('UseBed')\n"
          "hasEmpty = action:HasTag('')\n"
          "action:RemoveTag('Cover')\n"
          "action:RemoveTag('UseBed')\n"
          "hasBedAfter = action:HasTag('UseBed')");
    EXPECT_EQ(Global("hasBed"), "true");
    EXPECT_EQ(Global("hasEmpty"), "false");
    EXPECT_EQ(Global("hasBedAfter"), "false");
    EXPECT_EQ(Global("tagChanges"), "UseBed+ UseBed- ");
}

TEST_F(ItemActionScriptRows, ScriptsGiveAnActionItsAnimationIdItsIdleFlagsAndAHiddenIcon)
{
    // The second action shows that nil clears an animation id set earlier, and that idle flags
    // stay 0 unless set.
    Drive("local bed = item:AddAction('RowAction')\n"
          "bed:SetAnimID('LieOnBed')\n"
          "bed:SetAnimFlagsIdle(1)\n"
          "bed:SetForceDisabled(true)\n"
          "local cleared = item:AddAction('RowAction')\n"
          "cleared:SetAnimID('Sit')\n"
          "cleared:SetAnimID(nil)");
    ASSERT_EQ(m_bed.GetActions().Size(), 2);
    EXPECT_EQ(m_bed.GetActions()[0]->m_animId, NameString("LieOnBed"));
    EXPECT_EQ(m_bed.GetActions()[0]->m_animFlagsIdle, ANIMFLAG_LOOP);
    EXPECT_TRUE(m_bed.GetActions()[1]->m_animId.IsEmpty());
    EXPECT_EQ(m_bed.GetActions()[1]->m_animFlagsIdle, 0u);
    // A forced-off icon hides whatever the action's state says.
    m_bed.GetActions()[0]->UpdateIconState(nullptr);
    EXPECT_EQ(m_bed.GetActions()[0]->m_iconState, VCDravonItemAction::kIconStateHidden);
    // The counterpart: the same update without a user, on an action not forced off, must not hide
    // the icon, so the hiding above comes from SetForceDisabled.
    m_bed.GetActions()[1]->UpdateIconState(nullptr);
    EXPECT_NE(m_bed.GetActions()[1]->m_iconState, VCDravonItemAction::kIconStateHidden);
}
