// The visitor panel ("Visit") over the sample's "UI/VisitUI": which answer
// set each kind of visit gets, what each answer does to the visit (the
// real kinds where the answer shows in the shelter), the pad and back keys,
// and a panel that goes on without its dweller, its visit or its elements.
#include "VisitPanelFixture.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/story/visits/DravonItemsVisitEntries.h"
#include "game/story/visits/DravonVisitEntry.h"
#include "game/story/visits/DravonVisitEntryKinds.h"
#include "game/ui/panels/DravonUIPanelVisit.h"
#include "game/ui/panels/DravonUIPanelVisitParams.h"
#include "game/ui/panels/PendingClose.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace visitpaneltest
{
using visitpanel::N;
using Dialogue = DravonUIVisitDialogue;

// A visit of a chosen mode and answerability that records its answers.
class RecordingVisit : public DravonVisitEntry
{
public:
    // The mode and the help flag are fixed here and come back unchanged from the two overrides, so
    // a test picks the answer set without any stock or demand behind it.
    RecordingVisit(i32 mode, bool canHelp) : m_mode(mode), m_canHelp(canHelp)
    {
        m_visitTitle = N("Visits/Tinker/Title");
        m_visitDescription = N("Visits/Tinker/Description");
    }
    bool CanHelp() const override { return m_canHelp; }
    i32 GetPanelMode() const override { return m_mode; }
    // None of the five overrides calls its base, so an answer leaves m_state as it was; tests of
    // this class compare the recorded answers and leave the state checks to the real visit kinds.
    void OnAccept() override { answers.push_back("accept"); }
    void OnWait() override { answers.push_back("wait"); }
    void OnRefuse() override { answers.push_back("refuse"); }
    void OnCannotHelp() override { answers.push_back("cannot help"); }
    void OnPostpone() override { answers.push_back("postpone"); }

    // Kept in call order, duplicates included, so comparing the whole vector catches a wrong
    // answer, a lost one and a repeated one alike.
    std::vector<std::string> answers;

private:
    i32 m_mode;
    bool m_canHelp;
};

class VisitPanel : public visitpanel::VisitPanelsTest
{
protected:
    // The base goes first because it prepares the screen that the panel is registered on. The name
    // "Visit" given here is the key that the helpers below open, look up and compare by.
    void SetUp() override
    {
        VisitPanelsTest::SetUp();
        EnsureDravonVisitEntryKindsRegistered();
        // A fatal check, because Visit() dereferences the looked-up panel without testing it.
        ASSERT_NE(
            Screen().RegisterPanel(CreateDravonUIPanel<DravonUIPanelVisit>(), "Visit", "UI/VisitUI", nullptr),
            nullptr);
    }

    // Needs the registration from SetUp; the same controller serves every opening within a test,
    // so state left by an earlier visit would show up in the next one.
    DravonUIPanelVisit& Visit() { return *Panel<DravonUIPanelVisit>("Visit"); }
    // The parameters live only for this call, so whatever the panel needs later it must take over
    // while opening. The visit and the dweller stay owned by the caller, and either may be null. A
    // failed check in here ends this helper only, not the test that called it.
    void Open(DravonVisitEntry* visit, DravonGameEntity* dweller)
    {
        DravonUIPanelVisitParams params;
        params.m_visit = visit;
        params.m_visitor = m_visitor;
        params.m_dweller = dweller;
        Screen().OpenPanel("Visit", &params);
        ASSERT_EQ(Screen().GetActivePanelName(), N("Visit"));
    }
    bool IsOpen() { return Screen().GetActivePanelName() == N("Visit"); }
    // Gives null when the current set has no button for the answer. Ask again after each Open,
    // since another visit may bring another set.
    UIElement* Button(Dialogue::Answer answer) { return Visit().GetDialogue().GetButton(answer); }
};

// Joins the two halves of a choice, such as BUTTONS_CANTPAY with POSTPONE, into the element name
// the recipe uses. The returned string is copied before the temporary name is destroyed.
std::string SetName(const DravonUIPanelVisit::ButtonSetChoice& choice)
{
    return DravonUIVisitDialogue::ButtonSetName(choice.Kind, choice.Suffix).c_str();
}

// The choice is a static function, so no panel is needed. A pregnant dweller asked to go along
// gets CANTPAY without a postpone, whatever the other flags say. Otherwise a visit that can be
// helped gets NORMAL, an item demand that cannot be met gets CANTPAY and the remaining kinds get
// CANTHELP, each with POSTPONE added when that is offered. So a demand with canHelp false and
// postponable true gives BUTTONS_CANTPAYPOSTPONE.
TEST(VisitPanelChoice, TheSetFollowsTheModeTheShelterThePostponeAndAPregnantDweller)
{
    using V = DravonVisitEntry;
    const struct
    {
        i32 mode;
        bool canHelp, postponable, pregnant;
        const char* set;
    } rows[] = {
        {V::kPanelDemand, false, true, false, "BUTTONS_CANTPAYPOSTPONE"},
        {V::kPanelDemand, false, false, false, "BUTTONS_CANTPAY"},
        {V::kPanelDemand, true, true, false, "BUTTONS_NORMALPOSTPONE"},
        {V::kPanelDemand, true, false, true, "BUTTONS_NORMAL"},
        {V::kPanelDemandCharacter, true, true, true, "BUTTONS_CANTPAY"},
        {V::kPanelDemandCharacter, false, true, true, "BUTTONS_CANTPAY"},
        {V::kPanelDemandCharacter, true, false, false, "BUTTONS_NORMAL"},
        {V::kPanelDemandCharacter, false, true, false, "BUTTONS_CANTHELPPOSTPONE"},
        {V::kPanelPlain, false, false, true, "BUTTONS_CANTHELP"},
        {V::kPanelOffer, true, false, true, "BUTTONS_NORMAL"},
        {V::kPanelEndWar, true, true, false, "BUTTONS_NORMALPOSTPONE"},
    };
    // The row's values go into the failure message, since all rows share one expectation.
    for (const auto& row : rows)
        EXPECT_EQ(SetName(DravonUIPanelVisit::ChooseButtonSet(row.mode, row.canHelp, row.postponable,
                                                              row.pregnant)),
                  row.set)
            << "mode " << row.mode << " help " << row.canHelp << " postpone " << row.postponable
            << " pregnant " << row.pregnant;

    // Postponing is offered once, or without end.
    const struct
    {
        // Offered when the visit can be postponed and is either neverending or not yet postponed.
        // The second row has been postponed once and is refused; the third differs only in being
        // neverending and is offered again.
        bool can, neverending, postponed, offered;
    } postpones[] = {{true, false, false, true},
                     {true, false, true, false},
                     {true, true, true, true},
                     {false, true, false, false}};
    for (const auto& row : postpones)
    {
        // A fresh visit for each row, so nothing but the three flags set below can decide the
        // result.
        DravonVisitEntry visit;
        visit.m_canBePostponed = row.can;
        visit.m_neverendingPostpone = row.neverending;
        visit.m_postponed = row.postponed;
        EXPECT_EQ(DravonUIPanelVisit::OffersPostpone(visit), row.offered)
            << row.can << row.neverending << row.postponed;
    }
    // A name past the buffer is cut, not overrun.
    EXPECT_EQ(
        std::string(DravonUIVisitDialogue::ButtonSetName(std::string(400, 'K').c_str(), "POSTPONE").c_str())
            .size(),
        DravonUIVisitDialogue::kButtonSetNameSize - 1);
}

TEST_F(VisitPanel, ADemandShowsItsItemsAndTheSetTheStockAllows)
{
    // A real demand instead of the recording visit, so whether it can be helped follows from the
    // stock.
    DravonDemandItemsVisitEntry neighbour;
    neighbour.m_visitTitle = N("Visits/Neighbour/Title");
    neighbour.m_visitDescription = N("Visits/Neighbour/Description");
    neighbour.m_canBePostponed = true;
    // Grow gives the index of the new set. The reference points into m_demands, so the set is
    // filled before the array could grow again.
    DravonVisitItemSetEntry& set = neighbour.m_demands[neighbour.m_demands.Grow(1, true)];
    set.m_items.Add(DravonSimpleItemListEntry(N("Wood"), 2));
    set.m_items.Add(DravonSimpleItemListEntry(N("Bandages"), 1));

    // The stock has no wood or bandages yet, so the demand cannot be met, and being postponable it
    // gets the CANTPAY set with the postpone button.
    Open(&neighbour, m_ada);
    // Taken once and read again after the panel was closed and reopened: the dialogue belongs to
    // the panel, not to one opening.
    const Dialogue& dialogue = Visit().GetDialogue();
    EXPECT_EQ(ShownSets(dialogue), (std::vector<std::string>{"BUTTONS_CANTPAYPOSTPONE"}))
        << "the other sets of the recipe are gone";
    EXPECT_EQ(SlotCounts(dialogue), (std::vector<std::u16string>{u"2", u""}))
        << "a single piece shows no number";
    UIElement* items = Element("Visit", "ITEMS");
    ASSERT_NE(items, nullptr);
    EXPECT_TRUE(items->IsVisibleFlag()) << "the demand's preset shows the items";
    ASSERT_NE(Description(dialogue), nullptr);
    EXPECT_EQ(Description(dialogue)->GetTextKey(), N("Visits/Neighbour/Description"));
    EXPECT_EQ(Description(dialogue)->GetFormPrimary(), 1u) << "Ada answers: the feminine form";
    // The CANTPAY set has no OK button, so a demand that cannot be met cannot be accepted by a
    // click either.
    EXPECT_EQ(Button(Dialogue::kAnswerOk), nullptr);
    ASSERT_NE(Button(Dialogue::kAnswerCantHelp), nullptr);
    ASSERT_NE(Button(Dialogue::kAnswerPostpone), nullptr);

    // With the wood and the bandage in the stock the neighbour can be paid:
    // OK pays her, closes the panel and tells Ada to stop.
    Screen().ClosePanel(true);
    // One piece of wood more than the two demanded, and exactly the one bandage. Both go in before
    // the panel reopens, because the set is checked for that opening.
    Stock().AddItems(N("Wood"), 3);
    Stock().AddItems(N("Bandages"), 1);
    Open(&neighbour, m_ada);
    EXPECT_EQ(ShownSets(dialogue), (std::vector<std::string>{"BUTTONS_NORMALPOSTPONE"}));
    // Counted just before the click, so only the stop ordered by the answer is measured, whatever
    // the earlier opening and closing did.
    const int stops = Card(m_ada).stops;
    Click(Button(Dialogue::kAnswerOk));
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Card(m_ada).stops, stops + 1);
    // 3 pieces of wood less the 2 demanded leave 1, and 1 bandage less 1 leaves none, so payment
    // takes the demanded amounts and not the whole pile.
    EXPECT_EQ(Stock().GetItemCount(N("Wood")), 1);
    EXPECT_EQ(Stock().GetItemCount(N("Bandages")), 0);
    EXPECT_EQ(neighbour.m_state, DravonVisitEntry::kFinished);
}

