/*
 * Checks LuaUnicodeString, a UTF-16 text buffer, first directly from C++ and then through its
 * script binding. The C++ test follows one string through growing, shrinking, clearing and
 * copying, so each expectation depends on the steps before it. The script tests build strings in
 * Lua chunks and also cover strings whose ownership passes from the engine to the script.
 */
#include "support/LogCapture.h"

#include "script/LuaUnicodeString.h"
#include "script/LuaWrapper.h"
#include "script/binding/BindingTestPackage.h"

#include <gtest/gtest.h>
#include <lua.hpp>
#include <string>

namespace
{
// A null pointer reads as empty text, so an unset string and an empty one look alike here; the
// tests tell them apart by GetSize.
std::u16string Text(const LuaUnicodeString& string)
{
    return string.GetUnicharPtr() ? std::u16string(string.GetUnicharPtr()) : std::u16string();
}

TEST(LuaUnicodeString, SizeCountsTheTerminatorAndCapacityGrowsExactly)
{
    LuaUnicodeString string;
    // Size 0 means no text was ever stored, while an empty text has size 1 for its terminator. The
    // length is 0 in both cases.
    EXPECT_EQ(string.GetSize(), 0);
    EXPECT_EQ(string.GetLength(), 0);
    string.RemoveLastChar();
    EXPECT_EQ(string.GetSize(), 0);

    ASSERT_TRUE(string.AppendChar(u'a'));
    EXPECT_EQ(string.GetLength(), 1);
    EXPECT_EQ(string.GetSize(), 2);
    // Room for 'a' and the terminator, no more; the next character raises it to 3.
    EXPECT_EQ(string.GetCapacity(), 2);
    ASSERT_TRUE(string.AppendChar(u'b'));
    EXPECT_EQ(Text(string), u"ab");
    EXPECT_EQ(string.GetCapacity(), 3);

    string.RemoveLastChar();
    string.RemoveLastChar();
    EXPECT_EQ(string.GetSize(), 1);
    EXPECT_EQ(Text(string), u"");
    string.RemoveLastChar();
    EXPECT_EQ(string.GetSize(), 1) << "an empty text keeps its terminator";

    ASSERT_TRUE(string.Set(u"longer"));
    // Six characters and the terminator.
    EXPECT_EQ(string.GetCapacity(), 7);
    ASSERT_TRUE(string.Set(u"xy"));
    EXPECT_EQ(string.GetCapacity(), 7) << "never shrinks";
    string.Clear();
    EXPECT_EQ(string.GetSize(), 0);
    EXPECT_EQ(string.GetCapacity(), 7);
    // Clear keeps the buffer but ends the text at its first character, so a reader of the pointer
    // sees an empty string and not the old "xy".
    EXPECT_EQ(string.GetUnicharPtr()[0], 0);

    EXPECT_EQ(LuaUnicodeString(u"").GetLength(), 0);
    EXPECT_EQ(LuaUnicodeString(nullptr).GetSize(), 0);
    const LuaUnicodeString copy(string.Set(u"copy") ? string : LuaUnicodeString());
    EXPECT_EQ(Text(copy), u"copy");
    // The copy takes over the capacity of its source, although "copy" needs only 5.
    EXPECT_EQ(copy.GetCapacity(), 7);
}

class LuaUnicodeStringScriptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.Init());
        OpenBindingTestPackage(m_host.GetState());
    }

    // Takes a whole chunk with its own return, so a case can hold several statements. Numbers come
    // back as text, and a nil result gives "nil".
    std::string Eval(const std::string& chunk)
    {
        if (!m_host.ExecuteString(chunk.c_str(), 1))
            return "<error>";
        const char* text = m_host.ToString(-1);
        std::string result = text ? text : "nil";
        m_host.Pop(1);
        return result;
    }

    LogCapture m_log;
    LuaWrapper m_host;
};

TEST_F(LuaUnicodeStringScriptTest, ScriptsBuildAndReadStrings)
{
    const struct
    {
        const char* chunk;
        const char* result;
    } cases[] = {
        {"local s = LuaUnicodeString(); s:AppendChar(72); s:AppendChar(105); return s:GetLength()", "2"},
        {"local s = LuaUnicodeString:new_local(); s:RemoveLastChar(); return s:GetLength()", "0"},
        {"return LuaUnicodeString:Instance(SampleText()):GetLength()", "3"},
        {"return LuaUnicodeString:Instance(nil):GetLength()", "0"},
        {"return LuaUnicodeString:Instance():GetLength()", "0"},
        // A light userdata is no text pointer: the empty variant runs.
        {"local s = LuaUnicodeString:Instance(SampleText()); "
         "return LuaUnicodeString:Instance(s:GetUnicharPtr()):GetLength()",
         "0"},
        {"return type(LuaUnicodeString:Instance(SampleText()):GetUnicharPtr())", "userdata"},
        {"return tostring(LuaUnicodeString():GetUnicharPtr())", "nil"},
        {"local s = LuaUnicodeString:Instance(SampleText()); s:Clear(); return s:GetLength()", "0"},
        {"return tolua.type(SampleText())", "const unichar"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Eval(c.chunk), c.result) << c.chunk << "\n" << m_log.All();
}

TEST_F(LuaUnicodeStringScriptTest, StringsTheEngineHandsOverAreScriptOwned)
{
    LuaUnicodeString* string = new LuaUnicodeString(u"line");
    // Ownership passes to the script here, so the test must not delete the string itself.
    m_host.PushOwnedUserType(string, "LuaUnicodeString");
    lua_setglobal(m_host.GetState(), "line");
    EXPECT_EQ(Eval("return line:GetLength()"), "4");
    // Dropped by the script, it is freed by its collector (a leak or a double
    // free would show under the sanitizers).
    EXPECT_EQ(Eval("line = nil; collectgarbage('collect'); return 'collected'"), "collected");
    // A string made with new() is released by an explicit delete(); closing the interpreter
    // afterwards must not free it a second time.
    EXPECT_EQ(Eval("local s = LuaUnicodeString:new(); s:AppendChar(1); s:delete(); return 'deleted'"),
              "deleted");
}
} // namespace
