// Message-box parameters a script makes, on the real message box of the
// sample's recipes: the box shows what the six names and the script's
// settings say, and copies what it keeps, so it still answers its opener
// after the script's object was collected.
#include "game/ui/BoxPanelsFixture.h"

#include "bindings/EngineScriptBindings.h"
#include "core/weak/SafePointerLink.h"
#include "script/LuaScriptCalls.h"
#include "script/LuaWrapper.h"
#include "script/ScriptCallInterface.h"
#include "script/binding/LuaObjectRuntime.h"
#include "ui/elements/UITextBase.h"

#include <lua.hpp>

#include <string>
#include <vector>

namespace scriptmessageboxtest
{
// Opens the real message box with a parameter object made in Lua, destroys that object, and then
// checks the box by its text keys, its visible buttons and the result a click reports.
// OpenWithScriptParameters does the first half and has to run before Key, Shown or Click can find
// anything. The Lua wrapper and the installed call interface are global, so SetUp and TearDown
// bracket each test.
class ScriptMessageBox : public boxpanels::BoxPanelsTest
{
protected:
    void SetUp() override
    {
        BoxPanelsTest::SetUp();
        // Remembered first, so that TearDown can put back whatever was installed before.
        m_previousCalls = ScriptCallInterface::GetInstalled();
        ScriptCallInterface::Install(&GetLuaScriptCalls());
        g_luaWrapper.SetEngineBindings(&m_bindings);
        ASSERT_TRUE(g_luaWrapper.Init());
        // Registration follows Init because it needs a running Lua state.
        GetDravonGameDelegate().RegisterScriptAPI();
    }
    void TearDown() override
    {
        g_luaWrapper.Close();
        // The wrapper outlives this fixture while `m_bindings` dies with it, so the pointer must
        // be cleared; Close comes first, while the bindings are still there.
        g_luaWrapper.SetEngineBindings(nullptr);
        ScriptCallInterface::Install(m_previousCalls);
        BoxPanelsTest::TearDown();
    }

    // Runs `make` (which stores the parameters in the global `box`), opens
    // the message box with them and collects them.
    void OpenWithScriptParameters(const char* make)
    {
        ASSERT_TRUE(g_luaWrapper.ExecuteString(make));
        lua_State* state = g_luaWrapper.GetState();
        lua_getglobal(state, "box");
        // Popping the stack slot does not free the object: the global `box` still refers to it,
        // which keeps the raw address valid until the collection below.
        const LuaObjectRef ref = ToLuaObject(state, -1, "DravonUIMessageBoxParams", false);
        lua_pop(state, 1);
        ASSERT_EQ(ref.status, LuaObjectStatus::Live);
        auto* params = static_cast<DravonUIMessageBoxParams*>(ref.address);
        // The target must be set before the panel opens, since the box copies it and the object
        // will soon be gone.
        recorder.Target(*params);
        ASSERT_NE(Screen().OpenPanel("MessageBox", params), nullptr);
        // The object and the open box each hold a reference to the target.
        SafePointerLink* link = params->CompletionTarget.GetLinkBlock();
        // Read while `params` is still alive; afterwards it dangles. The open box's own reference
        // keeps the link block valid for the second read.
        const i32 held = link->References;
        // Clearing the global drops the script's reference. Two full collections are run because
        // Lua calls an object's finalizer in one cycle and frees its memory in a later one.
        ASSERT_TRUE(g_luaWrapper.ExecuteString("box = nil collectgarbage() collectgarbage()"));
        EXPECT_EQ(link->References, held - 1) << "the object was collected";
    }
    std::string Key(const char* element, const char* label = nullptr)
    {
        UIElement* found = Element("MessageBox", element);
        if (found != nullptr && label != nullptr)
            found = found->FindElementByName(label);
        return found != nullptr && found->IsUITextBase()
                   ? static_cast<UITextBase*>(found)->GetTextKey().c_str()
                   : "<none>";
    }
    // A missing, hidden or disabled button counts as not shown.
    bool Shown(const char* button)
    {
        UIElement* found = Element("MessageBox", button);
        return found != nullptr && found->IsVisibleFlag() && found->IsEnabledFlag();
    }

    // Results pile up over all the boxes a test opens.
    boxpanels::ResultRecorder recorder;

private:
    EngineScriptBindings m_bindings{GetGame()};
    ScriptCallInterface* m_previousCalls = nullptr;
};

TEST_F(ScriptMessageBox, TheBoxShowsTheScriptsParametersAndOutlivesThem)
{
    OpenWithScriptParameters(
        "box = DravonUIMessageBoxParams:Instance('UI/MessageBox/LossProgressWarning') box.Mode = 1");
    EXPECT_EQ(Key("MESSAGE"), "UI/MessageBox/LossProgressWarning");
    EXPECT_TRUE(Shown("BUTTON_YES"));
    EXPECT_TRUE(Shown("BUTTON_NO"));
    EXPECT_FALSE(Shown("BUTTON_OK"));
    // The click comes after the collection, so the recorded 1 can only have travelled through the
    // target the box copied.
    Click(Element("MessageBox", "BUTTON_YES"));
    EXPECT_EQ(recorder.results, (std::vector<i64>{1})) << "the opener hears the answer";
}

TEST_F(ScriptMessageBox, TheFirstButtonShowsItsKeyOrTheBoxsOwnOk)
{
    struct Case
    {
        const char* make;
        // The text key expected on the first button.
        const char* label;
    };
    // The fifth name is the first button's key. Left out, with or without a message, the box falls
    // back to its own; the last case passes empty names to reach the fifth.
    for (const Case& c : {Case{"box = DravonUIMessageBoxParams:Instance('UI/MessageBox/LossProgressWarning')",
                               "UI/Buttons/Ok"},
                          Case{"box = DravonUIMessageBoxParams:Instance()", "UI/Buttons/Ok"},
                          Case{"box = DravonUIMessageBoxParams:Instance('', '', '', '', 'UI/Buttons/Back')",
                               "UI/Buttons/Back"}})
    {
        SCOPED_TRACE(c.make);
        OpenWithScriptParameters(c.make);
        EXPECT_TRUE(Shown("BUTTON_OK"));
        EXPECT_EQ(Key("BUTTON_OK", "TEXT"), c.label);
        Click(Element("MessageBox", "BUTTON_OK"));
    }
    // One 0 for each of the three boxes, as OK answers 0 where YES answered 1.
    EXPECT_EQ(recorder.results, (std::vector<i64>{0, 0, 0}));
}
} // namespace scriptmessageboxtest
