// The scavenging dilemma panel ("Escape") over the sample's "UI/EscapeUI",
// opened by the real dilemmas configuration: which buttons each dilemma
// shows, what each answer and each way of closing records, and the
// ambience, which stops however the panel closes.
#include "DilemmaPanelFixture.h"
#include "game/flow/DravonFocusData.h"
#include "resources/Resource.h"
#include "ui/elements/UIPicture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace escapepaneltest
{
using Kind = DravonUIEscape;

class EscapePanel : public dilemmapanel::DilemmaPanelTest
{
protected:
    UIElement* A() { return Escape(Kind::kAnswerAName); }
    UIElement* B() { return Escape(Kind::kAnswerBName); }
    UIElement* Continue() { return Escape(Kind::kContinueName); }
    void StartEscape(i32 answers)
    {
        Start(dilemmapanel::Dilemma(answers, false));
        ASSERT_TRUE(IsOpen(DravonDilemmasConfig::kScavengingPanel));
    }
};

TEST_F(EscapePanel, TheOpeningShowsTheOfferedAnswersOrContinue)
{
    struct Case
    {
        i32 answers;
        bool aShown;
        bool bShown;
        bool continueShown;
    };
    const Case cases[] = {{2, true, true, false}, {1, true, false, false}, {0, false, false, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.answers);
        StartEscape(c.answers);
        EXPECT_EQ(KeyOf(Escape(Kind::kTitleName)), "Quay/Title");
        EXPECT_EQ(KeyOf(Escape(Kind::kDescriptionName)), "Quay/Description");
        EXPECT_EQ(Shown(A()), c.aShown);
        EXPECT_EQ(Enabled(A()), c.aShown);
        EXPECT_EQ(Shown(B()), c.bShown);
        EXPECT_EQ(Enabled(B()), c.bShown);
        EXPECT_EQ(Shown(Continue()), c.continueShown);
        EXPECT_EQ(Enabled(Continue()), c.continueShown);
        if (c.aShown)
            EXPECT_EQ(KeyOf(A()->FindElementByName("BUTTON_TEXT")), "Quay/A");
        EXPECT_TRUE(A()->IsClickableWithGamepad());
        EXPECT_TRUE(B()->IsClickableWithGamepad());
        EXPECT_EQ(Panel<Kind>(DravonDilemmasConfig::kScavengingPanel)->GetRootElement()->IsModalFlag(), 2u);
        EXPECT_TRUE(AmbiencePlays());
        Panel<Kind>(DravonDilemmasConfig::kScavengingPanel)->Close(nullptr);
        Frame();
    }
}

// Each way out: what the diary records, and that the panel, its hold on
// the night's end and its ambience are gone.
TEST_F(EscapePanel, EveryWayOutRecordsItsAnswerAndStopsTheAmbience)
{
    struct Case
    {
        const char* name;
        i32 answers;
        const char* button;
        bool backKey;
        const char* diary;
    };
    const Case cases[] = {
        {"answer A", 2, Kind::kAnswerAName, false, "Quay/A"},
        {"answer B", 2, Kind::kAnswerBName, false, "Quay/B"},
        {"continue", 0, Kind::kContinueName, false, "Quay/Continue"},
        {"the back key", 2, nullptr, true, "Quay/Continue"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GetDravonDiary().Clear();
        StartEscape(c.answers);
        ASSERT_TRUE(AmbiencePlays());
        if (c.button != nullptr)
            Click(Escape(c.button));
        if (c.backKey)
            m_input.keysDown.insert(boxpanels::kEscape);
        Frame();
        EXPECT_FALSE(IsOpen(DravonDilemmasConfig::kScavengingPanel));
        EXPECT_FALSE(GetDravonDilemmasConfig().IsDilemmaShown());
        EXPECT_EQ(Answers(), std::vector<std::string>{c.diary});
        EXPECT_FALSE(AmbiencePlays());
        EXPECT_EQ(Panel<Kind>(DravonDilemmasConfig::kScavengingPanel)->GetRootElement()->IsModalFlag(), 0u);
    }
}

// Both panels show whoever is focused as their dilemma comes up, not who
// was focused when the panel was made.
TEST_F(EscapePanel, BothPanelsShowTheDwellerFocusedAtTheOpening)
{
    DravonFocusData& focus = GetDravonGameDelegate().GetFocusData();
    struct Case
    {
        bool endOfDay;
        const char* dweller;
        const char* portrait;
    };
    const Case cases[] = {{true, "Edda", "Checker_16x16"},
                          {true, "Jonas", "Gradient_32x8"},
                          {false, "Edda", "Checker_16x16"},
                          {false, "Jonas", "Gradient_32x8"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.dweller) + (c.endOfDay ? " at the night's end" : " while scavenging"));
        focus.SetFocusedDweller(MakeDweller(c.dweller, c.portrait));
        Start(dilemmapanel::Dilemma(2, c.endOfDay));
        const char* panel =
            c.endOfDay ? DravonDilemmasConfig::kEndOfDayPanel : DravonDilemmasConfig::kScavengingPanel;
        ASSERT_TRUE(IsOpen(panel));
        UIElement* portrait = Element(panel, "PORTRAIT");
        ASSERT_NE(portrait, nullptr);
        const Resource* texture = static_cast<UIPicture*>(portrait)->GetTexture(0);
        ASSERT_NE(texture, nullptr);
        EXPECT_NE(std::string(texture->GetName()).find(c.portrait), std::string::npos) << texture->GetName();
        Screen().GetPanelController(panel)->Close(nullptr);
        Frame();
    }
    focus.SetFocusedDweller(nullptr);
}

// A second click on an answer while the panel closes records nothing more.
TEST_F(EscapePanel, AnAnswerIsRecordedOnce)
{
    StartEscape(2);
    Kind* panel = Panel<Kind>(DravonDilemmasConfig::kScavengingPanel);
    panel->Answer(0);
    panel->Answer(1);
    panel->Close(nullptr);
    Frame();
    EXPECT_EQ(Answers(), std::vector<std::string>{"Quay/A"});
}
} // namespace escapepaneltest

namespace escapepaneltest
{
// With the pad alone: the focus the stick moves lands only on buttons made
// focusable with the pad, and A clicks only those clickable with it. A
// shown one is there, an answer or, without answers, continue; clicking it
// answers and closes, and the night's end no longer waits.
TEST_F(EscapePanel, ThePadCanReachAButtonThatAnswers)
{
    struct Case
    {
        i32 answers;
        const char* button;
        const char* diary;
    };
    const Case cases[] = {
        {2, Kind::kAnswerAName, "Quay/A"},
        {1, Kind::kAnswerAName, "Quay/A"},
        {0, Kind::kContinueName, "Quay/Continue"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.answers);
        GetDravonDiary().Clear();
        StartEscape(c.answers);
        std::vector<std::string> reachable;
        for (UIElement* button : {A(), B(), Continue()})
            if (Shown(button) && (button->GetFlags() & UIFLAG_FOCUSABLEWITHGAMEPAD) != 0 &&
                button->IsClickableWithGamepad())
                reachable.push_back(button->GetName().c_str());
        ASSERT_FALSE(reachable.empty());
        EXPECT_EQ(reachable[0], c.button);
        Click(Escape(c.button));
        Frame();
        EXPECT_FALSE(IsOpen(DravonDilemmasConfig::kScavengingPanel));
        EXPECT_FALSE(GetDravonDilemmasConfig().IsDilemmaShown());
        EXPECT_EQ(Answers(), std::vector<std::string>{c.diary});
    }
}
} // namespace escapepaneltest
