// The end-of-day dilemma panel ("Dillemas") over the sample's "UI/DillemaUI",
// opened by the real dilemmas configuration: which group and buttons each
// kind of dilemma shows, the choice as clicks, highlight moves, the d-pad
// and the stick change it, what each way of closing records in the diary,
// the ambience, the back key, and the panel over a recipe or parameters
// missing their parts.
#include "DilemmaPanelFixture.h"
#include "resources/Resource.h"
#include "support/SourcePaths.h"
#include "ui/elements/UIPicture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace dilemmapaneltest
{
using dilemmapanel::N;
using Kind = DravonUIDillemas;

// The text of `key` in the sample's English strings; empty when missing.
std::string EnglishText(const char* key)
{
    std::ifstream file(std::string(testsupport::DataSourceDir()) + "/localizations/English.lang.txt");
    const std::string prefix = std::string(key) + "|";
    for (std::string line; std::getline(file, line);)
        if (line.compare(0, prefix.size(), prefix) == 0)
            return line.substr(prefix.size());
    return "";
}

class DilemmaPanel : public dilemmapanel::DilemmaPanelTest
{
protected:
    UIElement* A() { return Dilemma(Kind::kAnswerAName); }
    UIElement* B() { return Dilemma(Kind::kAnswerBName); }
    UIElement* Continue1() { return Dilemma(Kind::kContinue1Name); }
    UIElement* Continue2() { return Dilemma(Kind::kContinue2Name); }
    UIElement* Group(const char* name) { return Dilemma(name); }
    UIElement* InGroup(const char* group, const char* name)
    {
        UIElement* found = Group(group);
        return found != nullptr ? found->FindElementByName(name) : nullptr;
    }
    static std::string TextureOf(UIElement* picture)
    {
        if (picture == nullptr || !picture->IsUIPicture())
            return "<no picture>";
        const Resource* texture = static_cast<UIPicture*>(picture)->GetTexture(0);
        return texture != nullptr ? texture->GetName() : "<none>";
    }
    // One frame of the pad as the test left it, the panel's update after.
    void PadStep()
    {
        PadFrame(0.0f);
        Screen().UpdateActivePanel();
    }
    // "A", "B" or "-" for the choice; then which answer buttons show
    // selected and whether "BUTTON_CONTINUE2" can be pressed.
    std::string State()
    {
        const i32 choice = m_dillemas->GetChoice();
        std::string state = choice == Kind::kChoiceA ? "A" : choice == Kind::kChoiceB ? "B" : "-";
        state += std::string(" sel:") + (Selected(A()) ? "A" : "") + (Selected(B()) ? "B" : "");
        state += Enabled(Continue2()) ? " go" : " wait";
        return state;
    }
};

// Each kind of dilemma: which group shows, which answer buttons, the texts
// and pictures, and which button the pad's A presses.
TEST_F(DilemmaPanel, TheOpeningShowsTheAnswersGroupOrTheContinueGroup)
{
    struct Case
    {
        i32 answers;
        bool answersGroup;
        bool aShown;
        bool bShown;
        const char* padButton;
    };
    const Case cases[] = {
        {2, true, true, true, Kind::kContinue2Name},
        {1, true, true, false, Kind::kContinue2Name},
        {0, false, false, false, Kind::kContinue1Name},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.answers);
        Start(dilemmapanel::Dilemma(c.answers));
        ASSERT_TRUE(IsOpen(DravonDilemmasConfig::kEndOfDayPanel));
        const char* shownGroup = c.answersGroup ? Kind::kAnswersGroupName : Kind::kContinueGroupName;
        const char* hiddenGroup = c.answersGroup ? Kind::kContinueGroupName : Kind::kAnswersGroupName;
        EXPECT_TRUE(Shown(Group(shownGroup)));
        EXPECT_FALSE(Shown(Group(hiddenGroup)));
        EXPECT_EQ(KeyOf(InGroup(shownGroup, Kind::kTitleName)), "Quay/Title");
        EXPECT_EQ(KeyOf(InGroup(shownGroup, Kind::kDescriptionName)), "Quay/Description");
        EXPECT_EQ(Shown(A()), c.aShown);
        EXPECT_EQ(Shown(B()), c.bShown);
        EXPECT_EQ(Enabled(A()), c.aShown);
        EXPECT_EQ(Enabled(B()), c.bShown);
        if (c.aShown)
        {
            EXPECT_EQ(KeyOf(A()->FindElementByName("BUTTON_TEXT")), "Quay/A");
            EXPECT_NE(TextureOf(A()->FindElementByName(Kind::kPictureName)).find("Checker_16x16"),
                      std::string::npos);
            EXPECT_NE(TextureOf(A()->FindElementByName(Kind::kPictureBlackWhiteName)).find("Gradient_32x8"),
                      std::string::npos);
        }
        if (!c.answersGroup)
        {
            EXPECT_NE(TextureOf(InGroup(shownGroup, Kind::kPictureName)).find("Gradient_32x8"),
                      std::string::npos);
            EXPECT_TRUE(Enabled(Continue1()));
        }
        else
        {
            EXPECT_FALSE(Enabled(Continue2()));
        }
        const auto& pad = m_dillemas->GetNavigationButtons();
        ASSERT_EQ(pad.Size(), 1);
        EXPECT_EQ(pad[0].Action, 0u);
        EXPECT_EQ(pad[0].Element.Get(), Dilemma(c.padButton));
        EXPECT_TRUE(AmbiencePlays());
        m_dillemas->Close(nullptr);
        Frame();
        EXPECT_FALSE(AmbiencePlays());
    }
}

