// The dilemmas configuration over the program's own delegate, panel screen,
// scene, diary and campaign state: the run's copy of a timeline, which
// dilemmas come up where, the panels' parameters, the answers each panel
// records, and the second story's answer counters.
#include "core/thread/BaseThread.h"
#include "core/thread/WorkerTable.h"
#include "filesystem/FileSystem.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "game/config/StoryServicesFixture.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/RecordingStore.h"
#include "game/flow/profile/DravonGamerProfile.h"
#include "game/script/GameScriptPackage.h"
#include "game/story/DravonDilemmasConfig.h"
#include "game/story/entries/DravonDiaryPlainTextEntries.h"
#include "game/ui/panels/DravonUIDillemasParams.h"
#include "online/GamerProfile.h"
#include "rendercore/RenderTaskStream.h"
#include "scene/EntityManager.h"
#include "script/LuaWrapper.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"
#include "ui/elements/UITextBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace dilemmasconfigtest
{
using storytest::N;

// Both sides of the match use this name: Dilemma() writes it as the location and SetUp gives it to
// the entity manager as the current scene. A dilemma comes up only when the two are equal as whole
// names.
constexpr const char* kDilemmaScene = "Loc_Mill";

// One opening of a dilemma panel: its name and a copy of its parameters.
struct OpenedDilemma
{
    std::string panel;
    // The copy is shallow. m_dilemma and the answer pointers in it still point into the run's
    // list, so tests can compare them with the records' addresses and pass them back to the
    // configuration as the panel would.
    DravonUIDillemasParams params;
};

// Registered in place of the game's own panels, it shows nothing by itself and appends each
// opening to a list it holds by reference, so that list must outlive the controller.
class DilemmaPanelController : public DravonUIPanelController
{
public:
    explicit DilemmaPanelController(std::vector<OpenedDilemma>& openings) : m_openings(openings)
    {
        SetOpenSound("");
        SetCloseSound("");
    }
    void Open(DravonUIPanelParams* params) override
    {
        DravonUIPanelController::Open(params);
        OpenedDilemma opened;
        opened.panel = GetRootName().c_str();
        // With null parameters or another parameter type the cast gives null. The opening is still
        // recorded, with default parameters, so the number of openings stays right in either case.
        if (const auto* dilemma = dynamic_cast<const DravonUIDillemasParams*>(params))
            opened.params = *dilemma;
        m_openings.push_back(opened);
    }

private:
    std::vector<OpenedDilemma>& m_openings;
};

// Sets the names only; textures and tile data keep the record's defaults, which the save test
// relies on for its first answer.
DravoDilemmAnswer Answer(const char* text, const char* group, const char* id)
{
    DravoDilemmAnswer answer;
    answer.m_text = N(text);
    answer.m_eventGroupName = N(group);
    answer.m_eventName = N(id);
    return answer;
}

// A dilemma at the test's scene with a continue answer and `answers`
// answers ("A", "B", ...).
DravoDilemmEntry Dilemma(const char* title, i32 answers = 2, bool onEndDay = true)
{
    DravoDilemmEntry dilemma;
    dilemma.m_location = N(kDilemmaScene);
    dilemma.m_title = N(title);
    dilemma.m_onEndDay = onEndDay;
    // The ids follow from the title. "Mill" with two answers gives the group Q_Mill with the ids
    // Q_Mill_Continue, Q_Mill_A and Q_Mill_B, and these are the names the diary checks spell out.
    const std::string group = std::string("Q_") + title;
    dilemma.m_continueAnswer = Answer("Text_Continue", group.c_str(), (group + "_Continue").c_str());
    for (i32 i = 0; i < answers; ++i)
    {
        // i = 0 gives "A", i = 1 gives "B". With answers = 0 the loop does not run, and the
        // dilemma has nothing but its continue answer.
        const std::string letter(1, static_cast<char>('A' + i));
        dilemma.m_answers.Add(
            Answer(("Text_" + letter).c_str(), group.c_str(), (group + "_" + letter).c_str()));
    }
    return dilemma;
}

// The configuration and the campaign state are reached through global getters and live on between
// tests, so both are cleared before and after each one. Otherwise one test's timelines or run list
// would show up in the next.
class Dilemmas : public storytest::StoryServices
{
protected:
    void SetUp() override
    {
        StoryServices::SetUp();
        GetDravonGlobalState().Clear();
        SetTimeline("Story");
        GetDravonDilemmasConfig().Reset();
        // Both panel names get a recorder that writes to the same list, so m_openings keeps the
        // order of openings across the two panels, and the recorded name tells which of them
        // opened.
        for (const char* panel :
             {DravonDilemmasConfig::kEndOfDayPanel, DravonDilemmasConfig::kScavengingPanel})
            Screen().Get()->RegisterPanel(new DilemmaPanelController(m_openings), panel, nullptr, nullptr);
        GetEntityManager().SetSceneFileName(kDilemmaScene);
    }
    void TearDown() override
    {
        GetEntityManager().SetSceneFileName(nullptr);
        GetDravonDilemmasConfig().Reset();
        GetDravonGlobalState().Clear();
        StoryServices::TearDown();
    }

    static DravonDilemmasConfig& Config() { return GetDravonDilemmasConfig(); }
    static DynarraySafe<DravoDilemmEntry>& RunList() { return GetDravonGlobalState().m_dilemmas; }
    static DravoDilemmEntry& AddRunDilemma(const DravoDilemmEntry& dilemma)
    {
        // Returns the stored record, not the argument, so changes made through the reference reach
        // the run's list. Finish with the reference before adding another record, as a growing
        // array may move its elements.
        RunList().Add(dilemma);
        return RunList()[RunList().Size() - 1];
    }
    // The dilemma entries of the diary as "group/id about dweller".
    static std::vector<std::string> DilemmaEntries()
    {
        std::vector<std::string> entries;
        // Keeps the diary's order and skips entries of other kinds, so an expected list has to
        // name just the dilemma answers, for example "Q_Mill/Q_Mill_B about Marta".
        for (const DravonDiaryEntry* entry : GetDravonDiary().GetEntries())
        {
            if (const auto* dilemma = dynamic_cast<const DravonDiaryEntryDillema*>(entry))
                entries.push_back(std::string(dilemma->GetEventGroup()) + "/" + dilemma->GetEventID() +
                                  " about " + dilemma->m_dwellerName.c_str());
        }
        return entries;
    }

    std::vector<OpenedDilemma> m_openings;
};

TEST_F(Dilemmas, ARecordStartsWithItsDefaults)
{
    const DravoDilemmEntry dilemma;
    EXPECT_TRUE(dilemma.m_onEndDay);
    EXPECT_TRUE(dilemma.m_active);
    EXPECT_FALSE(dilemma.HasRequirement());
    // Asking for an answer beyond the end of the list gives null, here with no answers at all. The
    // panel's parameters depend on the same rule for dilemmas with fewer than two answers.
    EXPECT_EQ(dilemma.GetAnswer(0), nullptr);
    for (const Vector& tiles : {dilemma.m_continueAnswer.m_colorTextureTileData,
                                dilemma.m_continueAnswer.m_blackWhiteTextureTileData})
    {
        EXPECT_EQ(tiles, Vector(0.0f, 0.0f, 3.0f, 3.0f));
    }
}

// Both queries look at the run's list, need both names and compare them as
// a pair.
TEST_F(Dilemmas, RequiredAndContinueEventsAreFoundInTheRunsList)
{
    DravoDilemmEntry& dilemma = AddRunDilemma(Dilemma("Ferry"));
    // The requirement shares its group with the dilemma's own answers, so the id alone has to
    // separate the required event from the continue answer.
    dilemma.m_reqEventGroupName = N("Q_Ferry");
    dilemma.m_reqEventName = N("Q_Ferry_Sighted");
    AddRunDilemma(DravoDilemmEntry()); // names nothing

    struct Case
    {
        const char* group;
        const char* id;
        bool required;
        bool continueAnswer;
    };
    // The third row is an ordinary answer, which neither query reports. The fourth has the right
    // id under the wrong group and fails because the pair is compared, not the id by itself.
    const Case cases[] = {
        {"Q_Ferry", "Q_Ferry_Sighted", true, false},
        {"Q_Ferry", "Q_Ferry_Continue", false, true},
        {"Q_Ferry", "Q_Ferry_A", false, false},
        {"Q_Other", "Q_Ferry_Sighted", false, false},
        {"", "", false, false},
        {"Q_Ferry", "", false, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Config().IsRequiredEvent(N(c.group), N(c.id)), c.required) << c.group << "/" << c.id;
        EXPECT_EQ(Config().IsContinueAnswerEvent(N(c.group), N(c.id)), c.continueAnswer)
            << c.group << "/" << c.id;
    }
    // With no records left, the pair that matched in the first row is no longer found, so the
    // answer comes from the run's list and nowhere else.
    RunList().Free();
    EXPECT_FALSE(Config().IsRequiredEvent(N("Q_Ferry"), N("Q_Ferry_Sighted")));
}

// The first timeline named like the run's is copied whole, in order; the
// run's earlier list goes; without such a timeline the run has none.
TEST_F(Dilemmas, SelectingTheTimelineRefillsTheRunsListWithCopies)
{
    // This timeline comes first in the list, so the test fails if the selection takes the first
    // entry without comparing names.
    DravonDilemmasTimeline other;
    other.m_timeline = N("Other");
    other.m_dilemmas.Add(Dilemma("Other"));
    DravonDilemmasTimeline story;
    story.m_timeline = N("Story");
    story.m_dilemmas.Add(Dilemma("Bridge", 1, false));
    story.m_dilemmas.Add(Dilemma("Well", 2));
    // The inactive mark and the tile data differ from the defaults, so a copy that left these
    // fields out would be noticed.
    story.m_dilemmas[1].m_active = false;
    story.m_dilemmas[1].m_answers[1].m_colorTextureTileData = Vector(1.0f, 2.0f, 1.0f, 1.0f);
    DravonDilemmasTimeline secondStory;
    secondStory.m_timeline = N("Story");
    secondStory.m_dilemmas.Add(Dilemma("Late"));
    Config().GetTimelines().Add(other);
    Config().GetTimelines().Add(story);
    Config().GetTimelines().Add(secondStory);
    AddRunDilemma(Dilemma("Leftover"));

    // "Other" is passed over, the first "Story" gives Bridge and Well, and the second "Story" with
    // Late is not reached. The size of 2 also shows that Leftover was dropped and not kept in
    // front.
    Config().SelectTimeline();
    ASSERT_EQ(RunList().Size(), 2);
    EXPECT_EQ(RunList()[0].m_title, N("Bridge"));
    EXPECT_FALSE(RunList()[0].m_onEndDay);
    EXPECT_EQ(RunList()[0].m_answers.Size(), 1);
    EXPECT_EQ(RunList()[1].m_title, N("Well"));
    EXPECT_FALSE(RunList()[1].m_active);
    EXPECT_EQ(RunList()[1].m_answers[1].m_colorTextureTileData, Vector(1.0f, 2.0f, 1.0f, 1.0f));
    EXPECT_EQ(RunList()[1].m_continueAnswer.m_eventName, N("Q_Well_Continue"));
    // A copy: the run's marks never reach the configuration.
    RunList()[0].m_active = false;
    // Index 1 is the first "Story", since "Other" was added before it.
    EXPECT_TRUE(Config().GetTimelines()[1].m_dilemmas[0].m_active);

    SetTimeline("Nowhere");
    Config().SelectTimeline();
    EXPECT_TRUE(RunList().IsEmpty());
}

// The scene's start-up selects the timeline on the day before the first
// only; later scenes keep the run's list.
TEST_F(Dilemmas, PreparingASceneSelectsTheTimelineOnDayZeroOnly)
{
    DravonDilemmasTimeline story;
    story.m_timeline = N("Story");
    story.m_dilemmas.Add(Dilemma("Bridge"));
    Config().GetTimelines().Add(story);

    // Day 3 is tried first, while the list is still empty. After a selection on day 0 the list
    // would be filled already, and a wrong selection on day 3 could not be seen.
    GetDravonGlobalState().SetCurrentDay(3);
    Config().PrepareForScene();
    EXPECT_TRUE(RunList().IsEmpty());
    GetDravonGlobalState().SetCurrentDay(0);
    Config().PrepareForScene();
    EXPECT_EQ(RunList().Size(), 1);
}

struct StartCase
{
    const char* name;
    bool active;
    const char* location;
    const char* reqGroup;
    const char* reqId;
    // When set, the required event is logged through HappenEvent before the dilemma is started;
    // when clear, a complete requirement stays unmet.
    bool logRequirement;
    bool onEndDay;
    // The argument of StartDilemma. It has to equal the dilemma's onEndDay for the dilemma to come
    // up; the two FlagMismatch cases cover both ways of differing.
    bool endOfDayCall;
    const char* panel; // null: none opens
    // An end-of-day dilemma is spent by opening and turns inactive, while an escape dilemma keeps
    // its mark. Where nothing opens, the mark stays as it was before the call.
    bool activeAfter;
};

class DilemmaStart : public Dilemmas, public ::testing::WithParamInterface<StartCase>
{
};

TEST_P(DilemmaStart, OpensThePanelOfADilemmaThatComesUpHere)
{
    const StartCase& c = GetParam();
    DravoDilemmEntry dilemma = Dilemma("Mill", 2, c.onEndDay);
    dilemma.m_active = c.active;
    dilemma.m_location = N(c.location);
    dilemma.m_reqEventGroupName = N(c.reqGroup);
    dilemma.m_reqEventName = N(c.reqId);
    AddRunDilemma(dilemma);
    if (c.logRequirement)
        HappenEvent(c.reqGroup, c.reqId);

    Config().StartDilemma(c.endOfDayCall);

    // An assertion and not an expectation, because the lines below index m_openings[0] and must
    // not run when the opening is missing.
    ASSERT_EQ(m_openings.size(), c.panel != nullptr ? 1u : 0u);
    EXPECT_EQ(Config().IsDilemmaShown(), c.panel != nullptr);
    EXPECT_EQ(RunList()[0].m_active, c.activeAfter);
    if (c.panel == nullptr)
        return;
    EXPECT_EQ(m_openings[0].panel, c.panel);
    // Addresses are compared, not contents: the panel has to work on the run's own record, since
    // its answers are later matched to that record.
    EXPECT_EQ(m_openings[0].params.m_dilemma, &RunList()[0]);
    EXPECT_EQ(Config().GetShownDilemma(), &RunList()[0]);

    // A second call: an end-of-day dilemma comes up once, an escape one
    // again.
    Config().StartDilemma(c.endOfDayCall);
    // The first call cleared the mark of an end-of-day dilemma, so the second finds nothing and
    // the count stays 1. An escape dilemma is still active and opens again, which makes 2.
    EXPECT_EQ(m_openings.size(), c.onEndDay ? 1u : 2u);
}

// "Loc_Mil" is the scene name without its last letter, so matching by prefix would fail that case.
// The two cases with half a requirement open their panel because a requirement needs both group
// and id. The lambda turns each case's name into the test's name, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DilemmaStart,
    ::testing::Values(
        StartCase{"EndOfDayOnce", true, kDilemmaScene, "", "", false, true, true, "Dillemas", false},
        StartCase{"EscapeStaysActive", true, kDilemmaScene, "", "", false, false, false, "Escape", true},
        StartCase{"Inactive", false, kDilemmaScene, "", "", false, true, true, nullptr, false},
        StartCase{"OtherPlace", true, "Loc_Mil", "", "", false, true, true, nullptr, true},
        StartCase{"FlagMismatchEndOfDay", true, kDilemmaScene, "", "", false, true, false, nullptr, true},
        StartCase{"FlagMismatchEscape", true, kDilemmaScene, "", "", false, false, true, nullptr, true},
        StartCase{"RequirementMissing", true, kDilemmaScene, "Q_Mill", "Q_Mill_Fire", false, true, true,
                  nullptr, true},
        StartCase{"RequirementLoggedToday", true, kDilemmaScene, "Q_Mill", "Q_Mill_Fire", true, true, true,
                  "Dillemas", false},
        StartCase{"OnlyTheGroupIsNoRequirement", true, kDilemmaScene, "Q_Mill", "", false, true, true,
                  "Dillemas", false},
        StartCase{"OnlyTheIdIsNoRequirement", true, kDilemmaScene, "", "Q_Mill_Fire", false, true, true,
                  "Dillemas", false}),
    [](const ::testing::TestParamInfo<StartCase>& param) { return std::string(param.param.name); });

