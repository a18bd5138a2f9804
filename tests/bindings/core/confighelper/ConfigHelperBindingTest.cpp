/*
 * Checks settings calls made by Lua scripts against three places: the script's own answer, the
 * shared LUAConfigHelper, and the EngineConfig or service object behind it. A script call goes
 * from the binding to the facade, which stores into the fixture's configuration or calls a
 * recorder that logs the request as text. The base fixture attaches both objects before a test and
 * detaches them afterwards, since the facade outlives every test. A second fixture adds a
 * temporary data folder with an English string table and a global string manager, and swaps in the
 * program's own services for text lookups.
 */
#include "bindings/support/BoundHostTest.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include "app/config/EngineConfigHelperServices.h"
#include "app/config/LUAConfigHelper.h"
#include "filesystem/FileSystem.h"
#include "localization/StringManager.h"
#include "reflection/config/EngineConfig.h"
#include "script/binding/LuaConversions.h"
#include "text/LanguageTable.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// gConfigHelper through the real host: the global facade is pointed at a
// configuration and services owned by each test, and the scripts' answers
// are held against what the facade itself then reports.

namespace
{
// Records what the facade asks of the engine beyond its configuration.
// Pad button 4096 is down this frame on the "any pad" query only, and
// button 8 is held on pad 2 only, so a row that loses its controller default
// finds nothing.
class RecordingServices : public ConfigHelperServices
{
public:
    static constexpr u32 kDownOnAnyPad = 4096;
    static constexpr u32 kHeldOnPadTwo = 8;

    // Buttons are compared as whole values, not as a mask, so 4096 combined with another button
    // counts as not pressed. The pad must be the any-pad value itself; a query for one particular
    // pad finds nothing.
    bool IsPadButtonPressedForTheFirstTime(u32 buttons, i32 pad) override
    {
        return buttons == kDownOnAnyPad && pad == static_cast<i32>(LUAConfigHelper::kAnyPad);
    }
    bool IsPadButtonPressed(u32 buttons, i32 pad) override { return buttons == kHeldOnPadTwo && pad == 2; }
    void SetPadVibration(float left, float right, i32 pad) override
    {
        Record("vibrate " + Number(left) + " " + Number(right) + " pad " + std::to_string(pad));
    }
    void SetVolumes(float sfx, float music, float voice) override
    {
        Record("volumes sfx " + Number(sfx) + " music " + Number(music) + " voice " + Number(voice));
    }
    void RequestDeviceReset() override { Record("reset"); }
    void FlushRenderer(bool wait) override { Record(wait ? "flush and wait" : "flush"); }
    void RebuildMeshTemplates() override { Record("mesh templates"); }
    void ReloadParticleTextures() override { Record("particle textures"); }
    void RebuildEffectContexts() override { Record("effect contexts"); }
    void SetFullScreenRequest(bool fullScreen) override { Record(fullScreen ? "full screen" : "windowed"); }
    // Fixed sizes let a test work out the window it expects: at a resolution scale of 0.5,
    // 1000x500 becomes 500x250.
    void GetDesktopSize(u32& width, u32& height) override
    {
        width = 1000;
        height = 500;
    }
    void RequestScreenResolutionChange(u32 width, u32 height) override
    {
        Record("window " + std::to_string(width) + "x" + std::to_string(height));
    }
    void OnBeforeConfigSave() override { Record("before save"); }
    // Reports success without writing anything, so a script can save and leave no file behind; the
    // recorded text is the only trace.
    bool SaveConfigFile() override
    {
        Record("save");
        return true;
    }
    void AnalyticsBegin(const char* name) override { Record(std::string("begin ") + name); }
    void AnalyticsAddInt(const char* name, i32 value) override
    {
        Record(std::string("int ") + name + " " + std::to_string(value));
    }
    // Begin, each integer and end are separate entries, so the recorded list also shows the order
    // in which an analytics event was put together.
    void AnalyticsEnd() override { Record("end"); }
    // As the program names languages: through the engine's string manager.
    const char* GetLanguageName(const LanguageID& language) override
    {
        // Without a string manager installed there is no name to give, and the answer is null.
        // Only LocalizedStringTest installs one here, so language names resolve just in its tests.
        return g_stringManager != nullptr ? g_stringManager->GetLanguageName(language) : nullptr;
    }
    void OnLanguageChanged() override { Record("language changed"); }
    void CollectScriptGarbage() override { Record("collect"); }
    const char* GetDistroTag() override { return "test-distro"; }

