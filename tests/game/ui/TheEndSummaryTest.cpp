// The closing panel's summary: which of the sample's summaries a run shows,
// and the lines it fills (a custom ending's own keys, the day of war).
#include "game/ui/EndScreensFixture.h"

#include "../../ui/UIRenderSideHelpers.h"
#include "game/content/DravonCustomEndingDef.h"
#include "localization/StringManager.h"
#include "support/SourcePaths.h"
#include "text/LanguageTable.h"
#include "ui/UIFlags.h"
#include "ui/actions/UIActionKinds.h"
#include "ui/elements/UITextBase.h"

#include <fstream>
#include <set>
#include <string>
#include <vector>

using namespace endscreens;

namespace
{
using Result = DravonUIPanelTheEnd::RunResult;
} // namespace

class TheEndSummary : public EndScreens
{
protected:
    UIElement* Find(const char* name) const { return TheEnd().GetRootElement()->FindElementByName(name); }
    std::string KeyOf(const char* summary, const char* line) const
    {
        UIElement* text = Find(summary)->FindElementByName(line);
        return text != nullptr && text->IsUITextBase() ? static_cast<UITextBase*>(text)->GetTextKey().c_str()
                                                       : "<none>";
    }
    std::u16string ShownText(const char* summary, const char* line) const
    {
        std::u16string shown = u"<none>";
        UIElement* text = Find(summary)->FindElementByName(line);
        if (text == nullptr || !text->IsUIText())
            return shown;
        RenderTaskStream::FlushTasks(true);
        uitest::RunOnRenderThread([&] { shown = static_cast<UIText*>(text)->_GetRenderText(); });
        return shown;
    }
};

TEST_F(TheEndSummary, TheRunsResultsChooseTheSummary)
{
    DravonCustomEndingDef custom;
    struct SourceCase
    {
        const char* name;
        Result run;
        const char* source;
    };
    const SourceCase cases[] = {
        {"defeat", {NameString(kPlainWar), false, false, false, nullptr}, "DEFEAT"},
        {"victory", {NameString(kPlainWar), true, false, false, nullptr}, "VICTORY"},
        {"escaped", {NameString(kPlainWar), true, true, false, nullptr}, "ESCAPED"},
        {"alternate", {NameString(kPlainWar), true, false, true, nullptr}, "ZK1_SUICIDE"},
        {"a lost run keeps its defeat", {NameString(kPlainWar), false, true, true, nullptr}, "DEFEAT"},
        {"first story defeat", {NameString("ZK_Story1"), false, false, false, nullptr}, "ZK1_DEFEAT"},
        {"first story victory", {NameString("ZK_Story1"), true, false, false, nullptr}, "ZK1_VICTORY"},
        {"custom", {NameString(kPlainWar), false, false, false, &custom}, "CUSTOM"},
        {"custom won", {NameString(kPlainWar), true, true, false, &custom}, "CUSTOM"},
    };
    for (const SourceCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(DravonUIPanelTheEnd::ChooseSummarySource(c.run), c.source);
    }

    // In the sample: only the chosen summary shows, its lines keep their
    // keys with the day of war, and are added in order.
    StringManager strings(false);
    struct StringsSwap
    {
        StringManager* saved = g_stringManager;
        ~StringsSwap() { g_stringManager = saved; }
    } swap;
    g_stringManager = &strings;
    strings.SetString("UI/EndingUI/Victory/Line1", LanguageTable::Get(LanguageTable::kEnglish).GUID,
                      u"Peace on day ^DayOfWar^.");
    GetDravonGlobalState().SetVictory(true);
    GetDravonGlobalState().SetCurrentDay(23);
    m_ending->OnStart();
    EXPECT_TRUE(Find("VICTORY")->IsVisibleFlag());
    for (const char* other : {"DEFEAT", "ESCAPED", "CUSTOM", "ZK1_SUICIDE"})
        EXPECT_FALSE(Find(other)->IsVisibleFlag()) << other;
    EXPECT_EQ(TheEnd().GetSummaryTexts().Size(), 3);
    EXPECT_EQ(KeyOf("VICTORY", "SUMMARY_TEXT_1"), "UI/EndingUI/Victory/Line1");
    EXPECT_EQ(ShownText("VICTORY", "SUMMARY_TEXT_1"), u"Peace on day 23.");
}

TEST_F(TheEndSummary, OnlyTheChosenSummaryShowsInTheFirstEpisodeToo)
{
    const char* const all[] = {"VICTORY",     "DEFEAT",     "ESCAPED",    "CUSTOM",
                               "ZK1_VICTORY", "ZK1_DEFEAT", "ZK1_SUICIDE"};
    struct ShownCase
    {
        const char* timeline;
        bool victory;
        const char* shown;
    };
    const ShownCase cases[] = {
        {"ZK_Story1", false, "ZK1_DEFEAT"},
        {"ZK_Story1", true, "ZK1_VICTORY"},
        {kPlainWar, false, "DEFEAT"},
    };
    for (const ShownCase& c : cases)
    {
        SCOPED_TRACE(c.shown);
        Restart();
        GetDravonGlobalState().GetGameSetup().SetTimelineName(NameString(c.timeline));
        GetDravonGlobalState().SetVictory(c.victory);
        m_ending->OnStart();
        for (const char* summary : all)
            EXPECT_EQ(Find(summary)->IsVisibleFlag(), std::strcmp(summary, c.shown) == 0) << summary;
    }
}