TEST_F(Dilemmas, NothingComesUpWithoutASceneNameAndNothingIsSpentWithoutAPanel)
{
    AddRunDilemma(Dilemma("Mill"));
    GetEntityManager().SetSceneFileName(nullptr);
    Config().StartDilemma(true);
    EXPECT_TRUE(m_openings.empty());
    EXPECT_TRUE(RunList()[0].m_active);

    // No panel screen: the night's end must not wait for a panel nobody
    // sees, and the dilemma stays for another night.
    GetEntityManager().SetSceneFileName(kDilemmaScene);
    Screen().Release();
    // Created before the call, so that the message about the panel that cannot open is caught.
    LogCapture log;
    Config().StartDilemma(true);
    EXPECT_FALSE(Config().IsDilemmaShown());
    EXPECT_TRUE(RunList()[0].m_active);
    EXPECT_TRUE(log.Contains("Cannot open the panel Dillemas")) << log.All();
}

// The texts and answers of the panel, with empty texts and null answers for
// those the dilemma lacks.
TEST_F(Dilemmas, ThePanelsParametersShowTheDilemmasTextsAndAnswers)
{
    struct Case
    {
        i32 answers;
        const char* a;
        const char* b;
    };
    // The rows cover no answer, one answer and one more than the panel has places for; with three
    // answers the third reaches neither A nor B.
    for (const Case& c : {Case{0, "", ""}, Case{1, "Text_A", ""}, Case{3, "Text_A", "Text_B"}})
    {
        // Each round needs a fresh record, as the one before was spent by opening and would not
        // come up again.
        RunList().Free();
        m_openings.clear();
        const DravoDilemmEntry& dilemma = AddRunDilemma(Dilemma("Mill", c.answers));
        Config().StartDilemma(true);
        ASSERT_EQ(m_openings.size(), 1u);
        const DravonUIDillemasParams& params = m_openings[0].params;
        EXPECT_STREQ(params.GetClassName(), "DravonUIDillemasParams");
        EXPECT_EQ(params.m_title, N("Mill"));
        EXPECT_EQ(params.m_continueText, N("Text_Continue"));
        EXPECT_EQ(params.m_answerAText, N(c.a)) << c.answers;
        EXPECT_EQ(params.m_answerBText, N(c.b)) << c.answers;
        EXPECT_EQ(params.m_continueAnswer, &dilemma.m_continueAnswer);
        EXPECT_EQ(params.m_answerA, c.answers >= 1 ? &dilemma.m_answers[0] : nullptr);
        EXPECT_EQ(params.m_answerB, c.answers >= 2 ? &dilemma.m_answers[1] : nullptr);
        // No answer is chosen in this test, so the shown state is taken back by hand before the
        // next round.
        Config().SetDilemmaShown(false);
    }
}

