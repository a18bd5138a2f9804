#include "bindings/support/BoundHostTest.h"

#include "rendercore/RenderTaskStream.h"
#include "script/LuaScriptCalls.h"
#include "script/ScriptCallInterface.h"
#include "ui/UIElement.h"

#include <gtest/gtest.h>
#include <lua.hpp>

// The UI package through the real host: scripts build a tree, search it and
// release it; the test reads the elements the script hands back.
namespace
{
class UIPackageTest : public BoundHostTest
{
protected:
    std::string Text(const char* chunk)
    {
        EXPECT_TRUE(m_host.ExecuteString((std::string("__text = ") + chunk).c_str())) << chunk;
        lua_getglobal(m_state, "__text");
        std::string out = lua_isstring(m_state, -1) ? lua_tostring(m_state, -1) : "<not text>";
        lua_pop(m_state, 1);
        return out;
    }
    // Releases drop the elements' script values through the host.
    void SetUp() override
    {
        BoundHostTest::SetUp();
        ScriptCallInterface::Install(&m_calls);
    }
    void TearDown() override { ScriptCallInterface::Install(nullptr); }

    LuaScriptCalls m_calls{m_host};
};

TEST_F(UIPackageTest, ScriptsBuildSearchAndReleaseATree)
{
    const u64 misreads = RenderTaskStream::GetMisreadTaskCount();
    Run("root = UIElement:new() root:SetName('root')"
        "panel = UIElement:new() panel:SetName('panel') root:AddChild(panel)"
        "button = UIPicture:new() button:SetName('button') panel:AddChild(button)"
        "button:RaiseFlag(UIFLAG_FOCUSABLEWITHMOUSE + UIFLAG_DRAWDEBUGBOX)"
        "video = UIVideo:new() panel:AddChild(video)");
    EXPECT_EQ(Number("return UIFLAG_BLOCKFOCUS"), static_cast<double>(UIFLAG_BLOCKFOCUS));
    EXPECT_EQ(Number("return UIFLAG_PIXELPERFECTFONT"), 96.0);

    EXPECT_EQ(Text("root:FindElementByName('button'):GetName()"), "button");
    EXPECT_EQ(Text("tolua.type(root:FindElementByName('button'))"), "UIPicture");
    EXPECT_EQ(Text("button:GetParent():GetName()"), "panel");
    EXPECT_EQ(Text("button:GetTopParent():GetName()"), "root");
    EXPECT_EQ(Text("tolua.type(root:FindElementByFlag(UIFLAG_DRAWDEBUGBOX, UIFLAG_DRAWDEBUGBOX))"),
              "UIPicture");
    EXPECT_EQ(Text("tostring(button:IsDescendantOf(root))"), "true");
    // A video is pushed under its own class once, then reports "UIElement".
    EXPECT_EQ(Text("tolua.type(video)"), "UIVideo");
    EXPECT_EQ(Text("tolua.type(panel:GetFirstChild():GetNextSibling())"), "UIVideo")
        << "the same object keeps its script value";
    Run("button:SetLuaClass('UIElement')");
    EXPECT_EQ(Text("tolua.type(root:FindChild('panel'):GetFirstChild())"), "UIPicture");

    Run("root:Release()");
    EXPECT_FALSE(m_host.ExecuteString("return button:GetName()")) << "a released element is gone for scripts";
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), misreads);
}

TEST_F(UIPackageTest, TheMemoryGuardReleasesWhatScriptsForgot)
{
    Run("UIElement:EnableUIMemoryGuard()"
        "kept = UIElement:new() forgotten = UIElement:new()"
        "UIElement:UIMemoryGuardReportElement(kept)"
        "UIElement:DisableUIMemoryGuard()");
    EXPECT_FALSE(m_host.ExecuteString("return forgotten:GetId()"));
    EXPECT_GT(Number("return kept:GetId()"), 0.0);
    Run("kept:Release()");
    RenderTaskStream::FlushTasks(true);
}
} // namespace