    // Entries stay in call order and pile up until ServiceCalls empties the list. A test that
    // compares the whole vector therefore also covers calls made by its earlier scripts.
    std::vector<std::string> calls;

private:
    // Formats with %g so that expected texts stay short: 0.25 gives "0.25" and 1 gives "1", where
    // std::to_string would give "0.250000" and "1.000000". It is unrelated to the fixture's
    // Number, which runs a script and returns its numeric answer.
    static std::string Number(float value)
    {
        char text[32];
        std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
        return text;
    }
    void Record(std::string call) { calls.push_back(std::move(call)); }
};

// ServiceCalls() -> the calls recorded since the last query, as a list.
int ServiceCalls(lua_State* state)
{
    // The recorder arrives as upvalue 1, a bare pointer that SetUp bound to the closure. Lua does
    // not own it, so the function may be called only while the fixture exists.
    auto* services = static_cast<RecordingServices*>(lua_touserdata(state, lua_upvalueindex(1)));
    lua_createtable(state, static_cast<int>(services->calls.size()), 0);
    for (size_t i = 0; i < services->calls.size(); ++i)
    {
        lua_pushstring(state, services->calls[i].c_str());
        // Lua lists start at 1, so entry i goes to i + 1. lua_rawseti pops the string just pushed,
        // which leaves the table on top for the next round and, at the end, as the single return
        // value. With no calls recorded the script gets an empty table, not nil.
        lua_rawseti(state, -2, static_cast<int>(i + 1));
    }
    services->calls.clear();
    return 1;
}

class ConfigHelperBindingTest : public BoundHostTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first because the lines below push onto its Lua state.
        BoundHostTest::SetUp();
        m_helper.SetConfig(&m_config);
        m_helper.SetServices(&m_services);
        lua_pushlightuserdata(m_state, &m_services);
        lua_pushcclosure(m_state, &ServiceCalls, 1);
        lua_setglobal(m_state, "ServiceCalls");
    }
    // The facade is the program's one object: leave it as the next test
    // expects to find it.
    void TearDown() override
    {
        // The facade keeps plain pointers to m_config and m_services, which die with the fixture,
        // so both are cleared here; otherwise the next test would start with dangling pointers.
        // Full-screen mode goes back into the configuration before the screen mode table is
        // adjusted, as a test may have switched it off.
        m_config.m_fullScreenMode = true;
        m_helper.AdjustScreenModeTableToDisplayMode();
        m_helper.EnableVornexAnalytics(false);
        m_helper.SetConfig(nullptr);
        m_helper.SetServices(nullptr);
    }

    LUAConfigHelper& m_helper = LUAConfigHelper::GetInstance();
    // GoogleTest builds a new fixture object for each test, so every test starts from a default
    // configuration and an empty call list, although m_helper refers to the same facade
    // throughout.
    EngineConfig m_config;
    RecordingServices m_services;
};
} // namespace

TEST_F(ConfigHelperBindingTest, StubRowsGiveTheirFixedAnswers)
{
    RunCases("core/confighelper/StubCases.lua");
}

TEST_F(ConfigHelperBindingTest, ControllerRowsDefaultToEveryPadAndServiceRowsForward)
{
    RunCases("core/confighelper/ForwardCases.lua");
}