// Two panels at once: each records its own dilemma's answer, and the
// night's end waits until both are answered.
TEST_F(Dilemmas, TwoOpenDilemmasRecordTheirOwnAnswersAndTheWaitLastsForBoth)
{
    AddRunDilemma(Dilemma("Mill"));
    AddRunDilemma(Dilemma("Barn"));
    // One call opens every dilemma that fits, in list order, so Mill is opening 0 and Barn opening
    // 1.
    Config().StartDilemma(true);
    ASSERT_EQ(m_openings.size(), 2u);
    EXPECT_EQ(m_openings[0].params.m_title, N("Mill"));
    EXPECT_EQ(m_openings[1].params.m_title, N("Barn"));
    EXPECT_EQ(Config().GetShownDilemma(), &RunList()[1]) << "the last opened";
    EXPECT_EQ(Config().GetOpenDilemmaCount(), 2);

    // The dilemma is named by the panel's own pointer. Mill is answered although Barn was opened
    // last, so using the last shown dilemma here would record the wrong event.
    Config().ChooseAnswerB(m_openings[0].params.m_dilemma);
    EXPECT_TRUE(Config().IsDilemmaShown()) << "the second panel is still open";
    Config().ChooseContinue(m_openings[1].params.m_dilemma);
    EXPECT_FALSE(Config().IsDilemmaShown());
    EXPECT_EQ(Config().GetShownDilemma(), &RunList()[1]) << "stays set after the answer";
    // A panel answers once: its closing after a button records nothing.
    Config().ChooseContinue(m_openings[0].params.m_dilemma);
    // Null and a dilemma that has already been answered are both ignored; the diary below still
    // holds exactly the two entries made before.
    Config().ChooseAnswerA(nullptr);
    Config().ChooseAnswerA(&RunList()[0]);

    EXPECT_EQ(DilemmaEntries(), (std::vector<std::string>{"Q_Mill/Q_Mill_B about Marta",
                                                          "Q_Barn/Q_Barn_Continue about Marta"}));
}

