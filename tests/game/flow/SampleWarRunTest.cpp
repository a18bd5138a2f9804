// The sample war played whole, headless, over the built sample data: a new
// game of its own fifteen days, each morning's page closed, each day ended
// at once as a script ends it and each night spent at home. The lines the
// program logs mark the calendar's turns, each on its day: the callers the
// mornings start, the store's fighting, winter (its stamp and first
// freezing temperature as day 7 ends, its story event on the morning of
// day 8), the raids' accounts on the mornings of days 10 and 13, the
// ceasefire's news on day 14 and the victory after day 15.
#include "WholeRunFixture.h"
#include "game/story/visits/DravonVisitsSystemConfig.h"

namespace samplewarrun
{
using namespace wholeruntest;

class SampleWarRun : public WholeRun
{
protected:
    SampleWarRun() { m_runWarDays = 0; }
    void SetUp() override
    {
        WholeRun::SetUp();
        LogCapture loading;
        ASSERT_TRUE(GetDravonVisitsSystemConfig().Load()) << loading.All();
    }
    void TearDown() override
    {
        GetDravonVisitsSystemConfig().Reset();
        WholeRun::TearDown();
    }

    // The day of war (1 to 15) whose morning last began before each line
    // holding `text`: 0 for a line before the first morning.
    static std::vector<u32> DaysOf(const std::vector<LogCapture::Line>& lines, const std::string& text)
    {
        std::vector<u32> days;
        u32 day = 0;
        for (const LogCapture::Line& line : lines)
        {
            if (line.text == "[DRAVONFLOWSTATE_DAYBEGIN] OnEnter")
                ++day;
            else if (line.text.find(text) != std::string::npos)
                days.push_back(day);
        }
        return days;
    }
};

TEST_F(SampleWarRun, FifteenDaysAtHomeEndInVictoryWithWinterOnDayEightAndARaidOnDayTen)
{
    LogCapture log;
    StartNewGame();
    ASSERT_TRUE(InGame());
    ASSERT_EQ(m_runWarDays, 15u);

    auto* day = static_cast<DravonFlowStateDay*>(Flow()->GetState(DRAVONFLOWSTATE_DAY));
    for (u32 expected = 1; expected <= m_runWarDays; ++expected)
    {
        SCOPED_TRACE(expected);
        ASSERT_TRUE(RunUntilFlow(DRAVONFLOWSTATE_DAY)) << "stuck in " << GetFlowStateName(FlowId());
        ASSERT_EQ(Day(), expected);
        ASSERT_TRUE(RunUntil([day] { return day->GetPhase() == 2; }, 5.0f)) << "phase " << day->GetPhase();
        ASSERT_TRUE(CloseMorningPage()) << "the morning's page";
        if (expected == m_runWarDays)
        {
            Delegate().EndDay();
            break;
        }
        // End day is pressed until the evening comes, as a player would: a
        // day with a caller still to come first skips to the caller, and
        // the button does nothing while the caller's arrival plays.
        ASSERT_TRUE(RunUntil(
            [] {
                if (InGame() && FlowId() == DRAVONFLOWSTATE_DAY)
                    Delegate().EndDay();
                return InGame() && FlowId() == DRAVONFLOWSTATE_ASKFORSCAVENGE;
            },
            60.0f))
            << "stuck in " << GetFlowStateName(FlowId()) << " phase " << day->GetPhase() << " panel "
            << Delegate().GetActivePanelName().GetText() << " sequence " << day->IsCinematicSequenceRunning();
        ASSERT_TRUE(RunUntil(
            [] {
                return Delegate().GetActivePanelName() ==
                       NameString(DravonFlowStateAskForScavenge::kNightSetUpPanel);
            },
            5.0f))
            << "the night set-up never opened";
        ASSERT_TRUE(ClickNoScavenging());
    }
    ASSERT_TRUE(
        RunUntil([] { return Delegate().GetCurrentState() == Delegate().FindState("Ending"); }, 30.0f))
        << "stuck in " << GetFlowStateName(FlowId());
    EXPECT_EQ(Day(), 15u);
    EXPECT_TRUE(GetDravonGlobalState().IsVictory());

    const std::vector<LogCapture::Line> lines = log.Snapshot();
    // The mornings' story events, and winter's stamp and first freezing
    // temperature, written as day 7 ends and the calendar turns to day 8.
    EXPECT_EQ(DaysOf(lines, "NEW DIARY ENTRY: [Sample] [StoreFighting]"), (std::vector<u32>{5}));
    EXPECT_EQ(DaysOf(lines, "NEW DIARY ENTRY: [Sample] [WinterCame]"), (std::vector<u32>{8}));
    EXPECT_EQ(DaysOf(lines, "NEW DIARY ENTRY: [Sample] [CeasefireNear]"), (std::vector<u32>{14}));
    EXPECT_EQ(DaysOf(lines, "NEW DIARY ENTRY: [Winter] []"), (std::vector<u32>{7}));
    const std::vector<u32> freezing = DaysOf(lines, "[DravonScene] OutsideTemperature: 0.00");
    ASSERT_FALSE(freezing.empty());
    EXPECT_EQ(freezing.front(), 7u);
    // The raids, each told in the diary on its morning.
    EXPECT_EQ(DaysOf(lines, "NEW DIARY ENTRY: [ShelterAttacked] []"), (std::vector<u32>{10, 13}));
    // The callers the mornings start.
    EXPECT_EQ(DaysOf(lines, "ActiveVisits: TinkerBringsScraps"), (std::vector<u32>{2}));
    EXPECT_EQ(DaysOf(lines, "ActiveVisits: PedlarComesToTrade"), (std::vector<u32>{3}));
    EXPECT_EQ(DaysOf(lines, "ActiveVisits: NeighbourNeedsMedicine"), (std::vector<u32>{4}));
    EXPECT_EQ(DaysOf(lines, "ActiveVisits: PedlarReturns"), (std::vector<u32>{7}));
    EXPECT_EQ(DaysOf(lines, "ActiveVisits: PedlarLastRound"), (std::vector<u32>{11}));
    // The victory after the last day, and no defeat on the way.
    EXPECT_EQ(DaysOf(lines, "[DRAVONFLOWSTATE_VICTORY] OnEnter"), (std::vector<u32>{15}));
    EXPECT_TRUE(DaysOf(lines, "[DRAVONFLOWSTATE_DEFEAT] OnEnter").empty());
    EXPECT_TRUE(Unlocked("SURVIVED_THE_WAR"));
}
} // namespace samplewarrun