TEST_F(VisitPanel, AnOfferIsAcceptedIntoTheStockAndAPlainVisitResetsTheItems)
{
    DravonGiveItemsVisitEntry tinker;
    tinker.m_visitTitle = N("Visits/Tinker/Title");
    tinker.m_visitDescription = N("Visits/Tinker/Description");
    tinker.m_itemsToGive.Add(DravonSimpleItemListEntry(N("Wood"), 2));
    Open(&tinker, m_ada);
    // This visit was not made postponable, so the set is NORMAL without the postpone button.
    EXPECT_EQ(ShownSets(Visit().GetDialogue()), (std::vector<std::string>{"BUTTONS_NORMAL"}));
    EXPECT_TRUE(Element("Visit", "ITEMS")->IsVisibleFlag());
    Click(Button(Dialogue::kAnswerOk));
    EXPECT_EQ(Stock().GetItemCount(N("Wood")), 2);
    EXPECT_EQ(tinker.m_state, DravonVisitEntry::kFinished);

    // A plain visit goes back to the recipe's own state: no items.
    DravonVisitEntry plain;
    plain.m_visitDescription = N("Visits/Apprentice/Description");
    plain.m_canBePostponed = true;
    Open(&plain, m_ada);
    EXPECT_FALSE(Element("Visit", "ITEMS")->IsVisibleFlag());
    // The panel has just shown the tinker's wood, so its slot must be removed and not merely
    // hidden with the line.
    EXPECT_EQ(Visit().GetDialogue().GetItemsLine()->GetFirstChild(), nullptr);
    Click(Button(Dialogue::kAnswerPostpone));
    EXPECT_EQ(plain.m_state, DravonVisitEntry::kPostponed);
    // This flag is what OffersPostpone reads next time: unless the visit is neverending, it will
    // not be offered a second postpone.
    EXPECT_TRUE(plain.m_postponed);
}