// An answer the dilemma does not have is refused: nothing is recorded and
// its panel still waits for one it has.
TEST_F(Dilemmas, AMissingAnswerRecordsNothing)
{
    AddRunDilemma(Dilemma("Empty", 0));
    AddRunDilemma(Dilemma("Single", 1));
    Config().StartDilemma(true);
    ASSERT_EQ(m_openings.size(), 2u);
    const DravoDilemmEntry* empty = m_openings[0].params.m_dilemma;
    const DravoDilemmEntry* single = m_openings[1].params.m_dilemma;

    // Empty lacks both answers and Single lacks B, so these three calls are refused and the open
    // count stays at 2. The valid calls further down then bring it to 0.
    Config().ChooseAnswerA(empty);
    Config().ChooseAnswerB(empty);
    Config().ChooseAnswerB(single);
    EXPECT_TRUE(DilemmaEntries().empty());
    EXPECT_EQ(Config().GetOpenDilemmaCount(), 2);

    Config().ChooseAnswerA(single);
    Config().ChooseContinue(empty);
    EXPECT_EQ(DilemmaEntries(), (std::vector<std::string>{"Q_Single/Q_Single_A about Marta",
                                                          "Q_Empty/Q_Empty_Continue about Marta"}));
    EXPECT_FALSE(Config().IsDilemmaShown());
}

