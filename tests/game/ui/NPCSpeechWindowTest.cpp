// The quest window of a stranger ("NPCSpeechWindow") over the sample's
// "UI/VisitUI", opened through the delegate's NPC-speech hook from a real
// quest on the NPC: the set each kind of request gets, the items asked for,
// what each answer writes into the window data and the quest (the demands
// paid from the stock, the yes event in the diary), and a window that goes
// on without its dweller or NPC.
#include "VisitPanelFixture.h"
#include "core/log/GameConsole.h"
#include "game/characters/DravonNPCSpeechQuest.h"
#include "game/characters/DravonNPCSpeechQuestConfig.h"
#include "game/story/DravonDiary.h"
#include "game/ui/panels/DravonUIPanelNPCSpeechWindow.h"
#include "game/ui/panels/DravonUIPanelParams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace npcspeechwindowtest
{
using visitpanel::N;
using Dialogue = DravonUIVisitDialogue;
constexpr i32 kQuestId = 57;

TEST(NPCSpeechWindowChoice, TheSetFollowsPaymentDeclineAndOnlyYes)
{
    using W = DravonUIPanelNPCSpeechWindow;
    const struct
    {
        bool canPay, allowDecline, onlyYes;
        const char* kind;
    } rows[] = {
        {false, true, true, "CANTPAY2"},    {true, true, true, "PAY2_OR_NOT"},
        {true, true, false, "PAY2_OR_NOT"}, {true, false, true, "PAY3"},
        {true, false, false, "PAY2"},
    };
    for (const auto& row : rows)
        EXPECT_STREQ(W::ChooseButtonSet(row.canPay, row.allowDecline, row.onlyYes), row.kind)
            << row.canPay << row.allowDecline << row.onlyYes;
}

class NPCSpeechWindow : public visitpanel::VisitPanelsTest
{
protected:
    void SetUp() override
    {
        VisitPanelsTest::SetUp();
        GetDravonDiary().Clear();
        ASSERT_NE(Screen().RegisterPanel(CreateDravonUIPanel<DravonUIPanelNPCSpeechWindow>(),
                                         "NPCSpeechWindow", "UI/VisitUI", nullptr),
                  nullptr);
        m_config = std::make_unique<DravonNPCSpeechQuestConfig>();
        m_config->m_componentId = kQuestId;
        m_config->m_eventOnIntroDialogue = NameString();
        m_config->m_data.m_questTitle = N("Visits/Neighbour/Title");
        m_config->m_data.m_questDescription = N("Visits/Neighbour/Description");
        m_npc = m_visitor;
        m_npc->AddTag(N(DravonNPCSpeechQuest::kWindowActionTag));
        m_quest = static_cast<DravonNPCSpeechQuest*>(m_config->CreateComponent(0));
        m_npc->AddComponent(m_quest);
    }
    void TearDown() override
    {
        GetDravonDiary().Clear();
        VisitPanelsTest::TearDown();
        m_config.reset();
    }

    void Demand(const char* item, u32 count)
    {
        DynarraySafe<DravonVisitItemSetEntry>& demands = m_config->m_data.m_demands;
        if (demands.IsEmpty())
            demands.Grow(1, true);
        demands[0].m_items.Add(DravonSimpleItemListEntry(N(item), count));
    }
    // The NPC's quest window for Ada, as her talk with the NPC opens it.
    void Open(DravonGameEntity* dweller)
    {
        GetDravonGameDelegate().OnNPCSpeechWindowAction(kQuestId, dweller, m_npc);
        ASSERT_EQ(Screen().GetActivePanelName(), N("NPCSpeechWindow"));
    }
    DravonUIPanelNPCSpeechWindow& Window() { return *Panel<DravonUIPanelNPCSpeechWindow>("NPCSpeechWindow"); }
    bool IsOpen() { return Screen().GetActivePanelName() == N("NPCSpeechWindow"); }
    UIElement* Button(Dialogue::Answer answer) { return Window().GetDialogue().GetButton(answer); }
    i32 Answer() const { return m_config->m_data.m_questAnswer; }

    std::unique_ptr<DravonNPCSpeechQuestConfig> m_config;
    DravonItemEntity* m_npc = nullptr;
    DravonNPCSpeechQuest* m_quest = nullptr;
};

TEST_F(NPCSpeechWindow, TheQuestsKindPicksTheSetAndADemandlessRequestHidesTheItems)
{
    // Nothing asked for: the items hidden, and it counts as payable.
    Open(m_ada);
    EXPECT_EQ(Window().GetQuest(), m_quest);
    EXPECT_EQ(ShownSets(Window().GetDialogue()), (std::vector<std::string>{"BUTTONS_PAY2"}));
    EXPECT_FALSE(Element("NPCSpeechWindow", "ITEMS")->IsVisibleFlag());
    ASSERT_NE(Description(Window().GetDialogue()), nullptr);
    EXPECT_EQ(Description(Window().GetDialogue())->GetTextKey(), N("Visits/Neighbour/Description"));
    EXPECT_EQ(Description(Window().GetDialogue())->GetFormPrimary(), 1u);
    Screen().ClosePanel(true);

    const struct
    {
        bool allowDecline, onlyYes;
        u32 woodInStock;
        const char* set;
    } rows[] = {
        {false, false, 0, "BUTTONS_CANTPAY2"},
        {true, true, 3, "BUTTONS_PAY2_OR_NOT"},
        {false, true, 3, "BUTTONS_PAY3"},
        {false, false, 3, "BUTTONS_PAY2"},
    };
    Demand("Wood", 3);
    Demand("Bandages", 1);
    for (const auto& row : rows)
    {
        m_config->m_allowDecline = row.allowDecline;
        m_config->m_onlyYes = row.onlyYes;
        Stock().GetElements().Clear();
        Stock().AddItems(N("Wood"), row.woodInStock);
        Stock().AddItems(N("Bandages"), row.woodInStock > 0 ? 1 : 0);
        Open(m_ada);
        EXPECT_EQ(ShownSets(Window().GetDialogue()), (std::vector<std::string>{row.set}));
        EXPECT_TRUE(Element("NPCSpeechWindow", "ITEMS")->IsVisibleFlag()) << row.set;
        EXPECT_EQ(SlotCounts(Window().GetDialogue()), (std::vector<std::u16string>{u"3", u""}));
        Screen().ClosePanel(true);
    }
}

TEST_F(NPCSpeechWindow, EachAnswerTagsTheNPCAndReachesTheWindowData)
{
    m_config->m_allowDecline = true;
    const struct
    {
        Dialogue::Answer button;
        i32 answer;
    } rows[] = {
        {Dialogue::kAnswerExit, DravonNPCSpeechWindowData::kAnswerDecline},
        {Dialogue::kAnswerWait, DravonNPCSpeechWindowData::kAnswerPostpone},
    };
    for (const auto& row : rows)
    {
        m_npc->RemoveTag(N(DravonUIPanelNPCSpeechWindow::kSpokenTag));
        m_config->m_data.m_questAnswer = DravonNPCSpeechWindowData::kAnswerNone;
        Open(m_ada);
        Click(Button(row.button));
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(Answer(), row.answer);
        EXPECT_TRUE(m_npc->HasTag(DravonUIPanelNPCSpeechWindow::kSpokenTag));
        EXPECT_FALSE(m_quest->IsCompleted());
    }

    // CANTHELP of an unpayable request asks the NPC to wait; the pad's A
    // presses it, the back key does nothing.
    Demand("Wood", 2);
    m_config->m_data.m_questAnswer = DravonNPCSpeechWindowData::kAnswerNone;
    input.mode = boxpanels::kGamepadMode;
    Open(m_ada);
    input.keysDown.insert(boxpanels::kEscape);
    Frame();
    EXPECT_TRUE(IsOpen());
    input.padDown.insert(boxpanels::kPadA);
    Frame();
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Answer(), DravonNPCSpeechWindowData::kAnswerPostpone);
}

