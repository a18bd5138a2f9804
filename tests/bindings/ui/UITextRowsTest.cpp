/*
 * Builds a small string table and a test font in memory, then drives text elements from Lua and
 * compares what the scripts read back with what they set. Helper functions registered as Lua
 * globals bridge the two sides: some change elements directly, others read state back, and Probe
 * copies render-side values on the render thread before turning them into a Lua table. The fixture
 * swaps process-wide state (string manager, replacements, script calls, resource manager) in SetUp
 * and puts it back or clears it in TearDown. One test runs a Lua case file; the other checks which
 * pointers a text accepts as its source.
 */
#include "bindings/support/BoundHostTest.h"
#include "support/LogCapture.h"
#include "ui/UIRenderSideHelpers.h"

#include "core/memory/Memory.h"
#include "core/names/NameString.h"
#include "localization/SpeakerNames.h"
#include "localization/StringManager.h"
#include "localization/tree/GameString.h"
#include "localization/tree/GameStringGroup.h"
#include "platform/window/VirtualKeys.h"
#include "rendercore/RenderTaskStream.h"
#include "resources/ResourceManager.h"
#include "resources/fonts/ResourceFont.h"
#include "script/LuaScriptCalls.h"
#include "script/ScriptCallInterface.h"
#include "script/binding/LuaConversions.h"
#include "text/DefaultReplacementContainer.h"
#include "text/LanguageTable.h"
#include "text/StringReplacementContainer.h"
#include "ui/GameStringPartitioner.h"
#include "ui/UIProperties.h"
#include "ui/actions/UIActionClocks.h"
#include "ui/elements/UITextBase.h"
#include "ui/elements/UIUniTextInput.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstring>
#include <memory>
#include <string>