// Each row picks with canHelp the set that holds its button: NORMAL has OK, EXIT and POSTPONE, the
// other has CANTHELP.
TEST_F(VisitPanel, EachButtonGivesItsAnswerOnceAndThePadAnswersTheSet)
{
    const struct
    {
        bool canHelp;
        Dialogue::Answer button;
        const char* answer;
    } rows[] = {
        {true, Dialogue::kAnswerOk, "accept"},
        {true, Dialogue::kAnswerExit, "refuse"},
        {true, Dialogue::kAnswerPostpone, "postpone"},
        {false, Dialogue::kAnswerCantHelp, "cannot help"},
    };
    for (const auto& row : rows)
    {
        RecordingVisit visit(DravonVisitEntry::kPanelPlain, row.canHelp);
        // Set on all rows, although only the postpone row clicks that button; without it the
        // button would not be in the set.
        visit.m_canBePostponed = true;
        Open(&visit, m_ada);
        UIElement* button = Button(row.button);
        ASSERT_NE(button, nullptr) << row.answer;
        // Both clicks go in before the update that finishes the close, so the second hits a button
        // that is still there. The panel has to remember that it has answered, or the vector would
        // hold two entries.
        Screen().SimulateClick(button);
        Screen().SimulateClick(button);
        Screen().UpdateActivePanel();
        EXPECT_EQ(visit.answers, (std::vector<std::string>{row.answer})) << "a second press answers nothing";
        EXPECT_FALSE(IsOpen()) << row.answer;
    }
    RecordingVisit waiting(DravonVisitEntry::kPanelPlain, true);
    Open(&waiting, m_ada);
    // Given to the panel directly, since none of the rows above reaches this answer through a
    // button.
    Visit().Answer(Dialogue::kAnswerWait);
    EXPECT_EQ(waiting.answers, (std::vector<std::string>{"wait"}));

    // The pad's A is OK or CANTHELP, whichever the set holds; Escape does
    // nothing, the pad's B refuses.
    input.mode = boxpanels::kGamepadMode;
    for (bool canHelp : {true, false})
    {
        RecordingVisit visit(DravonVisitEntry::kPanelPlain, canHelp);
        Open(&visit, m_ada);
        input.keysDown.insert(boxpanels::kEscape);
        Frame();
        EXPECT_TRUE(IsOpen()) << "the back key leaves the player to answer";
        input.padDown.insert(boxpanels::kPadA);
        Frame();
        // Exactly one entry also proves that the Escape frame before it added no answer.
        EXPECT_EQ(visit.answers, (std::vector<std::string>{canHelp ? "accept" : "cannot help"}));
        EXPECT_FALSE(IsOpen());
    }
    RecordingVisit refused(DravonVisitEntry::kPanelPlain, true);
    Open(&refused, m_ada);
    input.padDown.insert(boxpanels::kPadB);
    Frame();
    EXPECT_EQ(refused.answers, (std::vector<std::string>{"refuse"}));
}

