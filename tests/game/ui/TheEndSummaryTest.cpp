// The closing panel's summary: which of the sample's summaries a run shows,
// and the lines it fills (a custom ending's own keys, the day of war).
#include "game/ui/EndScreensFixture.h"

#include "game/content/DravonCustomEndingDef.h"
#include "ui/elements/UITextBase.h"

using namespace endscreens;

namespace
{
using Result = DravonUIPanelTheEnd::RunResult;
} // namespace

// The helpers read the element tree under the closing panel's root. Both tests call them after
// m_ending->OnStart(), with no tick in between, so the summary must already be chosen and filled
// when OnStart returns.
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
};

TEST_F(TheEndSummary, TheRunsResultsChooseTheSummary)
{
    DravonCustomEndingDef custom;
    struct SourceCase
    {
        const char* name;
        // After the timeline come the flags for won, escaped and alternate, then the custom ending
        // or null.
        Result run;
        const char* source;
    };
    // The order of precedence: a custom ending beats every result, and a lost run ignores the
    // escaped and alternate flags. So {false, true, true, nullptr} gives DEFEAT, while {true,
    // true, false, &custom} gives CUSTOM.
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
    // keys and are added in order.
    GetDravonGlobalState().SetVictory(true);
    m_ending->OnStart();
    EXPECT_TRUE(Find("VICTORY")->IsVisibleFlag());
    for (const char* other : {"DEFEAT", "ESCAPED", "CUSTOM", "ZK1_SUICIDE"})
        EXPECT_FALSE(Find(other)->IsVisibleFlag()) << other;
    EXPECT_EQ(TheEnd().GetSummaryTexts().Size(), 3);
    EXPECT_EQ(KeyOf("VICTORY", "SUMMARY_TEXT_1"), "UI/EndingUI/Victory/Line1");
}

TEST_F(TheEndSummary, ACustomEndingFillsItsOwnKeysAndLeavesTheRestEmpty)
{
    DynarraySafe<DravonCustomEndingDef>& endings = GetDravonGlobalState().GetGameSetup().m_customEndings;
    endings.Add(DravonCustomEndingDef());
    // The keys come from three different summaries, so a match can only come from the ending's own
    // list. Entry 0 goes to SUMMARY_TEXT_1 and entry 2 to SUMMARY_TEXT_3.
    for (const char* key :
         {"UI/EndingUI/Defeat/Line1", "UI/EndingUI/Escaped/Line2", "UI/EndingUI/Victory/Line3"})
        endings[0].m_texts.Add(NameString(key));
    // The pointer refers to an element of the array, so it is taken after the last Add.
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
