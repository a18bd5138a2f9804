#include "bindings/support/BoundHostTest.h"
#include "support/LogCapture.h"

#include "core/log/GameConsole.h"
#include "localization/StringManager.h"
#include "localization/tree/GameString.h"
#include "localization/tree/GameStringGroup.h"
#include "reflection/SimpleGUID.h"
#include "script/binding/LuaCallThunks.h"
#include "script/binding/LuaConversions.h"
#include "sequences/SequenceActionFactory.h"
#include "sequences/SequenceSystem.h"
#include "text/LanguageID.h"

#include <cstdio>
#include <deque>
#include <gtest/gtest.h>
#include <lua.hpp>
#include <memory>
#include <string>

// The text and sequence rows of the engine core package through the real
// host, on the program's sequence system, action factory and spawner and on
// a string manager with a small string tree. Each case file (core/text/*.lua)
// raises one error listing every case that failed.

namespace
{
// Texts handed to scripts as "const unichar" pointers; they outlive the host.
std::deque<std::u16string>& UnicharTexts()
{
    static std::deque<std::u16string> texts;
    return texts;
}

// Unichars(text) -> a read-only unichar pointer to the ASCII text widened.
int Unichars(lua_State* state)
{
    const char* text = luaL_checkstring(state, 1);
    std::u16string& wide = UnicharTexts().emplace_back(text, text + std::strlen(text));
    PushLuaView(state, wide.data(), "const unichar", 0);
    return 1;
}

// Units(pointer) -> the code units a GetUnicharPtr pointer holds up to its
// terminator, in hexadecimal, joined by commas ("" for nil).
int Units(lua_State* state)
{
    const auto* units = static_cast<const char16_t*>(lua_touserdata(state, 1));
    std::string text;
    char unit[8];
    for (; units && *units; ++units)
    {
        std::snprintf(unit, sizeof(unit), text.empty() ? "%X" : ",%X", static_cast<unsigned>(*units));
        text += unit;
    }
    lua_pushstring(state, text.c_str());
    return 1;
}

// TestGUID(text) -> a script-owned SimpleGUID parsed from its text form.
int TestGUID(lua_State* state)
{
    auto* guid = new SimpleGUID();
    if (!guid->FromString(luaL_checkstring(state, 1)))
    {
        delete guid;
        return luaL_error(state, "not a GUID text");
    }
    PushOwnedLuaObject(state, guid, "SimpleGUID");
    return 1;
}

// GUIDText(guid) -> the GUID's text form.
int GUIDText(lua_State* state)
{
    const SimpleGUID* guid = luabind::RequireObject<const SimpleGUID>(state, 1, true);
    char text[SimpleGUID::kTextLength + 1];
    guid->ToString(text, sizeof(text));
    lua_pushstring(state, text);
    return 1;
}

// RunningSequences() -> how many sequences play.
int RunningSequences(lua_State* state)
{
    lua_pushnumber(state, SequenceSystem::GetInstance().GetRunningCount());
    return 1;
}

class TextAndSequenceRowsTest : public BoundHostTest
{
protected:
    void SetUp() override
    {
        // The string tree: Menu/Title spoken by speaker 3, Menu/Quiet by none.
        m_strings = std::make_unique<StringManager>(false);
        GameStringGroup* menu = m_strings->GetRootGroup()->AddGroup("Menu");
        menu->AddString("Title")->GetDescription().Speaker = 3;
        menu->AddString("Quiet");
        m_savedStrings = g_stringManager;
        g_stringManager = m_strings.get();

        SequenceSystem::GetInstance().Clear();
        SequenceSystem::GetInstance().Enable(false);
        BoundHostTest::SetUp();
        lua_register(m_state, "Unichars", &Unichars);
        lua_register(m_state, "Units", &Units);
        lua_register(m_state, "TestGUID", &TestGUID);
        lua_register(m_state, "GUIDText", &GUIDText);
        lua_register(m_state, "RunningSequences", &RunningSequences);
        lua_register(m_state, "DeleteLanguageID", &luabind::DeleteThunk<LanguageID>);
        Run("GUID_A = '00000000-0000-0000-0000-0000000000A1' "
            "GUID_B = '12345678-9ABC-DEF0-1234-56789ABCDEF0' "
            "GUID_C = 'FFFFFFFF-0000-0000-0000-0000000000C3'");
    }

    void TearDown() override
    {
        SequenceSystem::GetInstance().Clear();
        SequenceSystem::GetInstance().Enable(false);
        g_stringManager = m_savedStrings;
    }

    // One update of the sequence system after the game clock moved.
    void Advance(float seconds)
    {
        m_game.GetGameTimer().Tick(seconds);
        SequenceSystem::GetInstance().Update();
    }

    std::unique_ptr<StringManager> m_strings;
    StringManager* m_savedStrings = nullptr;
};
} // namespace

TEST_F(TextAndSequenceRowsTest, LuaUnicodeStringCases)
{
    RunCases("core/text/LuaUnicodeStringCases.lua");
}

TEST_F(TextAndSequenceRowsTest, LanguageIDCases)
{
    RunCases("core/text/LanguageIDCases.lua");
}

TEST_F(TextAndSequenceRowsTest, StringManagerCases)
{
    RunCases("core/text/StringManagerCases.lua");
}

TEST_F(TextAndSequenceRowsTest, SequenceCases)
{
    RunCases("core/text/SequenceCases.lua");
}

