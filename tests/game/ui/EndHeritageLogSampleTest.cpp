// The heritage log of the sample's war as an unattended run leaves it: the
// family clock on its shelf, the neighbours' quilt still in their trunk.
// Read from the built heritage configuration, with every text the log
// shows in the English table.
#include "EndHeritageLogFixture.h"
#include "support/LogCapture.h"

#include <fstream>
#include <map>

namespace heritagelogtest
{
namespace
{
std::map<std::string, std::string> EnglishTexts()
{
    std::map<std::string, std::string> texts;
    std::ifstream file(std::string(testsupport::DataSourceDir()) + "/localizations/English.lang.txt");
    std::string line;
    while (std::getline(file, line))
    {
        const size_t bar = line.find('|');
        if (bar != std::string::npos)
            texts[line.substr(0, bar)] = line.substr(bar + 1);
    }
    return texts;
}
} // namespace

TEST_F(EndHeritageLogTest, TheSampleWarShowsTheClockWithItsAfterwardsThenCloses)
{
    LogCapture log;
    GetDravonHeritageConfig().Reset();
    ASSERT_TRUE(GetDravonHeritageConfig().Load()) << log.All();
    GetDravonGlobalState().GetGameSetup().SetTimelineName(N("SampleTimeline"));
    const DravonHeritageTimeline* timeline = GetDravonHeritageConfig().FindTimeline(N("SampleTimeline"));
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->m_maxEndlogUniqueHeritages, 4);
    EXPECT_EQ(timeline->m_maxEndlogBurnedHeritages, 3);
    EXPECT_EQ(timeline->m_maxEndlogOtherDestroyedHeritages, 3);
    const std::map<std::string, std::string> english = EnglishTexts();
    for (const NameString* key : {&timeline->m_endlogStandardText, &timeline->m_endlogDestroyedText,
                                  &timeline->m_destroyedBurnedText, &timeline->m_destroyedOtherText})
    {
        EXPECT_FALSE(key->IsEmpty());
        EXPECT_EQ(english.count(key->c_str()), 1u) << key->c_str();
    }
    for (const DravonHeritageEntry& entry : timeline->m_heritages)
    {
        EXPECT_EQ(english.count(entry.m_strName.c_str()), 1u) << entry.m_strName.c_str();
        for (const DravonHeritageEndlogRuleEntry& rule : entry.m_endLogRules)
        {
            EXPECT_EQ(english.count(rule.m_localizedText.c_str()), 1u) << rule.m_localizedText.c_str();
            EXPECT_EQ(english.count(rule.m_localizedTextFuture.c_str()), 1u)
                << rule.m_localizedTextFuture.c_str();
        }
    }
    EXPECT_EQ(english.count("UI/HeritageLog/Next"), 1u);

    GetDravonHeritageManager().PutItemForTesting(N("FamilyClock"), kHeritageStateSecure);
    GetDravonHeritageManager().PutItemForTesting(N("PatchworkQuilt"), kHeritageStateDefault);
    OpenLog();
    ASSERT_TRUE(LogActive());
    EXPECT_EQ(KeyOf(Find("HERITAGE_SUMMARY_P1", "MAIN_DESCRIPTION")), "Heritage/EndLog/Standard");
    EXPECT_EQ(KeyOf(Find("HERITAGE_SUMMARY_P1", "HERITAGE_TITLE")), "Heritage/FamilyClock/Name");
    EXPECT_EQ(KeyOf(Find("HERITAGE_SUMMARY_P1", "HERITAGE_DESCRIPTION")), "Heritage/FamilyClock/Kept");
    // Unattended: the clock's hold, its afterwards' hold, the fades; the
    // quilt at home is no loss, so the second page is skipped.
    while (LogActive() && m_seconds < 60.0f)
        Frame();
    EXPECT_FLOAT_EQ(m_seconds, 31.0f);
    EXPECT_EQ(KeyOf(Find("HERITAGE_SUMMARY_P1", "HERITAGE_DESCRIPTION")), "Heritage/FamilyClock/Afterwards");
    EXPECT_EQ(Active(), "TheEnd");

    // Burnt for warmth, the quilt is on the second page with its fate's text.
    GetDravonHeritageManager().PutItemForTesting(N("PatchworkQuilt"), kHeritageStateBurnt);
    ReenterEnding();
    OpenLog();
    Log()->SetPage(DravonUIPanelEndHeritageLog::kPageLost);
    UIElement* pin = Find("HERITAGE_SUMMARY_P2", "PIN_1");
    ASSERT_NE(pin, nullptr);
    EXPECT_TRUE(Shown(pin));
    EXPECT_EQ(KeyOf(pin->FindElementByName("HERITAGE_TITLE")), "Heritage/PatchworkQuilt/Name");
    EXPECT_EQ(KeyOf(pin->FindElementByName("HERITAGE_DESCRIPTION")), "Heritage/EndLog/DestroyedOther");
    EXPECT_EQ(KeyOf(Find("HERITAGE_SUMMARY_P2", "MAIN_DESCRIPTION")), "Heritage/EndLog/Destroyed");
    EXPECT_FALSE(log.Contains("Error, can't find element")) << log.All();
}
} // namespace heritagelogtest