TEST_F(NPCSpeechWindow, OkPaysCompletesTheQuestAndLogsItsEvent)
{
    Demand("Wood", 2);
    Stock().AddItems(N("Wood"), 5);
    m_config->m_eventGroupAfterYesAnswer = N("Visitors");
    m_config->m_eventAfterYesAnswer = N("FilterBought");
    Open(m_ada);
    Click(Button(Dialogue::kAnswerOk));
    EXPECT_EQ(Answer(), DravonNPCSpeechWindowData::kAnswerYes);
    EXPECT_TRUE(m_quest->IsCompleted());
    EXPECT_EQ(Stock().GetItemCount(N("Wood")), 3);
    EXPECT_EQ(GetDravonDiary().GetDaysFromEvent(N("Visitors"), N("FilterBought")), 0);

    // An event without a group is reported, and the payment still made.
    m_quest->SetCompleted(false);
    m_config->m_eventGroupAfterYesAnswer = NameString();
    m_config->m_eventAfterYesAnswer = N("Orphan");
    Open(m_ada);
    m_log.Clear();
    Click(Button(Dialogue::kAnswerOk));
    EXPECT_EQ(m_log.Count("[ERROR] NULL GROUP FOR EVENT Orphan"), 1) << m_log.All();
    EXPECT_TRUE(m_quest->IsCompleted());
    EXPECT_EQ(Stock().GetItemCount(N("Wood")), 1);
}

