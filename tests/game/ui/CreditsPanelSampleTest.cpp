// The sample's credits on the real menu state over the built sample data:
// "UI/CreditsUI" opened from the classic and the stories menus'
// "BUTTON_CREDITS", with the sample's English credits texts and a stand-in
// for the sample's font of its proportions (lines as high as the size, as
// the font baked from the language pack measures).
// Every string of each text becomes a line (no tag names a missing
// sub-recipe), and the credits close themselves back to the menu within
// forty seconds.
#include "../flow/DelegateTestSupport.h"
#include "CreditsPanelFixture.h"
#include "app/game/Game.h"
#include "filesystem/FileSystem.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameStateMenu.h"
#include "game/flow/profile/DravonProfileBlobs.h"
#include "game/shelter/DravonScene.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/menus/DravonUIPanelCredits.h"
#include "game/ui/panels/PendingClose.h"
#include "localization/StringManager.h"
#include "rendercore/RenderTaskStream.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SourcePaths.h"
#include "text/LanguageTable.h"
#include "ui/UICreditsHelper.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIScreenStack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace creditspanelsample
{
class CreditsParking : public DravonGameStateBase
{
public:
    CreditsParking() : DravonGameStateBase("CreditsParking") {}
    void OnEnter() override {}
    void OnExit() override {}
};
CreditsParking& TheCreditsParking()
{
    // Lives for the whole program: the delegate keeps pointing at it.
    static auto* s_parking = new CreditsParking;
    return *s_parking;
}

// The text of `key` in the sample's English strings, as UTF-16; empty when
// missing.
std::u16string SampleEnglish(const char* key)
{
    std::ifstream file(std::string(testsupport::DataSourceDir()) + "/localizations/English.lang.txt");
    const std::string prefix = std::string(key) + "|";
    for (std::string line; std::getline(file, line);)
    {
        if (line.compare(0, prefix.size(), prefix) == 0)
        {
            // The credits are ASCII.
            const std::string text = line.substr(prefix.size());
            return std::u16string(text.begin(), text.end());
        }
    }
    return u"";
}

// How many strings the credits text of `key` holds.
size_t StringsIn(const char* key)
{
    size_t strings = 0;
    UICreditsHelper reader;
    for (reader.Open(key); !reader.IsEof(); reader.SkipToken())
        strings += reader.IsString() ? 1 : 0;
    return strings;
}

class CreditsPanelSample : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        DravonScene::DestroyRunning();
        BuildAndMount(testsupport::DataSourceDir());
        creditstest::RegisterFixedFont("dejavusans", 100, 100);
        m_savedStrings = g_stringManager;
        m_strings = std::make_unique<StringManager>(false);
        g_stringManager = m_strings.get();
        for (const char* key : {DravonUIPanelCredits::kCreditsKey, DravonUIPanelCredits::kStoriesCreditsKey})
        {
            const std::u16string text = SampleEnglish(key);
            ASSERT_FALSE(text.empty()) << key;
            m_strings->SetString(key, LanguageTable::Get(LanguageTable::kEnglish).GUID, text.c_str());
        }
        GetGame().GetUIScreenStack().Clear(false);
        GetPendingClose().Clear();
        SetDravonStoriesMode(false);
        const std::string project = m_home.Path() + "/project";
        std::filesystem::create_directories(project);
        ASSERT_TRUE(FileSystem::Get().MountDirectory("project", ("/" + project).c_str()));
        GetDravonGameDelegate().SetInput(&m_input);
        m_menu = new DravonGameStateMenu();
        GetDravonGameDelegate().SetCurrentState(m_menu);
    }
    void TearDown() override
    {
        GetDravonGameDelegate().SetCurrentState(&TheCreditsParking());
        delete m_menu;
        RenderTaskStream::FlushTasks(true);
        GetGame().GetUIScreenStack().Clear(false);
        GetGame().SetAnalogInput(Vector());
        GetPendingClose().Clear();
        GetDravonGameDelegate().SetInput(nullptr);
        GetGame().GetGameTimer().Reset();
        SetDravonStoriesMode(false);
        g_stringManager = m_savedStrings;
        BuiltDataFixture::TearDown();
        m_strings.reset();
    }

    DravonUIScreenWithPanels& Screen() const { return *m_menu->GetPanelScreen(); }
    std::string Active() const { return GetDravonGameDelegate().GetActivePanelName().c_str(); }
    void Frame(float seconds)
    {
        GetGame().GetGameTimer().Tick(seconds);
        Screen().ProcessActivePanelInput();
        Screen().UpdateActivePanel();
    }

    delegatetest::ScriptedInput m_input;
    DravonGameStateMenu* m_menu = nullptr;
    std::unique_ptr<StringManager> m_strings;
    StringManager* m_savedStrings = nullptr;
};

TEST_F(CreditsPanelSample, TheMenusCreditsShowEveryStringAndCloseThemselves)
{
    struct Case
    {
        const char* menu;
        const char* key;
    };
    const Case cases[] = {
        {"ClassicModeMainMenu", DravonUIPanelCredits::kCreditsKey},
        // The stories menu sets stories mode when it opens.
        {"StoriesModeMainMenu", DravonUIPanelCredits::kStoriesCreditsKey},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.menu);
        GetDravonGameDelegate().OpenUIPanel("ModeSelection", nullptr, true);
        GetDravonGameDelegate().OpenUIPanel(c.menu, nullptr, true);
        ASSERT_EQ(Active(), c.menu);
        DravonUIPanelController* menu = Screen().GetPanelController(c.menu);
        UIElement* button = menu->GetRootElement()->FindElementByName("BUTTON_CREDITS");
        ASSERT_NE(button, nullptr);
        LogCapture log;
        UIEventInfo info;
        info.element = button;
        button->RunEventCallbacks(UIEVENT_ACTION, info);
        ASSERT_EQ(Active(), "Credits");
        auto* credits = dynamic_cast<DravonUIPanelCredits*>(Screen().GetPanelController("Credits"));
        ASSERT_NE(credits, nullptr);
        ASSERT_NE(credits->GetTextParent(), nullptr);

        const size_t strings = StringsIn(c.key);
        EXPECT_GE(strings, 10u);
        std::vector<creditstest::ShownLine> lines = creditstest::ShownLines(credits->GetTextParent());
        EXPECT_EQ(lines.size(), strings) << "every string has a sub-recipe";
        EXPECT_FALSE(log.Contains("Credits syntax error")) << log.All();
        ASSERT_FALSE(lines.empty());
        // The first line starts below the column (600 high), the last ends
        // at its top.
        EXPECT_GE(lines.front().position.y, 600.0f);
        EXPECT_FLOAT_EQ(lines.back().moveTarget.y, 0.0f);

        // Long enough to be seen scrolling, short enough to wait for.
        const float open =
            Time::ToSeconds(credits->GetAutoCloseTime() - GetGame().GetGameTimer().GetGameTime());
        EXPECT_GT(open, 20.0f);
        EXPECT_LT(open, 40.0f);
        Frame(open - 0.5f);
        EXPECT_EQ(Active(), "Credits");
        Frame(1.0f);
        EXPECT_EQ(Active(), c.menu) << "the credits close back to the menu";
        EXPECT_EQ(credits->GetTextParent()->GetFirstChild(), nullptr);
    }
}
} // namespace creditspanelsample