// The choice through a run of events on a dilemma with two answers: what
// the player has chosen, which buttons look chosen, whether continue can
// be pressed.
TEST_F(DilemmaPanel, ClicksHighlightsAndThePadMoveTheChoice)
{
    Start(dilemmapanel::Dilemma(2));
    ASSERT_TRUE(IsOpen(DravonDilemmasConfig::kEndOfDayPanel));
    struct Step
    {
        const char* event;
        std::function<void()> act;
        const char* state;
    };
    const std::vector<Step> steps = {
        {"opened", [] {}, "- sel: wait"},
        {"click A", [&] { Click(A()); }, "A sel:A go"},
        {"click A again", [&] { Click(A()); }, "- sel: wait"},
        {"click B", [&] { Click(B()); }, "B sel:B go"},
        {"click A", [&] { Click(A()); }, "A sel:A go"},
        {"highlight B", [&] { B()->SetHighlight(true); }, "A sel: go"},
        {"unhighlight B", [&] { B()->SetHighlight(false); }, "A sel:A go"},
        {"highlight A", [&] { A()->SetHighlight(true); }, "A sel:A go"},
        {"unhighlight A", [&] { A()->SetHighlight(false); }, "A sel:A go"},
        {"d-pad right",
         [&]
         {
             m_input.padDown.insert(dilemmapanel::kPadRight);
             PadFrame(0.0f);
         },
         "B sel:B go"},
        {"d-pad right again",
         [&]
         {
             m_input.padDown.insert(dilemmapanel::kPadRight);
             PadFrame(0.0f);
         },
         "B sel:B go"},
        {"stick left", [&] { PadFrame(-1.0f); }, "A sel:A go"},
        {"highlight A", [&] { A()->SetHighlight(true); }, "A sel:A go"},
        {"unhighlight A", [&] { A()->SetHighlight(false); }, "A sel:A go"},
        {"click A", [&] { Click(A()); }, "- sel: wait"},
        {"d-pad left",
         [&]
         {
             m_input.padDown.insert(dilemmapanel::kPadLeft);
             PadFrame(0.0f);
         },
         "A sel:A go"},
    };
    for (const Step& step : steps)
    {
        step.act();
        EXPECT_EQ(State(), step.state) << "after " << step.event;
    }
    EXPECT_TRUE(Answers().empty());
}