// Each script sets through gConfigHelper and answers the getter; the answer,
// the facade's own getter and the configuration field all agree.
TEST_F(ConfigHelperBindingTest, SettersAndGettersRoundTripThroughTheFacade)
{
    struct Case
    {
        // One chunk both sets and reads back. Booleans are turned into 1 or 0 in Lua so that every
        // row can be compared as a number.
        const char* script;
        double expected;
        std::function<double()> facade;
        std::function<double()> stored; // the configuration field, where one holds it
    };
    EngineConfig& c = m_config;
    LUAConfigHelper& h = m_helper;
    // Rows run in order on one configuration, so later rows see earlier writes:
    // RemoveAllControls(2) clears the 30 that an earlier row put at (2, 40). Several rows pin
    // values that do not come back as given: scale 0.01 reads 0.1, brightness 2 reads 1, quality
    // -1 reads 4 and input mode 9 reads 4. SetVolumes(0.25, 0.5, 0.75) leaves 0.5 as the effects
    // volume, which is its second argument. The secondary control set at (0, 3) must leave the
    // primary one there at 0.
    const Case cases[] = {
        {"gConfigHelper:SetScreenResolutionScale(0.75) return gConfigHelper:GetScreenResolutionScale()", 0.75,
         [&] { return h.GetScreenResolutionScale(); },
         [&] { return c.m_rendererConfig.m_semiResolutionScreenScale; }},
        {"gConfigHelper:SetScreenResolutionScale(0.01) return gConfigHelper:GetScreenResolutionScale()", 0.1,
         [&] { return h.GetScreenResolutionScale(); },
         [&] { return c.m_rendererConfig.m_semiResolutionScreenScale; }},
        {"gConfigHelper:SetGFXQualityLevel(3) return gConfigHelper:GetGFXQualityLevel()", 3,
         [&] { return h.GetGFXQualityLevel(); }, [&] { return c.m_rendererConfig.m_gfxQualityLevel; }},
        {"gConfigHelper:SetGFXQualityLevel(-1) return gConfigHelper:GetGFXQualityLevel()", 4,
         [&] { return h.GetGFXQualityLevel(); }, [&] { return c.m_rendererConfig.m_gfxQualityLevel; }},
        {"gConfigHelper:SetBrightness(2) return gConfigHelper:GetBrightness()", 1,
         [&] { return h.GetBrightness(); }, [&] { return c.m_rendererConfig.m_brightness; }},
        {"gConfigHelper:SetFullScreen(false) return gConfigHelper:GetFullScreen() and 1 or 0", 0,
         [&] { return h.GetFullScreen(); }, [&] { return c.m_fullScreenMode; }},
        {"gConfigHelper:SetOutlineState(true) return gConfigHelper:GetOutlineState() and 1 or 0", 1,
         [&] { return h.GetOutlineState(); }, [&] { return c.m_rendererConfig.m_enableOutlines; }},
        {"gConfigHelper:SetVolumes(0.25, 0.5, 0.75) return gConfigHelper:GetSFXVolume()", 0.5,
         [&] { return h.GetSFXVolume(); }, [&] { return c.m_sfxVolume; }},
        {"gConfigHelper:SetMusicVolume(0.125) return gConfigHelper:GetMusicVolume()", 0.125,
         [&] { return h.GetMusicVolume(); }, [&] { return c.m_musicVolume; }},
        {"gConfigHelper:SetVoiceVolume(0.375) return gConfigHelper:GetVoiceVolume()", 0.375,
         [&] { return h.GetVoiceVolume(); }, [&] { return c.m_voiceVolume; }},
        {"gConfigHelper:SetSubtitles(SUBTITLEMODE_OFF) return gConfigHelper:GetSubtitles()", 2,
         [&] { return h.GetSubtitles(); }, [&] { return c.m_subtitleMode; }},
        {"gConfigHelper:SetNetworkPort(45123) return gConfigHelper:GetNetworkPort()", 45123,
         [&] { return h.GetNetworkPort(); }, [&] { return c.m_port; }},
        {"gConfigHelper:SetInputMode(INPUTMODE_KEYBOARD) return gConfigHelper:GetInputMode()", 2,
         [&] { return h.GetInputMode(); }, [&] { return c.m_inputMode; }},
        {"gConfigHelper:SetInputMode(9) return gConfigHelper:GetInputMode()", 4,
         [&] { return h.GetInputMode(); }, [&] { return c.m_inputMode; }},
        {"gConfigHelper:SetControlDefinitionEstablishedMagic(77) "
         "return gConfigHelper:GetControlDefinitionEstablishedMagic()",
         77, [&] { return h.GetControlDefinitionEstablishedMagic(); },
         [&] { return c.m_controlEstablished; }},
        {"gConfigHelper:SetXControllerVibrationsEnabled(false) "
         "return gConfigHelper:GetXControllerVibrationsEnabled() and 1 or 0",
         0, [&] { return h.GetXControllerVibrationsEnabled(); }, [&] { return c.m_xControllerVibrations; }},
        {"gConfigHelper:SetUserGUIDEstablished(true) return gConfigHelper:GetUserGUIDEstablished() and 1 or "
         "0",
         1, [&] { return h.GetUserGUIDEstablished(); }, [&] { return c.m_userGUIDEstablished; }},
        {"gConfigHelper:SetPrimaryControl(2, 40, 30) return gConfigHelper:GetControl(2, 40)", 30,
         [&] { return h.GetControl(2, 40); }, nullptr},
        {"gConfigHelper:SetSecondaryControl(0, 3, 8) return gConfigHelper:GetControl(0, 3, true)", 8,
         [&] { return h.GetControl(0, 3, true); }, nullptr},
        {"return gConfigHelper:GetControl(0, 3)", 0, [&] { return h.GetControl(0, 3); }, nullptr},
        {"gConfigHelper:RemoveAllControls(2) return gConfigHelper:GetControl(2, 40)", 0,
         [&] { return h.GetControl(2, 40); }, [&] { return c.GetControlRow(2).CurrentSize; }},
    };
    for (const Case& test : cases)
    {
        // The script has to run before the two lambdas, which read the live facade and
        // configuration through references. The tolerance is needed because a float 0.1 widened to
        // double is not equal to the double 0.1.
        const double answered = Number(test.script);
        EXPECT_NEAR(answered, test.expected, 1e-6) << test.script;
        EXPECT_NEAR(test.facade(), answered, 1e-6) << test.script;
        // Rows given nullptr hold an empty std::function, and calling one would throw
        // std::bad_function_call.
        if (test.stored)
        {
            EXPECT_NEAR(test.stored(), answered, 1e-6) << test.script;
        }
    }
}