TEST_F(TheEndSummary, LineIFadesInFromFourISecondsOverTwoAndOutOverOne)
{
    m_ending->OnStart();
    const DynarraySafe<SafePointer<UIElement>>& lines = TheEnd().GetSummaryTexts();
    ASSERT_EQ(lines.Size(), 3) << "the sample's defeat";
    RenderTaskStream::FlushTasks(true);
    for (i32 i = 0; i < lines.Size(); ++i)
    {
        SCOPED_TRACE(i);
        UIElement* line = lines[i].Get();
        ASSERT_NE(line, nullptr);
        Vector recipeColour;
        line->LoadRecipeLinearColorProperty(recipeColour, "Color", nullptr);
        uitest::RunOnRenderThread(
            [&]
            {
                EXPECT_FLOAT_EQ(line->RenderState().color.w, 0.0f) << "transparent until its turn";
                const UIAction* wait = line->RenderState().actionHeads[0];
                ASSERT_NE(wait, nullptr);
                EXPECT_FLOAT_EQ(wait->GetDuration(), 4.0f * static_cast<float>(i));
                const auto* in = dynamic_cast<const UIActionVectorBlend*>(wait->GetNext());
                ASSERT_NE(in, nullptr);
                EXPECT_FLOAT_EQ(in->GetDuration(), 2.0f);
                EXPECT_EQ(in->GetTarget(), recipeColour);
                EXPECT_EQ(in->GetFlags() & UIACTIONFLAG_HALFSINESLOW, UIACTIONFLAG_HALFSINESLOW);
                const auto* out = dynamic_cast<const UIActionVectorBlend*>(in->GetNext());
                ASSERT_NE(out, nullptr);
                EXPECT_FLOAT_EQ(out->GetDuration(), 1.0f);
                EXPECT_EQ(out->GetTarget(), Vector(0.0f, 0.0f, 0.0f, 0.0f));
                EXPECT_EQ(out->GetNext(), nullptr);
            });
    }
}

TEST_F(TheEndSummary, ACustomEndingFillsItsOwnKeysAndLeavesTheRestEmpty)
{
    DynarraySafe<DravonCustomEndingDef>& endings = GetDravonGlobalState().GetGameSetup().m_customEndings;
    endings.Add(DravonCustomEndingDef());
    for (const char* key :
         {"UI/EndingUI/Defeat/Line1", "UI/EndingUI/Escaped/Line2", "UI/EndingUI/Victory/Line3"})
        endings[0].m_texts.Add(NameString(key));
    GetDravonGlobalState().SetCustomEnding(&endings[0]);
    GetDravonGlobalState().SetCurrentDay(9);

    m_ending->OnStart();
    EXPECT_TRUE(Find("CUSTOM")->IsVisibleFlag());
    EXPECT_FALSE(Find("DEFEAT")->IsVisibleFlag());
    EXPECT_EQ(TheEnd().GetSummaryTexts().Size(), 3) << "only the lines with a key fade in";
    EXPECT_EQ(KeyOf("CUSTOM", "SUMMARY_TEXT_1"), "UI/EndingUI/Defeat/Line1");
    EXPECT_EQ(KeyOf("CUSTOM", "SUMMARY_TEXT_3"), "UI/EndingUI/Victory/Line3");
    EXPECT_EQ(KeyOf("CUSTOM", "SUMMARY_TEXT_4"), "") << "beyond the list: an empty text";
    EXPECT_EQ(KeyOf("CUSTOM", "SUMMARY_TEXT_5"), "");
    endings.Free();
}

TEST_F(TheEndSummary, TheSamplesEnglishHoldsEveryKeyTheEndScreensShow)
{
    std::set<std::string> english;
    std::ifstream file(std::string(testsupport::DataSourceDir()) + "/localizations/English.lang.txt");
    for (std::string line; std::getline(file, line);)
        english.insert(line.substr(0, line.find('|')));
    ASSERT_FALSE(english.empty());

    std::vector<std::string> keys = {DravonUIPanelTheEnd::kRetryQuestion, DravonUIPanelEndLog::kDayKey};
    std::vector<UIElement*> pending = {TheEnd().GetRootElement(), EndLog()->GetRootElement()};
    while (!pending.empty())
    {
        UIElement* element = pending.back();
        pending.pop_back();
        if (element->IsUITextBase() && !static_cast<UITextBase*>(element)->GetTextKey().IsEmpty())
            keys.emplace_back(static_cast<UITextBase*>(element)->GetTextKey().c_str());
        for (UIElement* child = element->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
            pending.push_back(child);
    }
    for (const std::string& key : keys)
        EXPECT_EQ(english.count(key), 1u) << key;
}