// A new scene closes the panels of the one before; a run's list refilled
// under an open panel leaves it nothing to answer.
TEST_F(Dilemmas, OpenDilemmasEndWithTheirSceneOrTheirRecords)
{
    AddRunDilemma(Dilemma("Mill"));
    Config().StartDilemma(true);
    ASSERT_TRUE(Config().IsDilemmaShown());
    // On any day but 0 the scene's start-up leaves the run's list alone. The record therefore
    // still exists, and the refused answer below can only come from the panel having been closed.
    GetDravonGlobalState().SetCurrentDay(4);
    Config().PrepareForScene();
    EXPECT_FALSE(Config().IsDilemmaShown());
    Config().ChooseContinue(m_openings[0].params.m_dilemma);
    EXPECT_TRUE(DilemmaEntries().empty());

    // The first opening spent this end-of-day dilemma, so it has to be made active again before it
    // can open a second time.
    RunList()[0].m_active = true;
    m_openings.clear();
    Config().StartDilemma(true);
    ASSERT_EQ(m_openings.size(), 1u);
    Config().SelectTimeline(); // no timeline "Story": the list is emptied
    EXPECT_TRUE(Config().IsDilemmaShown()) << "selecting keeps the shown flag";
    // The panel's pointer now names a record that is gone. The answer still ends the wait, so the
    // night can go on, but it writes nothing to the diary.
    Config().ChooseContinue(m_openings[0].params.m_dilemma);
    EXPECT_FALSE(Config().IsDilemmaShown());
    EXPECT_TRUE(DilemmaEntries().empty());
}