TEST_F(NPCSpeechWindow, ItGoesOnWithoutItsDwellerAndSkipsAGoneNPC)
{
    // No dweller: the masculine form.
    Open(nullptr);
    EXPECT_EQ(Description(Window().GetDialogue())->GetFormPrimary(), 0u);
    Screen().ClosePanel(true);

    // The NPC and its quest gone while the window is open: nothing is paid
    // to nobody.
    Demand("Wood", 2);
    Stock().AddItems(N("Wood"), 2);
    DravonItemEntity* stranger = MakeCharacter("Stranger", true, false);
    stranger->AddTag(N(DravonNPCSpeechQuest::kWindowActionTag));
    stranger->AddComponent(static_cast<DravonNPCSpeechQuest*>(m_config->CreateComponent(0)));
    GetDravonGameDelegate().OnNPCSpeechWindowAction(kQuestId, m_ada, stranger);
    ASSERT_TRUE(IsOpen());
    UIElement* ok = Button(Dialogue::kAnswerOk);
    ASSERT_NE(ok, nullptr);
    delete stranger;
    EXPECT_EQ(Window().GetNPC(), nullptr);
    EXPECT_EQ(Window().GetWindowData(), nullptr);
    Click(ok);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Stock().GetItemCount(N("Wood")), 2);

    // No window data (no quest answered): nothing shown, no answer.
    DravonUIPanelNPCSpeechWindowParams empty;
    Screen().OpenPanel("NPCSpeechWindow", &empty);
    EXPECT_EQ(Window().GetWindowData(), nullptr);
    EXPECT_EQ(Window().GetOpenSound(), N(DravonUIVisitDialogue::kOpenSound));
}

TEST_F(NPCSpeechWindow, AnOpeningWithoutWindowDataKeepsNoButtonsOfTheLastOne)
{
    Open(m_ada);
    ASSERT_EQ(ShownSets(Window().GetDialogue()), (std::vector<std::string>{"BUTTONS_PAY2"}));
    Screen().ClosePanel(true);

    // The quest named, its window not filled: the last opening's OK must
    // neither show nor answer the pad.
    DravonUIPanelNPCSpeechWindowParams unfilled;
    unfilled.m_npc = m_npc;
    unfilled.m_user = m_ada;
    unfilled.m_quest = m_quest;
    Screen().OpenPanel("NPCSpeechWindow", &unfilled);
    ASSERT_TRUE(IsOpen());
    EXPECT_TRUE(ShownSets(Window().GetDialogue()).empty());
    EXPECT_EQ(Button(Dialogue::kAnswerOk), nullptr);
    input.mode = boxpanels::kGamepadMode;
    input.padDown.insert(boxpanels::kPadA);
    Frame();
    EXPECT_FALSE(m_quest->IsCompleted());
    EXPECT_FALSE(m_npc->HasTag(DravonUIPanelNPCSpeechWindow::kSpokenTag));
}
} // namespace npcspeechwindowtest