// The text rows of the UI package, the property bag, the text services and
// the UI script functions through the real host and the real render thread.
// The case file (ui/UITextCases.lua) reads what each row did back from the
// elements: their game side directly, their render side through Probe after
// the render thread ran every command posted so far.
namespace uitextrows
{
// The test font, "testfont" in the pool: every printable ASCII glyph
// advances 20 pixels at the base size of 64; lines are 80 pixels high.
constexpr u32 kFontBaseSize = 64;
constexpr u32 kFontLineHeight = 80;

// Encodes each 16-bit unit on its own, giving one to three bytes per unit, so that render text can
// be compared with plain Lua strings.
std::string ToUtf8(const std::u16string& text)
{
    std::string out;
    for (char16_t unit : text)
    {
        const u32 c = unit;
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x800)
        {
            // Two bytes carry 5 + 6 bits: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            // Three bytes carry 4 + 6 + 6 bits: 0x20AC gives 0xE2, 0x82, 0xAC.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The SetField overloads and SetFlag expect the target table on top of the Lua stack and leave the
// stack as they found it. A Vector becomes an array of four numbers, so a script reads x as [1]
// and w as [4].
void SetField(lua_State* state, const char* name, const Vector& value)
{
    lua_createtable(state, 4, 0);
    const float components[] = {value.x, value.y, value.z, value.w};
    for (int i = 0; i < 4; ++i)
    {
        lua_pushnumber(state, components[i]);
        // The array is at -2 because the number just pushed is at -1; rawseti pops that number.
        // The + 1 turns the C++ index into Lua's 1-based one.
        lua_rawseti(state, -2, i + 1);
    }
    lua_setfield(state, -2, name);
}
// Integers and floats passed by Probe convert to double and land here.
void SetField(lua_State* state, const char* name, double value)
{
    lua_pushnumber(state, value);
    lua_setfield(state, -2, name);
}
void SetField(lua_State* state, const char* name, const std::string& value)
{
    // lua_pushstring copies up to the first zero byte, so a text with a zero inside would reach
    // the script shortened.
    lua_pushstring(state, value.c_str());
    lua_setfield(state, -2, name);
}
// Kept apart from SetField because a bool would convert to double there, and in Lua the number 0
// counts as true, so a false flag would pass a script's truth test.
void SetFlag(lua_State* state, const char* name, bool value)
{
    lua_pushboolean(state, value ? 1 : 0);
    lua_setfield(state, -2, name);
}

// Probe(element) -> a table of what the element holds: its game side (key,
// font request, line spacing) and, after every posted command ran, its render
// side (text, look, lines, placement).
int Probe(lua_State* state)
{
    UIElement* element = luabind::RequireObject<UIElement>(state, 1, false);
    lua_newtable(state);
    // 0 stands for an element without a parent.
    SetField(state, "parentId",
             element->GetParent() ? static_cast<double>(element->GetParent()->GetId()) : 0.0);
    // Plain copies of the render-side values. The render thread fills them and the calling thread
    // then writes them to Lua, so the Lua state is touched by one thread only. The defaults remain
    // for whatever the element's kind does not provide, such as line counts for anything but a
    // text box.
    struct RenderSide
    {
        std::string text;
        Vector position, size, color, shadowOffset, shadowColor;
        double hAlign = 0, vAlign = 0, conversion = 0, lineSpacing = 0;
        double lines = 0, firstLine = 0, lineCount = 0, fadeSlope = 0;
        bool limitSet = false;
    } render;
    // The lambda captures locals by reference and the values are read right after the call, so
    // this relies on RunOnRenderThread returning only once the lambda has run.
    uitest::RunOnRenderThread(
        [&]
        {
            const UIElementRenderState& look = element->RenderState();
            render.position = look.position;
            render.size = look.size;
            render.color = look.color;
            if (!element->IsUITextBase())
                return;
            const auto* text = static_cast<const UITextBase*>(element);
            const UITextRenderState& textLook = text->TextRenderState();
            render.shadowOffset = textLook.shadowOffset;
            render.shadowColor = textLook.shadowColor;
            render.hAlign = textLook.horizontalAlignment;
            render.vAlign = textLook.verticalAlignment;
            render.conversion = textLook.textConversion;
            render.lineSpacing = textLook.lineSpacingScale;
            if (element->IsUIText())
                render.text = ToUtf8(static_cast<const UIText*>(element)->_GetRenderText());
            // Line data exists only for a text box; other text elements report 0 lines and an
            // unset limit.
            if (element->IsUITextBox())
            {
                const auto* box = static_cast<const UITextBox*>(element);
                render.text = ToUtf8(box->_GetRenderText());
                render.lines = static_cast<double>(box->_GetLines().size());
                render.firstLine = box->GetRenderFirstLine();
                render.lineCount = box->GetRenderLineCount();
                render.limitSet = box->IsRenderLineLimitSet();
                render.fadeSlope = box->GetRenderFadeSlope();
            }
        });
    SetField(state, "position", render.position);
    SetField(state, "size", render.size);
    SetField(state, "color", render.color);
    // An element that is no text returns here with only parentId, position, size and color; the
    // text fields are then nil in the script rather than zero.
    if (!element->IsUITextBase())
        return 1;
    const auto* text = static_cast<const UITextBase*>(element);
    // From here game-side values, read directly from the element, are mixed with the copies in
    // render. The line spacing appears twice, as gameLineSpacing and lineSpacing, so a script can
    // tell a value that was set from one that reached the render side.
    SetField(state, "key", std::string(text->GetTextKey().c_str()));
    SetField(state, "fontName", std::string(text->GetFontName().c_str()));
    SetField(state, "fontSize", text->GetFontSize());
    SetFlag(state, "scales", text->ScalesWithResolution());
    SetField(state, "gameLineSpacing", text->GetLineSpacingScale());
    SetField(state, "text", render.text);
    SetField(state, "shadowOffset", render.shadowOffset);
    SetField(state, "shadowColor", render.shadowColor);
    SetField(state, "hAlign", render.hAlign);
    SetField(state, "vAlign", render.vAlign);
    SetField(state, "conversion", render.conversion);
    SetField(state, "lineSpacing", render.lineSpacing);
    SetField(state, "lines", render.lines);
    SetField(state, "firstLine", render.firstLine);
    SetField(state, "lineCount", render.lineCount);
    SetFlag(state, "limitSet", render.limitSet);
    SetField(state, "fadeSlope", render.fadeSlope);
    if (element->IsUIUniTextInput())
        SetField(state, "maxLength", static_cast<const UIUniTextInput*>(element)->GetMaxLength());
    return 1;
}

// RunActions(element): three render frames of a second each for the
// element's queued actions (a cross-fade of time 0 has then swapped its text
// and faded in).
double g_actionClock = 0.0;
// The clock is a global that is never reset, so time keeps rising across calls: the first call
// runs frames at 1, 2 and 3 seconds, the next at 4, 5 and 6.
int RunActions(lua_State* state)
{
    UIElement* element = luabind::RequireObject<UIElement>(state, 1, false);
    uitest::RunOnRenderThread(
        [element]
        {
            for (int frame = 0; frame < 3; ++frame)
            {
                g_actionClock += 1.0;
                const Time now = Time::FromSeconds(g_actionClock);
                // The clocks are set before the update so that the frame's actions run against the
                // new time. All three get the same value, so an action advances alike whichever
                // clock it follows.
                UIActionClocks::_SetFrameClocks(now, now, now);
                element->_UpdateActions();
            }
        });
    return 0;
}

// Place(element, x, y, width, height): the element's position and size.
int Place(lua_State* state)
{
    UIElement* element = luabind::RequireObject<UIElement>(state, 1, false);
    element->SetPosition(Vector(static_cast<float>(luaL_checknumber(state, 2)),
                                static_cast<float>(luaL_checknumber(state, 3)), 0.0f, 1.0f));
    // A missing or non-numeric argument raises a Lua error. The position is already set by the
    // time width and height are checked, so an error there leaves the element moved but not
    // resized.
    element->SetSize(Vector(static_cast<float>(luaL_checknumber(state, 4)),
                            static_cast<float>(luaL_checknumber(state, 5)), 0.0f, 0.0f));
    return 0;
}

// BindProperty(bag, name, element): the element listens to the bag's
// `name`, as a recipe binds it.
int BindProperty(lua_State* state)
{
    UIProperties* bag = luabind::RequireObject<UIProperties>(state, 1, false);
    UIElement* element = luabind::RequireObject<UIElement>(state, 3, false);
    bag->Bind(NameString(luaL_checkstring(state, 2)), element);
    return 0;
}

// Tint(element, r, g, b, a): the element's linear colour.
int Tint(lua_State* state)
{
    UIElement* element = luabind::RequireObject<UIElement>(state, 1, false);
    element->SetLinearColor(
        static_cast<float>(luaL_checknumber(state, 2)), static_cast<float>(luaL_checknumber(state, 3)),
        static_cast<float>(luaL_checknumber(state, 4)), static_cast<float>(luaL_checknumber(state, 5)));
    return 0;
}

// ForeignPointer() -> a light userdata that no text input handed out.
int ForeignPointer(lua_State* state)
{
    // Static, so the address stays valid after the return: Lua stores only the pointer of a light
    // userdata, not the characters.
    static const char16_t kForeign[] = u"foreign";
    lua_pushlightuserdata(state, const_cast<char16_t*>(kForeign));
    return 1;
}

// PartitionerState(partitioner) -> current part (-1 once finished), part
// count, seconds per part.
int PartitionerState(lua_State* state)
{
    const auto* partitioner = luabind::RequireObject<const GameStringPartitioner>(state, 1, true);
    // The three numbers are pushed in the order in which the script receives them.
    lua_pushnumber(state, partitioner->GetCurrentPart());
    lua_pushnumber(state, partitioner->GetPartCount());
    lua_pushnumber(state, partitioner->GetSecondsPerPart());
    return 3;
}

// Every character gets the same metrics, which makes widths easy to work out: at the base size,
// five characters are 100 pixels wide. Page 0 is the single page that SetUp appends.
FontGlyph Glyph(u32 code)
{
    FontGlyph glyph;
    glyph.CharCode = code;
    glyph.Page = 0;
    glyph.Advance = 20.0f;
    glyph.TexLeft = 0.0f;
    glyph.TexRight = 20.0f;
    glyph.TexTop = 0.0f;
    glyph.TexBottom = 20.0f;
    return glyph;
}

// Each test gets its own string manager, font and second property bag. The order in SetUp and
// TearDown matters, since several of these are reached through globals.
class UITextRowsTest : public BoundHostTest
{
protected:
    void SetUp() override
    {
        // Remembered before the global is overwritten, so that TearDown can put it back.
        m_savedStrings = g_stringManager;
        m_strings = std::make_unique<StringManager>(false);
        g_stringManager = m_strings.get();
        GameStringGroup* rows = m_strings->GetRootGroup()->AddGroup("Rows");
        // Speaker 3 must match the number passed to GetSpeakerName further down, whose result the
        // scripts see as SPEAKER3.
        rows->AddString("Parts")->GetDescription().Speaker = 3;
        SetEnglish("Rows/Greeting", u"Hello ^who^");
        SetEnglish("Rows/Plain", u"plain");
        SetEnglish("Rows/Number", u"n=^n^");
        SetEnglish("Rows/Parts", u"a\nb");
        SetEnglish("Rows/Three", u"x\ny\nz");
        SetEnglish("Rows/Credits", u"<Title>\nJane Doe\n");
        // The default container is shared by the whole process; clearing it here and in TearDown
        // keeps one test's replacements out of another's texts.
        GetDefaultReplacementContainer().Clear(false);

        // A failed ASSERT leaves SetUp at once and skips the test body, but TearDown still runs,
        // which is why Flush asks whether the manager is initialised.
        ASSERT_TRUE(ResourceManager::Get().Init(false));
        auto* font = new ResourceLanguagePackFont("testfont");
        font->SetMetrics(kFontBaseSize, kFontLineHeight, 4);
        // The 64 rows must agree in the allocation, the memset and the AppendPage call. The pixels
        // are zeroed because the tests look at text and layout, not at drawn glyphs.
        auto* pixels = static_cast<u8*>(MemAlloc(64 * ResourceFont::kPageWidth));
        std::memset(pixels, 0, 64 * ResourceFont::kPageWidth);
        ASSERT_TRUE(font->AppendPage(pixels, 64));
        // Runs from 0x20 to 0x7E, 95 glyphs; characters outside that range have no glyph in this
        // font.
        for (u32 code = 0x20; code < 0x7F; ++code)
            font->GetGlyphs().Add(Glyph(code));
        ASSERT_TRUE(font->Register());
        Flush();

        // m_state is used only after the base SetUp, so the registrations and globals below have
        // to follow it.
        BoundHostTest::SetUp();
        ScriptCallInterface::Install(&m_calls);
        lua_register(m_state, "Probe", &Probe);
        lua_register(m_state, "RunActions", &RunActions);
        lua_register(m_state, "Place", &Place);
        lua_register(m_state, "BindProperty", &BindProperty);
        lua_register(m_state, "Tint", &Tint);
        lua_register(m_state, "ForeignPointer", &ForeignPointer);
        lua_register(m_state, "PartitionerState", &PartitionerState);
        lua_pushstring(m_state, GetSpeakerName(3));
        lua_setglobal(m_state, "SPEAKER3");
        lua_pushnumber(m_state, platform::kVkBack);
        lua_setglobal(m_state, "VK_BACK");
        lua_pushnumber(m_state, platform::kVkDelete);
        lua_setglobal(m_state, "VK_DELETE");
        lua_pushnumber(m_state, platform::kVkHome);
        lua_setglobal(m_state, "VK_HOME");
        lua_pushnumber(m_state, platform::kVkEnd);
        lua_setglobal(m_state, "VK_END");
        lua_pushnumber(m_state, platform::kVkLeft);
        lua_setglobal(m_state, "VK_LEFT");
        lua_pushnumber(m_state, platform::kVkRight);
        lua_setglobal(m_state, "VK_RIGHT");
        // A second bag beside the one GetUIProperties returns. The fixture owns it and the script
        // gets a handle to the member, so it must not be used after the test.
        m_host.PushUserType(&m_otherBag, "UIProperties");
        lua_setglobal(m_state, "otherBag");
    }

    // Posted render work runs first, while the objects it may refer to still exist; then the bags
    // are emptied, the script calls uninstalled and the resource manager closed.
    void TearDown() override
    {
        Flush();
        GetUIProperties().Clear();
        m_otherBag.Clear();
        // m_calls is a member of the fixture, so the global must stop pointing to it before the
        // fixture is destroyed.
        ScriptCallInterface::Install(nullptr);
        ResourceManager::Get().Close();
        GetDefaultReplacementContainer().Clear(false);
        // Restored before m_strings is destroyed with the fixture, so the global never points to a
        // deleted manager.
        g_stringManager = m_savedStrings;
    }

    // Render tasks are finished before the resource manager is flushed.
    static void Flush()
    {
        RenderTaskStream::FlushTasks(true);
        if (ResourceManager::Get().IsInitialised())
            ResourceManager::Get().Flush();
    }
    void SetEnglish(const char* key, const char16_t* text)
    {
        m_strings->SetString(key, LanguageTable::Get(LanguageTable::kEnglish).GUID, text);
    }

    std::unique_ptr<StringManager> m_strings;
    StringManager* m_savedStrings = nullptr;
    UIProperties m_otherBag;
    // m_host belongs to the base class, so it is constructed before this member and outlives it.
    LuaScriptCalls m_calls{m_host};
};

TEST_F(UITextRowsTest, TextRowsPropertyBagsAndTextServices)
{
    RunCases("ui/UITextCases.lua");
}

// The edited field hands out its buffer; only that buffer, and only while
// its field lives and has not moved it, reaches SetTextUnicharPtr.
TEST_F(UITextRowsTest, OnlyTheBufferOfALiveTextInputIsReadAsAText)
{
    // 104 and 105 are the codes of 'h' and 'i'. The pointer is fetched after the typing, so it is
    // the buffer that holds both characters.
    Run("root = UIElement:new() shown = UIText:new(nil, 'TestFont') root:AddChild(shown)"
        "field = UIUniTextInput:new('TestFont') root:AddChild(field)"
        "for _, c in ipairs({104, 105}) do field:ProcessKeyCharEvent(c) end "
        "kept = field:GetInputStringUnicharPtr() shown:SetTextUnicharPtr(kept)");
    Flush();
    ASSERT_TRUE(m_host.ExecuteString("return Probe(shown).text", 1));
    EXPECT_STREQ(lua_tostring(m_state, -1), "hi");
    lua_pop(m_state, 1);

    struct Refused
    {
        const char* why;
        const char* script;
    };
    // The rows run in order on the same Lua globals. The row that releases the field has to stay
    // last, since the one before it still types into that field.
    const Refused refused[] = {
        {"a pointer no input handed out", "shown:SetTextUnicharPtr(ForeignPointer())"},
        {"a number", "shown:SetTextUnicharPtr(12)"},
        {"a text", "shown:SetTextUnicharPtr('hi')"},
        // The field's text outgrows the buffer it handed out, which is freed.
        {"a buffer the field moved away from",
         "for i = 1, 20 do field:ProcessKeyCharEvent(97) end kept = field:GetInputStringUnicharPtr() "
         "for i = 1, 200 do field:ProcessKeyCharEvent(97) end "
         "assert(kept ~= field:GetInputStringUnicharPtr()) shown:SetTextUnicharPtr(kept)"},
        {"the buffer of a released field",
         "kept = field:GetInputStringUnicharPtr() field:Release() shown:SetTextUnicharPtr(kept)"},
    };
    for (const Refused& r : refused)
    {
        // pcall turns the expected error into return values, so ExecuteString itself succeeds and
        // leaves ok at -2 and the message at -1.
        const std::string script = std::string("local ok, message = pcall(function() ") + r.script +
                                   " end) return ok, tostring(message)";
        ASSERT_TRUE(m_host.ExecuteString(script.c_str(), 2)) << r.why;
        EXPECT_FALSE(lua_toboolean(m_state, -2)) << r.why;
        // Looking for the function's name in the message makes sure that the call itself refused
        // the pointer; a failed assert inside a row's script would also make ok false, but with
        // another message.
        EXPECT_NE(std::string(lua_tostring(m_state, -1)).find("error in function 'SetTextUnicharPtr'"),
                  std::string::npos)
            << r.why << ": " << lua_tostring(m_state, -1);
        lua_pop(m_state, 2);
    }
    Flush();
    ASSERT_TRUE(m_host.ExecuteString("return Probe(shown).text", 1));
    EXPECT_STREQ(lua_tostring(m_state, -1), "hi") << "a refused pointer changes nothing";
    lua_pop(m_state, 1);
    // nil is passed outside pcall because, unlike the values above, it is not expected to raise an
    // error.
    Run("shown:SetTextUnicharPtr(nil) root:Release()");
}
} // namespace uitextrows