TEST_F(ConfigHelperBindingTest, ConsoleDefaultsToOnAndTheWindowFollowsTheSettings)
{
    // Switching the console off first makes the next step meaningful: only a default argument of
    // true can turn the field back on.
    Run("gConfigHelper:EnableConsole(false)");
    EXPECT_FALSE(m_config.m_connectToExternalConsole);
    Run("gConfigHelper:EnableConsole()");
    EXPECT_TRUE(m_config.m_connectToExternalConsole);

    // The fields are written directly, so no setter adds calls of its own to the recorded list.
    m_config.m_fullScreenMode = false;
    m_config.m_rendererConfig.m_semiResolutionScreenScale = 0.5f;
    Run("gConfigHelper:ApplySeriousGFXSettings()");
    // The comparison covers the whole list, so an extra, missing or reordered step fails. The last
    // entry is the 1000x500 desktop times the 0.5 scale.
    const std::vector<std::string> expected = {
        "reset",           "flush and wait", "mesh templates", "particle textures",
        "effect contexts", "windowed",       "window 500x250"};
    EXPECT_EQ(m_services.calls, expected);
}

TEST_F(ConfigHelperBindingTest, UserGUIDIsAReadOnlyViewIntoTheConfiguration)
{
    ASSERT_TRUE(m_host.ExecuteString("return gConfigHelper:GetUserGUID()", 1));
    // The userdata's first word is the address of the object it stands for. Finding the
    // configuration's own field there shows that the script holds a view and not a copy.
    EXPECT_EQ(*static_cast<void* const*>(lua_touserdata(m_state, -1)), &m_config.m_userGUID);
    m_host.Pop(1);
    // Feeds the view straight back to the setter, which must accept a read-only GUID even when
    // source and destination are the same object.
    Run("gConfigHelper:SetUserGUID(gConfigHelper:GetUserGUID())");

    // Capturing starts before the failing script so that its error message, which must name the
    // expected type, is caught.
    LogCapture log;
    EXPECT_FALSE(m_host.ExecuteString("gConfigHelper:SetUserGUID(nil)"));
    EXPECT_TRUE(log.Contains("SimpleGUID")) << log.All();

    m_helper.SetConfig(nullptr);
    EXPECT_EQ(Number("return gConfigHelper:GetUserGUID() == nil and 1 or 0"), 1.0)
        << "no configuration, no GUID";
}

TEST_F(ConfigHelperBindingTest, LanguageIsAReadOnlyViewOfTheFacadesLanguage)
{
    ASSERT_TRUE(m_host.ExecuteString("return gConfigHelper:GetLanguage()", 1));
    // The address is the facade's own language object; unlike the GUID, it is not compared with a
    // field of m_config.
    EXPECT_EQ(*static_cast<void* const*>(lua_touserdata(m_state, -1)), &m_helper.GetLanguage());
    m_host.Pop(1);
    LogCapture log;
    EXPECT_FALSE(m_host.ExecuteString("gConfigHelper:GetLanguage().GUID = gConfigHelper:GetUserGUID()"));
    EXPECT_FALSE(m_host.ExecuteString("gConfigHelper:SetLanguage(nil)"));
    EXPECT_TRUE(log.Contains("LanguageID")) << log.All();
}

