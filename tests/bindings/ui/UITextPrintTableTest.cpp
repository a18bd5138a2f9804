#include "bindings/support/BoundHostTest.h"

#include "rendercore/RenderTaskStream.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

// uitext_printtable through the real host (the UI script functions package
// opens it): scripts print tables into a text box the test hands them, and
// the test reads the text the box was given (without a font the render side
// would wrap nothing).
namespace
{
class RecordingTextBox : public UITextBox
{
public:
    void SetNarrowText(const char* text) override
    {
        shown = text ? text : "";
        UITextBox::SetNarrowText(text);
    }
    std::string shown;
};

class UITextPrintTableTest : public BoundHostTest
{
protected:
    void SetUp() override
    {
        BoundHostTest::SetUp();
        m_host.PushUserType(&m_box, "UITextBox");
        lua_setglobal(m_state, "box");
    }
    void TearDown() override { RenderTaskStream::FlushTasks(true); }

    std::string Printed(const char* script)
    {
        Run(script);
        return m_box.shown;
    }

    RecordingTextBox m_box;
};
} // namespace

TEST_F(UITextPrintTableTest, KeyListsOrderTheLinesAndNumbersPrintAsWholeOrSixDecimals)
{
    EXPECT_EQ(Printed("uitext_printtable(box, {a = 1, b = 'x'}, {'b', 'a'})"),
              "\"b\" = \"x\",\n\"a\" = 1,\n");

    struct Case
    {
        const char* value;
        const char* printed;
    };
    const Case cases[] = {
        {"2.0004", "2"},   {"2.5", "2.500000"}, {"2.9996", "2.999600"}, {"-0.5", "-0.500000"},
        {"-1.9996", "-2"}, {"true", "true"},    {"{}", "table"},        {"nil", "nil"},
    };
    for (const Case& c : cases)
    {
        const std::string script = std::string("uitext_printtable(box, {v = ") + c.value + "}, {'v'})";
        EXPECT_EQ(Printed(script.c_str()), std::string("\"v\" = ") + c.printed + ",\n") << c.value;
    }
    // A key list entry the table lacks prints nil; keys of other kinds print
    // their own way.
    EXPECT_EQ(Printed("uitext_printtable(box, {[3] = false}, {'missing', 3})"),
              "\"missing\" = nil,\n3 = false,\n");
    // Without a key list every pair is printed.
    EXPECT_EQ(Printed("uitext_printtable(box, {only = 7})"), "\"only\" = 7,\n");
}

TEST_F(UITextPrintTableTest, WrongArgumentsRaiseTheScriptError)
{
    for (const char* call :
         {"uitext_printtable(1, {})", "uitext_printtable(box, 'x')", "uitext_printtable()"})
    {
        const std::string script =
            std::string("local ok, message = pcall(function() ") + call +
            " end) return ok == false and "
            "string.find(message, \"error in function 'uitext_printtable'\", 1, true) ~= nil";
        EXPECT_TRUE(m_host.ExecuteString(script.c_str(), 1)) << call;
        EXPECT_TRUE(lua_toboolean(m_state, -1)) << call;
        lua_settop(m_state, 0);
    }
}

TEST_F(UITextPrintTableTest, ATableBeyondTheBufferEndsAtItsLastWholeLine)
{
    LogCapture log;
    // Lines of 13, 14 and 15 bytes for one-, two- and three-digit values:
    // 9 x 13 + 90 x 14 + 454 x 15 = 8,187 bytes fit the 8,191 before the
    // terminator; line 554 would not.
    const std::string printed =
        Printed("local t, keys = {}, {} for i = 1, 1000 do local k = string.format('k%04d', i) "
                "t[k] = i keys[i] = k end uitext_printtable(box, t, keys)");
    EXPECT_EQ(printed.size(), 8187u);
    EXPECT_EQ(printed.find("\"k0001\" = 1,\n"), 0u);
    const std::string last = "\"k0553\" = 553,\n";
    ASSERT_GE(printed.size(), last.size());
    EXPECT_EQ(printed.substr(printed.size() - last.size()), last);
    EXPECT_TRUE(log.Contains("uitext_printtable"));
}