TEST_F(Dilemmas, ResetEmptiesTheTimelinesAndForgetsTheShownDilemmas)
{
    Config().GetTimelines().Grow(2, true);
    AddRunDilemma(Dilemma("Mill"));
    Config().StartDilemma(true);
    Config().Reset();
    EXPECT_TRUE(Config().GetTimelines().IsEmpty());
    EXPECT_FALSE(Config().IsDilemmaShown());
    // Reset forgets the last shown dilemma too, unlike an answer, which leaves it set.
    EXPECT_EQ(Config().GetShownDilemma(), nullptr);
    EXPECT_EQ(Config().GetOpenDilemmaCount(), 0);
}

// The script's "StartDilemmaUI", through the real script host, brings up the
// escape dilemmas of the place.
TEST_F(Dilemmas, TheScriptRowStartsTheEscapeDilemmas)
{
    // One dilemma of each kind waits at the same place. Only Mill may open, which shows that the
    // script's call starts the escape dilemmas and not those of the day's end.
    AddRunDilemma(Dilemma("Mill", 2, false));
    AddRunDilemma(Dilemma("Barn", 2, true));
    ASSERT_TRUE(g_luaWrapper.Init());
    // The order matters: the script state must exist before the package is opened into it, and the
    // delegate must be registered before a script line can use gGameDelegate.
    OpenGameScriptPackage(g_luaWrapper.GetState());
    GetDravonGameDelegate().RegisterScriptAPI();
    EXPECT_TRUE(g_luaWrapper.ExecuteString("gGameDelegate:StartDilemmaUI()", 0));
    // Closed before the assertion on the openings, so that a failure there does not leave the
    // script host open for later tests.
    g_luaWrapper.Close();
    ASSERT_EQ(m_openings.size(), 1u);
    EXPECT_EQ(m_openings[0].panel, "Escape");
    EXPECT_EQ(m_openings[0].params.m_title, N("Mill"));
}

// Gives a dweller's card its custom name.
class CardNameComponent : public DravonComponent
{
public:
    CardNameComponent() { SubscribeTo(DRAVON_EVENT_GETPERSONALINFO_SIMPLE); }
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        // The payload comes untyped. The cast is valid because this component subscribes to a
        // single event, the one that carries personal information.
        auto* info = static_cast<DravonPersonalInfo*>(payload);
        const std::u16string name = u"Vessa";
        info->m_customName.Append(name.data(), static_cast<i32>(name.size()));
    }
};

TEST_F(Dilemmas, TheCharacterCardFillsTheChildrenItHasOfTheRightKind)
{
    DravonGameEntity dweller;
    dweller.AddComponent(new CardNameComponent());
    UIElement card;
    auto* name = new UIText();
    name->SetName("NAME");
    card.AddChild(name);
    auto* portrait = new UIText(); // not a picture: skipped
    portrait->SetName("PORTRAIT");
    card.AddChild(portrait);
    auto* state = new UIElement(); // not a text: skipped
    state->SetName("STATE");
    card.AddChild(state);

    // A child needs both the expected name and the expected kind. PORTRAIT and STATE have the
    // right names on the wrong kinds of element, so they must be left untouched and not cast
    // blindly.
    Config().FillCharacterCard(&dweller, &card);
    // The check below reads the text on the render side, so pending render tasks have to be run
    // first.
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(name->_GetRenderText(), u"Vessa");
    EXPECT_TRUE(portrait->_GetRenderText().empty());
    // A missing dweller or a missing card must be harmless; these two calls only have to return.
    Config().FillCharacterCard(nullptr, &card);
    Config().FillCharacterCard(&dweller, nullptr);
}