// The panel is opened by the visit itself here, not by Open, so this checks that the visit passes
// on its own address, the caller and the dweller.
TEST_F(VisitPanel, TheCallerAnsweredAtTheDoorOpensItAndHearsTheAnswer)
{
    // The sample's caller, spawned by its visit; Ada opens the door.
    DravonVisitEntry visit;
    visit.m_visitDescription = N("Visits/Apprentice/Description");
    visit.m_templatesToSpawn.Add(N("Characters/VisitorEntity"));
    visit.SpawnVisitors();
    // The log is printed on failure because a spawn that fails leaves nothing else to look at.
    ASSERT_EQ(visit.GetSpawnedVisitors().Size(), 1) << m_log.All();
    DravonGameEntity* caller = visit.GetSpawnedVisitors()[0].Get();
    ASSERT_NE(caller, nullptr);
    visit.OnVisitAction(caller, m_ada);
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(Visit().GetVisit(), &visit);
    EXPECT_EQ(Visit().GetVisitor(), caller);
    EXPECT_EQ(Visit().GetDweller(), m_ada);
    EXPECT_EQ(Screen().GetPanelController("Visit")->GetOpenSound(), N(DravonUIVisitDialogue::kOpenSound));

    // EXIT is the refusing answer, and with a real visit it ends as a value on the caller's
    // blackboard, where the caller's side can read it.
    Click(Button(Dialogue::kAnswerExit));
    // Null while the variable has not been written, so it is checked before it is read.
    const i32* result = GetNPCRequestResultVariable(caller->GetAIBlackboard());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(*result, DravonVisitEntry::kRequestRefused);
}