// The stick chooses once its push (frame time × 200 × its sideways value)
// passes 0.065, and only while gamepad input is not blocked; the d-pad
// chooses either way. A hidden answer is not chosen.
TEST_F(DilemmaPanel, TheStickChoosesPastItsThresholdUnlessPadInputIsBlocked)
{
    struct Case
    {
        const char* name;
        i32 answers;
        float stick;
        u32 dpad;
        bool blocked;
        i32 choice;
    };
    const Case cases[] = {
        {"just past to the left", 2, -0.0200f, 0, false, Kind::kChoiceA},
        {"just short to the left", 2, -0.0190f, 0, false, Kind::kChoiceNone},
        {"just past to the right", 2, 0.0200f, 0, false, Kind::kChoiceB},
        {"past, blocked", 2, -0.0200f, 0, true, Kind::kChoiceNone},
        {"far past, blocked", 2, 1.0f, 0, true, Kind::kChoiceNone},
        {"d-pad left, blocked", 2, 0.0f, dilemmapanel::kPadLeft, true, Kind::kChoiceA},
        {"d-pad right, blocked", 2, 0.0f, dilemmapanel::kPadRight, true, Kind::kChoiceB},
        {"right to a hidden B", 1, 1.0f, 0, false, Kind::kChoiceNone},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Start(dilemmapanel::Dilemma(c.answers));
        ASSERT_TRUE(IsOpen(DravonDilemmasConfig::kEndOfDayPanel));
        GetGame().SetGamepadInputBlocked(c.blocked);
        if (c.dpad != 0)
            m_input.padDown.insert(c.dpad);
        PadFrame(c.stick);
        EXPECT_EQ(m_dillemas->GetChoice(), c.choice);
        EXPECT_EQ(Enabled(Continue2()), c.choice != Kind::kChoiceNone);
        GetGame().SetGamepadInputBlocked(false);
        m_dillemas->Close(nullptr);
        Frame();
    }
}