// A run saved and loaded keeps its dilemmas and their marks; a new run
// starts without them.
TEST_F(Dilemmas, TheRunsDilemmasAreSavedWithTheCampaignAndANewRunHasNone)
{
    DravoDilemmEntry& dilemma = AddRunDilemma(Dilemma("Mill", 2, false));
    // The values set here differ from the record's defaults, so a field missing from the saved
    // data would come back changed and be noticed.
    dilemma.m_active = false;
    dilemma.m_reqEventGroupName = N("Q_Mill");
    dilemma.m_reqEventName = N("Q_Mill_Fire");
    dilemma.m_answers[1].m_blackWhiteTextureName = N("Ui/Mill_BW");
    dilemma.m_answers[1].m_blackWhiteTextureTileData = Vector(2.0f, 1.0f, 1.0f, 1.0f);
    Dynarray<u8> buffer;
    ASSERT_TRUE(GetDravonGlobalState().SaveToBuffer(buffer));
    // Emptied and checked before loading, so that what is found afterwards can only come from the
    // buffer.
    GetDravonGlobalState().Clear();
    ASSERT_TRUE(RunList().IsEmpty());
    ASSERT_TRUE(GetDravonGlobalState().LoadFromBuffer(buffer));

    ASSERT_EQ(RunList().Size(), 1);
    const DravoDilemmEntry& loaded = RunList()[0];
    EXPECT_EQ(loaded.m_location, N(kDilemmaScene));
    EXPECT_EQ(loaded.m_title, N("Mill"));
    EXPECT_FALSE(loaded.m_active);
    EXPECT_FALSE(loaded.m_onEndDay);
    EXPECT_EQ(loaded.m_reqEventName, N("Q_Mill_Fire"));
    EXPECT_EQ(loaded.m_continueAnswer.m_eventName, N("Q_Mill_Continue"));
    ASSERT_EQ(loaded.m_answers.Size(), 2);
    EXPECT_EQ(loaded.m_answers[1].m_eventName, N("Q_Mill_B"));
    EXPECT_EQ(loaded.m_answers[1].m_blackWhiteTextureName, N("Ui/Mill_BW"));
    EXPECT_EQ(loaded.m_answers[1].m_blackWhiteTextureTileData, Vector(2.0f, 1.0f, 1.0f, 1.0f));
    // The first answer was never given tile data, so it must come back with the default and not
    // with the second answer's values.
    EXPECT_EQ(loaded.m_answers[0].m_colorTextureTileData, Vector(0.0f, 0.0f, 3.0f, 3.0f));

    GetDravonGlobalState().Reset(false);
    EXPECT_TRUE(RunList().IsEmpty());
}

// The configuration's own file, written and read back through the real
// file system.
TEST(DilemmasConfigFile, ATimelineFileReadsBackWhole)
{
    testsupport::TempHome home;
    // The reader has to be running and the folder mounted before the load below, and both are
    // undone before the assertions so that a failed one leaves nothing behind.
    PhysicalFileReader::Get().Start();
    const std::string folder = home.Path() + "/common";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(FileSystem::Get().MountDirectory(DravonConfigBase::kMount, folder.c_str()));

    DravonDilemmasConfig written;
    DravonDilemmasTimeline timeline;
    timeline.m_timeline = N("Story");
    timeline.m_dilemmas.Add(Dilemma("Mill", 2, false));
    written.GetTimelines().Add(timeline);
    ASSERT_TRUE(written.SolidSerializeToFile(written.GetFileName(), DravonConfigBase::kExtension,
                                             DravonConfigBase::kMount, 0));
    // A second object does the reading, so its timelines can come only from the file and not from
    // what was written.
    DravonDilemmasConfig read;
    LogCapture log;
    EXPECT_TRUE(read.Load()) << log.All();
    FileSystem::Get().UnmountAll();
    PhysicalFileReader::Get().Stop();

    ASSERT_EQ(read.GetTimelines().Size(), 1);
    EXPECT_EQ(read.GetTimelines()[0].m_timeline, N("Story"));
    ASSERT_EQ(read.GetTimelines()[0].m_dilemmas.Size(), 1);
    const DravoDilemmEntry& dilemma = read.GetTimelines()[0].m_dilemmas[0];
    EXPECT_FALSE(dilemma.m_onEndDay);
    EXPECT_EQ(dilemma.m_answers.Size(), 2);
    EXPECT_EQ(dilemma.m_answers[0].m_text, N("Text_A"));
}

// The second story's counters, in the logged-in profile, with the real
// achievement list.
class DilemmaStoryCounters : public Dilemmas
{
protected:
    // The counters belong to the logged-in profile, so a profile is needed before any answer. The
    // project mount and the running save worker come before the profile is added, and the store is
    // set before the achievement list is built.
    void SetUp() override
    {
        Dilemmas::SetUp();
        std::filesystem::create_directories(ProjectFolder());
        ASSERT_TRUE(FileSystem::Get().MountDirectory("project", ProjectFolder().c_str()));
        ASSERT_TRUE(m_worker.Start());
        GamerProfile::SetSaveWorker(&m_worker);
        ASSERT_TRUE(GetDravonGameDelegate().AddProfile("DilemmaTester"));
        ASSERT_TRUE(GetDravonGameDelegate().LogIn("DilemmaTester", 0));
        GetDravonAchievementList().SetStoreService(&m_store);
        GetDravonAchievementList().BuildList();
    }
    void TearDown() override
    {
        // The list goes before its store is taken away, and the profiles are closed while the save
        // worker still runs. The worker is stopped before the pointer to it is cleared, and the
        // temporary home, being a member, outlives all of this.
        GetDravonAchievementList().DestroyList();
        GetDravonAchievementList().SetStoreService(nullptr);
        GetDravonGameDelegate().CloseProfileList();
        m_worker.Stop();
        GamerProfile::SetSaveWorker(nullptr);
        FileSystem::Get().UnmountAll();
        Dilemmas::TearDown();
    }