TEST_F(VisitPanel, APregnantDwellerCannotGoWithTheVisitor)
{
    // Tagged before opening, since the set is chosen for the dweller as she is at that moment.
    m_ada->AddTag(N(DravonUIPanelVisit::kPregnantTag));
    // Can be helped and postponed, so the tag alone turns what would be the NORMAL set with a
    // postpone into plain CANTPAY.
    RecordingVisit asking(DravonVisitEntry::kPanelDemandCharacter, true);
    asking.m_canBePostponed = true;
    Open(&asking, m_ada);
    EXPECT_EQ(ShownSets(Visit().GetDialogue()), (std::vector<std::string>{"BUTTONS_CANTPAY"}));
}

// Each part takes away one thing the panel normally relies on; the same panel is reused until the
// last part, so leftovers of the previous opening would be noticed.
TEST_F(VisitPanel, ItGoesOnWithoutItsDwellerVisitOrElements)
{
    // No dweller: the masculine form, and closing orders nobody.
    RecordingVisit visit(DravonVisitEntry::kPanelPlain, true);
    Open(&visit, nullptr);
    ASSERT_NE(Description(Visit().GetDialogue()), nullptr);
    EXPECT_EQ(Description(Visit().GetDialogue())->GetFormPrimary(), 0u);
    Click(Button(Dialogue::kAnswerOk));
    EXPECT_EQ(visit.answers, (std::vector<std::string>{"accept"}));

    // The dweller gone while the panel is open: the answer still reaches
    // the visit.
    DravonItemEntity* bea = MakeCharacter("Bea", false, false);
    RecordingVisit second(DravonVisitEntry::kPanelPlain, true);
    Open(&second, bea);
    // Destroyed between opening and click. The null dweller afterwards shows that the panel's
    // reference follows the entity's end instead of keeping a stale address.
    delete bea;
    EXPECT_EQ(Visit().GetDweller(), nullptr);
    Click(Button(Dialogue::kAnswerExit));
    EXPECT_EQ(second.answers, (std::vector<std::string>{"refuse"}));

    // The visit gone: the button only closes.
    auto gone = std::make_unique<RecordingVisit>(DravonVisitEntry::kPanelPlain, true);
    Open(gone.get(), m_ada);
    // Fetched while the visit still exists; the button belongs to the panel's elements and so
    // outlives the visit.
    UIElement* ok = Button(Dialogue::kAnswerOk);
    gone.reset();
    // The recorder is destroyed together with the visit, so the close is all that can be observed
    // here.
    Click(ok);
    EXPECT_FALSE(IsOpen());

    // Opened without a visit: no answer set is left from the last opening.
    Open(nullptr, m_ada);
    EXPECT_TRUE(ShownSets(Visit().GetDialogue()).empty());
    EXPECT_EQ(Button(Dialogue::kAnswerOk), nullptr);
    Screen().ClosePanel(true);

    // A recipe without the visit's elements (the message box's): nothing
    // shown, nothing answered, no crash.
    ASSERT_NE(Screen().RegisterPanel(CreateDravonUIPanel<DravonUIPanelVisit>(), "BareVisit", "UI/MessageBox",
                                     "FRAME"),
              nullptr);
    // A demand that cannot be helped asks for both items and an answer set, and this recipe has
    // neither.
    RecordingVisit bare(DravonVisitEntry::kPanelDemand, false);
    // Filled by hand because Open is bound to the panel named "Visit".
    DravonUIPanelVisitParams params;
    params.m_visit = &bare;
    params.m_dweller = m_ada;
    Screen().OpenPanel("BareVisit", &params);
    auto* panel = Panel<DravonUIPanelVisit>("BareVisit");
    // Null stands for an element the recipe does not have, so users of these getters must check
    // them.
    EXPECT_EQ(panel->GetDialogue().GetButtonSet(), nullptr);
    EXPECT_EQ(panel->GetDialogue().GetItemsLine(), nullptr);
    EXPECT_EQ(panel->GetOpenSound(), N(DravonUIVisitDialogue::kOpenSound));
}
} // namespace visitpaneltest