// What each way of closing records: the chosen answer, or the continue
// answer of a dilemma without answers; continue stays shut while nothing is
// chosen. The night's end waits only while the panel is open.
TEST_F(DilemmaPanel, ClosingRecordsTheChosenAnswerAndStopsTheAmbience)
{
    struct Case
    {
        const char* name;
        i32 answers;
        std::vector<const char*> clicks;
        bool closed;
        std::vector<std::string> diary;
    };
    const Case cases[] = {
        {"A then continue", 2, {Kind::kAnswerAName, Kind::kContinue2Name}, true, {"Quay/A"}},
        {"B then continue", 2, {Kind::kAnswerBName, Kind::kContinue2Name}, true, {"Quay/B"}},
        {"A, B, continue",
         2,
         {Kind::kAnswerAName, Kind::kAnswerBName, Kind::kContinue2Name},
         true,
         {"Quay/B"}},
        {"A twice, continue", 2, {Kind::kAnswerAName, Kind::kAnswerAName, Kind::kContinue2Name}, false, {}},
        {"nothing, continue", 2, {Kind::kContinue2Name}, false, {}},
        {"no answers, continue", 0, {Kind::kContinue1Name}, true, {"Quay/Continue"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GetDravonDiary().Clear();
        Start(dilemmapanel::Dilemma(c.answers));
        ASSERT_TRUE(IsOpen(DravonDilemmasConfig::kEndOfDayPanel));
        for (const char* button : c.clicks)
            Click(Dilemma(button));
        Frame();
        EXPECT_EQ(IsOpen(DravonDilemmasConfig::kEndOfDayPanel), !c.closed);
        EXPECT_EQ(GetDravonDilemmasConfig().IsDilemmaShown(), !c.closed);
        EXPECT_EQ(AmbiencePlays(), !c.closed);
        EXPECT_EQ(Answers(), c.diary);
        if (!c.closed)
        {
            m_dillemas->Close(nullptr);
            Frame();
        }
        EXPECT_EQ(m_dillemas->GetRootElement()->IsModalFlag(), 0u);
    }
}

// A panel that answered one dilemma starts the next with nothing chosen:
// the first click chooses, and continue waits for it.
TEST_F(DilemmaPanel, EveryOpeningStartsWithNoAnswerChosen)
{
    Start(dilemmapanel::Dilemma(2));
    Click(A());
    ASSERT_EQ(m_dillemas->GetChoice(), Kind::kChoiceA);
    Click(Continue2());
    Frame();
    ASSERT_EQ(Answers(), (std::vector<std::string>{"Quay/A"}));

    Start(dilemmapanel::Dilemma(2));
    ASSERT_TRUE(IsOpen(DravonDilemmasConfig::kEndOfDayPanel));
    EXPECT_EQ(State(), "- sel: wait");
    Click(A());
    EXPECT_EQ(State(), "A sel:A go");
}

// The back key and the pad's B leave the dilemma open and unanswered; the
// root keeps presses outside it out while it is open.
TEST_F(DilemmaPanel, TheBackKeyDoesNothing)
{
    Start(dilemmapanel::Dilemma(2));
    ASSERT_TRUE(IsOpen(DravonDilemmasConfig::kEndOfDayPanel));
    EXPECT_EQ(m_dillemas->GetRootElement()->IsModalFlag(), 2u);
    m_input.keysDown.insert(boxpanels::kEscape);
    m_input.padDown.insert(boxpanels::kPadB);
    Frame();
    Frame();
    EXPECT_TRUE(IsOpen(DravonDilemmasConfig::kEndOfDayPanel));
    EXPECT_TRUE(GetDravonDilemmasConfig().IsDilemmaShown());
    EXPECT_TRUE(Answers().empty());
}

// The sample's dilemma at the warehouse through the configuration the game
// loads: its texts are the sample's strings, and answer A records the
// shared bandages.
TEST_F(DilemmaPanel, TheSampleMedicIsAnsweredOnThePanel)
{
    DravonDilemmasConfig& config = GetDravonDilemmasConfig();
    ASSERT_TRUE(config.Load()) << m_log.All();
    GetDravonGlobalState().GetGameSetup().SetTimelineName(N("SampleTimeline"));
    config.SelectTimeline();
    GetEntityManager().SetSceneFileName("Warehouse");
    config.StartDilemma(true);
    ASSERT_TRUE(IsOpen(DravonDilemmasConfig::kEndOfDayPanel)) << m_log.All();

    struct Shown
    {
        UIElement* text;
        const char* key;
    };
    const Shown texts[] = {
        {InGroup(Kind::kAnswersGroupName, Kind::kTitleName), "Dilemmas/Warehouse/Medic/Title"},
        {InGroup(Kind::kAnswersGroupName, Kind::kDescriptionName), "Dilemmas/Warehouse/Medic/Continue"},
        {A()->FindElementByName("BUTTON_TEXT"), "Dilemmas/Warehouse/Medic/Share"},
        {B()->FindElementByName("BUTTON_TEXT"), "Dilemmas/Warehouse/Medic/Keep"},
        {Continue2()->FindElementByName("TEXT"), "UI/Dilemma/Continue"},
    };
    for (const Shown& shown : texts)
    {
        SCOPED_TRACE(shown.key);
        EXPECT_EQ(KeyOf(shown.text), shown.key);
        EXPECT_FALSE(EnglishText(shown.key).empty());
    }

    m_log.Clear();
    Click(A());
    Click(Continue2());
    Frame();
    EXPECT_FALSE(IsOpen(DravonDilemmasConfig::kEndOfDayPanel));
    EXPECT_EQ(Answers(), (std::vector<std::string>{"WarehouseMedic/BandagesShared"}));
    EXPECT_EQ(m_log.Count("NEW DIARY ENTRY: [WarehouseMedic] [BandagesShared]"), 1) << m_log.All();
    EXPECT_FALSE(config.IsDilemmaShown());
    // An end-of-day dilemma comes up once.
    config.StartDilemma(true);
    EXPECT_FALSE(IsOpen(DravonDilemmasConfig::kEndOfDayPanel));
}

// Parameters of another kind, or without their continue answer, are logged
// and leave those parts empty; the continue group still closes the panel.
TEST_F(DilemmaPanel, ParametersWithoutTheirPartsAreLoggedAndTheContinueGroupCloses)
{
    DravoDilemmEntry dilemma = dilemmapanel::Dilemma(0);
    DravonUIDillemasParams missing;
    missing.FillFrom(dilemma);
    missing.m_continueAnswer = nullptr;
    DravonUIPanelParams other;
    struct Case
    {
        const char* name;
        DravonUIPanelParams* params;
        const char* line;
    };
    const Case cases[] = {
        {"no continue answer", &missing, "has no continue answer"},
        {"other parameters", &other, "opened without dilemma parameters"},
        {"no parameters", nullptr, "opened without dilemma parameters"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_log.Clear();
        Screen().OpenPanel(DravonDilemmasConfig::kEndOfDayPanel, c.params);
        ASSERT_TRUE(IsOpen(DravonDilemmasConfig::kEndOfDayPanel));
        EXPECT_EQ(m_log.Count(c.line), 1) << m_log.All();
        EXPECT_TRUE(Shown(Group(Kind::kContinueGroupName)));
        EXPECT_EQ(TextureOf(InGroup(Kind::kContinueGroupName, Kind::kPictureName)).find("Gradient"),
                  std::string::npos);
        Click(Continue1());
        Frame();
        EXPECT_FALSE(IsOpen(DravonDilemmasConfig::kEndOfDayPanel));
        EXPECT_TRUE(Answers().empty());
    }
}

// A recipe without the two groups is logged at registration, and its
// dilemma still opens and closes; without "BUTTON_CONTINUE2" a chosen
// answer is the answer at once, so the night's end never waits for ever.
TEST_F(DilemmaPanel, ARecipeWithoutItsPartsIsLoggedAndTheDilemmaCanStillBeAnswered)
{
    m_log.Clear();
    ASSERT_NE(Screen().RegisterPanel(CreateDravonUIPanel<DravonUIDillemas>(), "PlainDilemma", "UI/MessageBox",
                                     "FRAME"),
              nullptr);
    EXPECT_EQ(m_log.Count("DillemaUI: 'BUTTONS_CONTINUE' element not found!"), 1) << m_log.All();
    EXPECT_EQ(m_log.Count("DillemaUI: 'BUTTONS_DILLEMAS' element not found!"), 1);
    DravoDilemmEntry plain = dilemmapanel::Dilemma(2);
    DravonUIDillemasParams params;
    params.FillFrom(plain);
    Screen().OpenPanel("PlainDilemma", &params);
    ASSERT_TRUE(IsOpen("PlainDilemma"));
    Panel<DravonUIDillemas>("PlainDilemma")->Close(nullptr);
    Frame();
    EXPECT_FALSE(IsOpen("PlainDilemma"));

    // The real recipe with its continue button gone.
    Start(dilemmapanel::Dilemma(2));
    ASSERT_TRUE(IsOpen(DravonDilemmasConfig::kEndOfDayPanel));
    Continue2()->Release();
    Frame();
    ASSERT_EQ(Continue2(), nullptr);
    Click(B());
    Frame();
    EXPECT_FALSE(IsOpen(DravonDilemmasConfig::kEndOfDayPanel));
    EXPECT_EQ(Answers(), (std::vector<std::string>{"Quay/B"}));
}
} // namespace dilemmapaneltest

namespace dilemmapaneltest
{
// Two dilemmas at one scene share one panel ("Dillemas" at the night's end,
// which asks again each frame while a dilemma is shown; "Escape" from the
// script): they come up one after the other, each answered for itself, and
// the night's end is free once both are. A waiting dilemma gone from the
// run's list meanwhile is let go unanswered.
TEST_F(DilemmaPanel, DilemmasSharingAPanelComeUpOneAfterTheOther)
{
    struct Case
    {
        const char* name;
        bool endOfDay;
        bool refill;
        std::vector<std::string> diary;
    };
    const Case cases[] = {
        {"end of day", true, false, {"Quay/Continue", "Quay/Second"}},
        {"scavenging", false, false, {"Quay/Continue", "Quay/Second"}},
        {"end of day, list refilled", true, true, {}},
        {"scavenging, list refilled", false, true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const char* panel =
            c.endOfDay ? DravonDilemmasConfig::kEndOfDayPanel : DravonDilemmasConfig::kScavengingPanel;
        const char* close = c.endOfDay ? Kind::kContinue1Name : DravonUIEscape::kContinueName;
        GetDravonDiary().Clear();
        DynarraySafe<DravoDilemmEntry>& list = GetDravonGlobalState().m_dilemmas;
        list.Free();
        list.Add(dilemmapanel::Dilemma(0, c.endOfDay));
        list.Add(dilemmapanel::Dilemma(0, c.endOfDay));
        list[1].m_continueAnswer.m_eventName = N("Second");
        list[1].m_continueAnswer.m_text = N("Quay/Second");
        DravonDilemmasConfig& config = GetDravonDilemmasConfig();
        config.StartDilemma(c.endOfDay);
        if (c.endOfDay)
            config.StartDilemma(true);
        ASSERT_EQ(config.GetOpenDilemmaCount(), 2);
        UIElement* texts = c.endOfDay ? Group(Kind::kContinueGroupName)
                                      : Screen().GetPanelController(panel)->GetRootElement();
        ASSERT_NE(texts, nullptr);
        UIElement* description = texts->FindElementByName(Kind::kDescriptionName);
        EXPECT_EQ(KeyOf(description), "Quay/Description");
        if (c.refill)
            list.Free();

        Click(Element(panel, close));
        Frame();
        if (!c.refill)
        {
            EXPECT_TRUE(IsOpen(panel));
            EXPECT_TRUE(config.IsDilemmaShown());
            EXPECT_EQ(KeyOf(description), "Quay/Second");
            EXPECT_TRUE(AmbiencePlays());
            Click(Element(panel, close));
            Frame();
        }
        EXPECT_FALSE(IsOpen(panel));
        EXPECT_FALSE(config.IsDilemmaShown());
        EXPECT_EQ(config.GetOpenDilemmaCount(), 0);
        EXPECT_FALSE(AmbiencePlays());
        EXPECT_EQ(Answers(), c.diary);
    }
}
} // namespace dilemmapaneltest

namespace dilemmapaneltest
{
// With the pad alone: A presses the panel's continue button, which waits
// for a chosen answer; the d-pad chooses. A dilemma without answers closes
// on A at once.
TEST_F(DilemmaPanel, ThePadAloneAnswersAndCloses)
{
    struct Case
    {
        const char* name;
        i32 answers;
        u32 dpad;
        std::vector<std::string> diary;
    };
    const Case cases[] = {
        {"right, then A", 2, dilemmapanel::kPadRight, {"Quay/B"}},
        {"left, then A", 2, dilemmapanel::kPadLeft, {"Quay/A"}},
        {"no answers, A", 0, 0, {"Quay/Continue"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GetDravonDiary().Clear();
        m_input.mode = boxpanels::kGamepadMode;
        Start(dilemmapanel::Dilemma(c.answers));
        ASSERT_TRUE(IsOpen(DravonDilemmasConfig::kEndOfDayPanel));
        if (c.answers > 0)
        {
            m_input.padDown.insert(boxpanels::kPadA);
            PadStep();
            EXPECT_TRUE(IsOpen(DravonDilemmasConfig::kEndOfDayPanel)) << "A before a choice";
            m_input.padDown.insert(c.dpad);
            PadStep();
        }
        m_input.padDown.insert(boxpanels::kPadA);
        PadStep();
        EXPECT_FALSE(IsOpen(DravonDilemmasConfig::kEndOfDayPanel));
        EXPECT_FALSE(GetDravonDilemmasConfig().IsDilemmaShown());
        EXPECT_EQ(Answers(), c.diary);
    }
}
} // namespace dilemmapaneltest