    std::string ProjectFolder() const { return m_home.Path() + "/project"; }
    static DravonAchievementProfileData& Progress()
    {
        return GetLoggedInDravonProfile()->GetAchievementProgress();
    }

    // A dilemma of the group `group` whose answers record the second story's
    // truthful (A) and lying (B) events, answered with `choice`.
    void Answer(const char* group, char choice)
    {
        DravoDilemmEntry dilemma = Dilemma("Story2");
        dilemma.m_answers[0].m_eventGroupName = N(group);
        dilemma.m_answers[0].m_eventName = N((std::string(group) + "_DillemaSelected_true").c_str());
        dilemma.m_answers[1].m_eventGroupName = N(group);
        dilemma.m_answers[1].m_eventName = N((std::string(group) + "_DillemaSelected_false").c_str());
        // Continue records the very same event as the truthful answer. A count that looked only at
        // the event's name would therefore count it too, and the test of the truthful answers
        // would fail.
        dilemma.m_continueAnswer = dilemma.m_answers[0];
        // Leaves a single dilemma in the run, so each call opens exactly one panel however many
        // answers came before.
        RunList().Free();
        AddRunDilemma(dilemma);
        m_openings.clear();
        Config().StartDilemma(true);
        ASSERT_EQ(m_openings.size(), 1u);
        const DravoDilemmEntry* open = m_openings[0].params.m_dilemma;
        if (choice == 'A')
            Config().ChooseAnswerA(open);
        else if (choice == 'B')
            Config().ChooseAnswerB(open);
        else
            Config().ChooseContinue(open);
    }

    testsupport::TempHome m_home;
    BaseThread m_worker{kResourceManagerWorker};
    achievementtest::RecordingStore m_store;
};

TEST_F(DilemmaStoryCounters, TwoTruthfulAnswersInTheSecondStoryEarnTheirAchievement)
{
    SetTimeline("ZK_Story2");
    // The count goes 1 for the bakery, stays 1 for Elsewhere and for the brewery's continue
    // answer, and reaches 2 with the pharmacy. The achievement is checked at 1 and at 2 to fix
    // where it unlocks.
    Answer("ZK_Story2_FriendInBakery", 'A');
    EXPECT_EQ(Progress().m_dillemaTruthCount, 1);
    EXPECT_FALSE(GetDravonAchievementList().IsUnlocked("STORIES_THRUTHFUL"));
    Answer("ZK_Story2_Elsewhere", 'A');         // not a counted dilemma
    Answer("ZK_Story2_MassacreInBrewery", 'C'); // the continue answer never counts
    EXPECT_EQ(Progress().m_dillemaTruthCount, 1);
    Answer("ZK_Story2_BrothersInPharmacy", 'A');
    EXPECT_EQ(Progress().m_dillemaTruthCount, 2);
    EXPECT_TRUE(GetDravonAchievementList().IsUnlocked("STORIES_THRUTHFUL"));
    EXPECT_EQ(Progress().m_dillemaLiarCount, 0);
    EXPECT_FALSE(GetDravonAchievementList().IsUnlocked("STORIES_A_LIAR"));
}

TEST_F(DilemmaStoryCounters, LiesCountOnlyInTheSecondStory)
{
    SetTimeline("ZK_Story1");
    // These groups are counted ones, so only the timeline's name can keep the counter at 0.
    Answer("ZK_Story2_FriendInBakery", 'B');
    Answer("ZK_Story2_MassacreInBrewery", 'B');
    EXPECT_EQ(Progress().m_dillemaLiarCount, 0);
    EXPECT_EQ(DilemmaEntries().size(), 2u) << "the answers are still recorded";

    SetTimeline("ZK_Story2");
    // The same two lies again, now under the second story's timeline, take the counter from 0 to
    // 2. That they were recorded once before does not stop them from counting.
    Answer("ZK_Story2_FriendInBakery", 'B');
    Answer("ZK_Story2_MassacreInBrewery", 'B');
    EXPECT_EQ(Progress().m_dillemaLiarCount, 2);
    EXPECT_TRUE(GetDravonAchievementList().IsUnlocked("STORIES_A_LIAR"));
    EXPECT_EQ(Progress().m_dillemaTruthCount, 0);
}
} // namespace dilemmasconfigtest