namespace
{
// A text-form string file: UTF-16LE behind the byte-order mark, of ASCII
// "key|value" lines.
std::string TextFormFile(const std::string& lines)
{
    // Starts with the little-endian byte-order mark. Each character is then followed by a zero
    // high byte, so 'M' becomes 4D 00. This holds for ASCII only; any other character would need
    // real conversion.
    std::string bytes = "\xFF\xFE";
    for (char c : lines)
    {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// The engine's string manager on a temporary data folder with one English
// table, installed as the engine's for the test.
class LocalizedStringTest : public ConfigHelperBindingTest
{
protected:
    void SetUp() override
    {
        // The base fixture attaches the recorder as services; the last line of this set-up
        // replaces it with the program's services once the strings are loaded.
        ConfigHelperBindingTest::SetUp();
        namespace fs = std::filesystem;
        for (const char* mount : {"locals", "localizations", "programDir", "Common"})
        {
            fs::create_directories(m_home.Path() + "/" + mount);
            ASSERT_TRUE(FileSystem::Get().MountDirectory(mount, ("/" + m_home.Path() + "/" + mount).c_str()));
        }
        // Binary mode keeps each newline as the two bytes already prepared; a text-mode
        // translation could insert a lone byte and shift every pair after it. The stream is a
        // temporary, so the file is flushed and closed at the end of this statement, before
        // LoadLanguage needs it.
        std::ofstream(m_home.Path() + "/localizations/English.lang", std::ios::binary)
            << TextFormFile("Menu/Title|Shelter\nMenu/Quit|Quit\n");
        m_manager = std::make_unique<StringManager>(false);
        g_stringManager = m_manager.get();
        ASSERT_TRUE(m_manager->LoadLanguage(LanguageTable::FindLanguageInfoByName("English")->GUID));
        m_helper.SetServices(&m_programServices);
    }
    void TearDown() override
    {
        // The facade is detached from the services first, since they look texts up in the global
        // manager. The global is then cleared before its object is destroyed, and the folders are
        // unmounted last. GoogleTest runs this even after a failed assertion in SetUp, when
        // m_manager may still be empty; resetting it then does nothing.
        ConfigHelperBindingTest::TearDown();
        g_stringManager = nullptr;
        m_manager.reset();
        FileSystem::Get().UnmountAll();
    }

    testsupport::TempHome m_home;
    std::unique_ptr<StringManager> m_manager;
    // The program's own services: they look texts up in g_stringManager.
    EngineConfigHelperServices m_programServices;
};
} // namespace

TEST_F(LocalizedStringTest, ScriptsGetAnOwnedCopyThatLeavesTheTableAlone)
{
    RunCases("core/confighelper/LocalizedStringCases.lua");
    // Reads the table again after the scripts have finished. Building a std::u16string makes this
    // a comparison of text, not of addresses.
    EXPECT_EQ(std::u16string(m_manager->GetString("Menu/Title", LanguageID{}, true, true)), u"Shelter");
}

TEST_F(LocalizedStringTest, LanguageSetByScriptIsTheOneTheFacadeAndScriptsReadBack)
{
    // Puts the recorder back, because the language-change notice is checked in its call list. Its
    // GetLanguageName still asks the string manager this fixture installed, which is how the
    // configuration can end up with the name "German".
    m_helper.SetServices(&m_services);
    const LanguageID german = LanguageTable::FindLanguageInfoByName("German")->GUID;
    // Gives Lua its own LanguageID value, and lua_setglobal then pops it from the stack, so the
    // script can name a language that it could not otherwise build here.
    luabind::Result<LanguageID>::Push(m_state, LanguageID(german), 0);
    lua_setglobal(m_state, "german");

    Run("gConfigHelper:SetLanguage(german)");
    EXPECT_STREQ(m_config.m_textLanguage.GetText(), "German");
    EXPECT_TRUE(m_helper.GetLanguage() == german);
    EXPECT_EQ(m_services.calls.back(), "language changed");
    ASSERT_TRUE(m_host.ExecuteString("return gConfigHelper:GetLanguage()", 1));
    // Follows the pointer in the userdata and compares values: the script must read back the same
    // language that it set.
    EXPECT_TRUE(*static_cast<const LanguageID*>(*static_cast<void* const*>(lua_touserdata(m_state, -1))) ==
                german);
    m_host.Pop(1);
}
