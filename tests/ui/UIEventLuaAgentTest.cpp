/*
 * Registers numbers on one UI element through the Lua agent, dispatches a click and checks which
 * numbers the script received. The fixture starts the global script host and defines a Lua table
 * whose trigger function appends its argument to a list. Calls joins that list inside Lua, so one
 * string comparison covers count and order together. The host is global state, so it is opened
 * before a test and closed after it.
 */
#include "ui/UIEventLuaAgent.h"
#include "rendercore/RenderTaskStream.h"
#include "script/LuaWrapper.h"
#include "support/LogCapture.h"
#include "ui/UIElement.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The program's script host with a script-side agent that records the
// numbers it receives, and one element to click.
class UIEventLuaAgentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(g_luaWrapper.Init());
        ASSERT_TRUE(g_luaWrapper.ExecuteString("UIEventAgent = { calls = {} }\n"
                                               "function UIEventAgent:UITrigger(n)\n"
                                               "  self.calls[#self.calls + 1] = n\n"
                                               "end\n"));
        button = new UIElement;
    }
    void TearDown() override
    {
        button->Release();
        RenderTaskStream::FlushTasks(true);
        g_luaWrapper.Close();
    }

    // The numbers received so far, comma-separated.
    static std::string Calls()
    {
        std::string text;
        // The second argument asks for one result, which stays on the Lua stack until Pop removes
        // it. A failed run gives the same empty text as an empty list.
        if (g_luaWrapper.ExecuteString("return table.concat(UIEventAgent.calls, ',')", 1))
        {
            const char* value = g_luaWrapper.ToString(-1);
            text = value ? value : "";
            g_luaWrapper.Pop(1);
        }
        return text;
    }

    bool Click() { return button->DispatchStateEvent(UIEVENT_CLICK, 0, kUINoTap, kUINoTap); }

    UIElement* button = nullptr;
};
} // namespace

TEST_F(UIEventLuaAgentTest, AClickRunsTheScriptTriggerWithTheLow32BitsAsASignedNumber)
{
    UIEventLuaAgent::Register(button, UIEVENT_CLICK, 7);
    // The low 32 bits are 0xFFFFFFFE, which read as a signed number is -2. The upper bit is lost.
    UIEventLuaAgent::Register(button, UIEVENT_CLICK, 0x1FFFFFFFEull);
    UIEventLuaAgent::Register(button, UIEVENT_CLICK, 0x80000000ull);
    // Bound to another event, so 99 must be missing after a click.
    UIEventLuaAgent::Register(button, UIEVENT_ONSHOW, 99);

    EXPECT_TRUE(Click()) << "the agent's callbacks consume the click";
    EXPECT_EQ(Calls(), "7,-2,-2147483648");
}

TEST_F(UIEventLuaAgentTest, TheAgentIsTheTargetOfEveryScriptCallback)
{
    EXPECT_EQ(&GetUIEventLuaAgent(), &GetUIEventLuaAgent());
    UIEventLuaAgent::Register(button, UIEVENT_CLICK, 1);
    UIEventLuaAgent::Register(nullptr, UIEVENT_CLICK, 2);
    // Removing by the agent as target clears the callback only if Register stored it under that
    // one object.
    button->RemoveEventCallback(&GetUIEventLuaAgent(), UIEVENT_CLICK);
    EXPECT_EQ(button->GetEventCallbackCount(), 0);
    Click();
    EXPECT_EQ(Calls(), "");
}

TEST_F(UIEventLuaAgentTest, AnIdenticalRegistrationIsKeptOnce)
{
    UIEventLuaAgent::Register(button, UIEVENT_CLICK, 5);
    UIEventLuaAgent::Register(button, UIEVENT_CLICK, 5);
    UIEventLuaAgent::Register(button, UIEVENT_CLICK, 6);
    EXPECT_EQ(button->GetEventCallbackCount(), 2);
    Click();
    EXPECT_EQ(Calls(), "5,6");
}

TEST_F(UIEventLuaAgentTest, ANoConsumeRegistrationRunsWithoutHandlingTheEvent)
{
    UIEventLuaAgent::Register(button, UIEVENT_CLICK, 3, UIEVENTFLAG_ONENABLE | UIEVENTFLAG_NOCONSUME);
    EXPECT_FALSE(Click());
    EXPECT_EQ(Calls(), "3");
}

TEST_F(UIEventLuaAgentTest, AScriptWithoutTheAgentTableGetsALoggedErrorOnly)
{
    // The trigger call now fails inside Lua, and the logged error must name the call with its
    // number.
    ASSERT_TRUE(g_luaWrapper.ExecuteString("UIEventAgent = nil"));
    UIEventLuaAgent::Register(button, UIEVENT_CLICK, 4);
    LogCapture capture;
    Click();
    EXPECT_TRUE(capture.Contains("UIEventAgent:UITrigger(4)")) << capture.All();
}