TEST_F(TextAndSequenceRowsTest, EnableStartAndStopDriveTheProgramsSequenceSystem)
{
    SequenceSystem& system = SequenceSystem::GetInstance();
    Run("local id = gSequenceActionFactory:RegisterLuaSequenceActionClass('RowsPulse', '', false, '') "
        "gSequenceSpawner:BeginSequenceSpawn('RowsShow') "
        "gSequenceSpawner:AppendTrack('only') "
        "gSequenceSpawner:AppendAction('RowsPulse') "
        "gSequenceSpawner:EndSequenceSpawn()");
    ASSERT_EQ(system.GetSequenceCount(), 1);

    Run("gSequenceSystem:Enable(false)");
    EXPECT_FALSE(system.IsEnabled());
    Run("gSequenceSystem:Enable()");
    EXPECT_TRUE(system.IsEnabled()) << "no argument enables";

    LogCapture log;
    Run("gSequenceSystem:StartSequence('rowsshow')");
    ASSERT_EQ(system.GetRunningCount(), 1) << "names are found in any letter case";
    EXPECT_FALSE(system.GetRunning(0)->UsesGameplayClock()) << "the game clock unless asked";
    Run("gSequenceSystem:StartSequence('RowsShow')");
    EXPECT_EQ(log.Count("Sequence RowsShow already started!"), 1) << log.All();
    Advance(0.25f);
    EXPECT_EQ(log.Count("SequenceSystem:: BeginSequenceAction RowsPulse"), 1) << log.All();

    log.Clear();
    Run("gSequenceSystem:Log(2, 4)");
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().front().text, "//===== Active Sequences Begin ======//");
    EXPECT_EQ(log.Lines().front().severity, 2);
    EXPECT_EQ(log.Lines().front().channel, 4);
    EXPECT_EQ(log.Count("\t\t//===== Sequence: RowsShow Begin"), 1) << log.All();

    // Stopped now, not at the next update, and the action is cut off.
    log.Clear();
    Run("gSequenceSystem:StopAllSequences()");
    EXPECT_EQ(system.GetRunningCount(), 0);
    Advance(5.0f);
    EXPECT_EQ(log.Count("FinishSequenceAction"), 0) << log.All();

    Run("gSequenceSystem:StartSequence('Nowhere', true)");
    EXPECT_EQ(log.Count("Sequence Nowhere cannot be found!"), 1) << log.All();
    Run("gSequenceSystem:StartSequence('RowsShow', true)");
    ASSERT_EQ(system.GetRunningCount(), 1);
    EXPECT_TRUE(system.GetRunning(0)->UsesGameplayClock());
}

// Rows that answer alike on a default sequence are told apart here: each flag
// is read from its own field, and lookup names land where they belong.
TEST_F(TextAndSequenceRowsTest, EditorFlagsAndLookupNamesReadTheirOwnFields)
{
    SequenceSystem& system = SequenceSystem::GetInstance();
    Run("local id = gSequenceActionFactory:RegisterLuaSequenceActionClass('RowsMark', '', false, 'RowsKey') "
        "gSequenceActionFactory:AddSequenceActionLookupParamName(id, 'RowsOther') "
        "gSequenceActionFactory:AddSequenceActionLookupParamName(id, 'RowsOther') "
        "for _, name in ipairs({'RowsA', 'RowsB'}) do "
        "  gSequenceSpawner:BeginSequenceSpawn(name) "
        "  gSequenceSpawner:AppendTrack('only') "
        "  gSequenceSpawner:AppendAction('RowsMark') "
        "  gSequenceSpawner:EndSequenceSpawn() "
        "end");
    const i32 a = system.GetSequenceIndex(NameString("RowsA"));
    const i32 b = system.GetSequenceIndex(NameString("RowsB"));
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    system.GetSequence(a)->SetDisabledInEditor(true);
    ASSERT_TRUE(system.GetSequence(b)->SetPropertyFromString("RepeatingAllowedFlag", "1"));
    ASSERT_TRUE(system.GetSequence(b)->GetTrack(0)->GetAction(0)->SetPropertyFromString("Editor flags", "2"));

    const std::string rows = "local a, b = " + std::to_string(a) + ", " + std::to_string(b) + " ";
    const struct
    {
        const char* row;
        double expected;
    } cases[] = {
        {"gSequenceSystem:IsSequenceDisabled(a)", 1},
        {"gSequenceSystem:IsSequenceDisabled(b)", 0},
        {"gSequenceSystem:IsSequenceRepeatingAllowed(a)", 0},
        {"gSequenceSystem:IsSequenceRepeatingAllowed(b)", 1},
        {"gSequenceSystem:IsActionDisabled(a, 0, 0)", 0},
        {"gSequenceSystem:IsActionDisabled(b, 0, 0)", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Number((rows + "return " + c.row + " and 1 or 0").c_str()), c.expected) << c.row;

    const SequenceActionFactory& factory = SequenceActionFactory::GetInstance();
    const SequenceActionClassEntry* entry = factory.FindEntry("RowsMark");
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->LookupParamNames.Size(), 1);
    EXPECT_STREQ(entry->LookupParamNames[0].c_str(), "RowsOther");
    ASSERT_GE(entry->LookupIndex, 0);
    EXPECT_STREQ(factory.GetLookupNames()[entry->LookupIndex].c_str(), "RowsKey");
}
