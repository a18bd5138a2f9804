// The trading panel: the copies it shows (what the trader does not value
// grayed, worn pieces that may not be traded left behind), the barter's
// move rules, the trader's verdict after every change, the trade with and
// without room, the refusal and the trade-value display.
#include "TradingPanelFixture.h"
#include "ui/elements/UITextBase.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace tradingpanel
{
// Drives the trading panel against the scripted trader, which accepts an offer as soon as it holds
// one piece of the player's. The tests open the panel with OpenTrade, shift pieces between stock
// and offer grids with MoveOne and then trade, refuse or close. Results are read in three places:
// the cells shown, the questions and endings the trader recorded, and the real backpack, which the
// moves leave alone because the panel works on copies. The trader's records pile up through a
// test, also when the panel is opened twice.
class TradingPanel : public TradingPanelTest
{
protected:
    // A backpack of six full slots, a worn knife among them, offered for
    // ammo and a pistol: the knife frees one slot, the two need two.
    void FillBackpackAndOfferTooMuch(bool inShelter)
    {
        Backpack().m_slotCount = 6;
        Put(Backpack(), {{"Wood", 10}, {"Cloth", 20}});
        Backpack().AddNewElement(N("Knife"), 1);
        // The odd condition of 0.25 marks this very knife, so a later check can tell it from a new
        // one made in its place.
        Backpack().GetElements()[Backpack().FindOrAddElement(N("Knife"), false)].GetEntries()[0].m_hp = 0.25f;
        ASSERT_EQ(Backpack().GetFreeSlotCount(), 0);
        OpenTrade(Backpack(), inShelter);
        MoveOne(DravonUIPanelTrading::kPlayerGrid, "Knife");
        MoveOne(DravonUIPanelTrading::kTraderGrid, "Ammo");
        MoveOne(DravonUIPanelTrading::kTraderGrid, "Pistol");
        // The knife alone earns the trader's yes, so the only thing left that can stop the trade
        // is room: two slots needed, one freed.
        ASSERT_TRUE(Trading().IsOfferAcceptable());
        Click(FindT("BUTTON_TRADE"));
    }

    void SetUp() override
    {
        TradingPanelTest::SetUp();
        // The knife has no such flag set here, which lets the first test compare a worn coat with
        // a worn knife.
        Define("Coat", 1, DravonItemElementConfig::kSlotTorso).m_disableTradeWhenEquiped = true;
        // Cloth is left out on purpose: the trader answers 0 for a name missing from this table,
        // and the panel grays such an item.
        m_trader->values = {
            {"Wood", 2.0f}, {"Coat", 9.0f}, {"Knife", 6.0f}, {"Pistol", 30.0f}, {"Ammo", 1.5f}};
        Put(m_trader->stock, {{"Pistol", 1}, {"Ammo", 12}});
    }
};

TEST_F(TradingPanel, ShowsCopiesGrayingWhatTheTraderDoesNotValueAndLeavingWornCoatsBehind)
{
    // Two coats, one worn; a worn knife may be traded all the same.
    Put(Backpack(), {{"Wood", 5}, {"Cloth", 3}, {"Coat", 2}, {"Knife", 1}});
    DynarraySafe<DravonInventoryElement>& stacks = Backpack().GetElements();
    stacks[Backpack().FindOrAddElement(N("Coat"), false)].EquipOne();
    stacks[Backpack().FindOrAddElement(N("Knife"), false)].EquipOne();
    OpenTrade(Backpack(), false);

    std::vector<std::string> mine = Cells(Grid(DravonUIPanelTrading::kPlayerGrid));
    // Sorted because the order of the cells is not what is checked here.
    std::sort(mine.begin(), mine.end());
    // A count of 0 marks a grayed cell. Cloth has no value; the two coats split into a worn one at
    // 0 and a free one at 1; the worn knife still counts 1.
    EXPECT_EQ(mine, (std::vector<std::string>{"Cloth:0", "Coat:0", "Coat:1", "Knife:1", "Wood:5"}));
    EXPECT_EQ(Cells(Grid(DravonUIPanelTrading::kTraderGrid)).size(), 2u);
    for (const i32 offer : {DravonUIPanelTrading::kPlayerOfferGrid, DravonUIPanelTrading::kTraderOfferGrid})
    {
        EXPECT_EQ(Trading().GetContainer(offer)->m_slotCount, 8);
        EXPECT_TRUE(Cells(Grid(offer)).empty());
    }
    // The grid numbers have a gap at 1 and 2, so code that walks them must expect null there.
    EXPECT_EQ(Trading().GetGrid(1), nullptr);
    EXPECT_EQ(Trading().GetGrid(2), nullptr);
    // The two cards.
    RenderTaskStream::FlushTasks(true);
    for (const auto& [card, name] :
         {std::pair<const char*, const char16_t*>{"CHARACTER_INFO", u"Ada"}, {"TRADER_INFO", u"Pedlar"}})
    {
        UIElement* text = FindT(card)->FindElementByName("CharacterName");
        ASSERT_TRUE(text != nullptr && text->IsUIText()) << card;
        EXPECT_EQ(static_cast<UIText*>(text)->_GetRenderText(), name);
    }

    // The grayed cloth holds nothing to move; of the coats only the one not
    // worn goes, and the worn one never leaves the real backpack.
    EXPECT_EQ(CellOf(Grid(DravonUIPanelTrading::kPlayerGrid), "Cloth"), nullptr);
    // CellOf passes over cells with a count of 0, so this picks the free coat although the worn
    // one has the same name.
    MoveOne(DravonUIPanelTrading::kPlayerGrid, "Coat");
    MoveOne(DravonUIPanelTrading::kPlayerGrid, "Knife");
    EXPECT_EQ(Count(*Trading().GetContainer(DravonUIPanelTrading::kPlayerOfferGrid), "Coat"), 1);
    EXPECT_EQ(CellOf(Grid(DravonUIPanelTrading::kPlayerGrid), "Coat"), nullptr) << "only the worn one left";
    EXPECT_EQ(Count(Backpack(), "Coat"), 2) << "copies only until the trade";
    Tick();
    ASSERT_TRUE(Trading().IsOfferAcceptable());
    Click(FindT("BUTTON_TRADE"));
    EXPECT_EQ(Count(Backpack(), "Coat"), 1);
    // Of two coats one was sold, and the one that stays must be the worn one, not merely any coat.
    EXPECT_EQ(Backpack().GetElements()[Backpack().FindOrAddElement(N("Coat"), false)].GetEquippedCount(), 1);
    EXPECT_EQ(Count(Backpack(), "Knife"), 0);
}

TEST_F(TradingPanel, MovesOnlyBetweenAStockAndItsOffer)
{
    // The numbers are grid indexes: 0 and 3 are one side's stock and offer, 4 and 5 the other's.
    // Moves within a pair pass in both directions, while those listed across the pairs are
    // refused, such as 4 to 3. A drop back on the same grid, 0 to 0, is allowed.
    const struct
    {
        i32 from;
        i32 to;
        bool allowed;
    } rules[] = {{0, 3, true}, {3, 0, true}, {0, 0, true},  {0, 4, false}, {0, 5, false}, {3, 5, false},
                 {4, 5, true}, {5, 4, true}, {4, 3, false}, {4, 0, false}, {5, 3, false}, {5, 0, false}};
    for (const auto& rule : rules)
        EXPECT_EQ(DravonUIPanelTrading::IsMoveAllowed(rule.from, rule.to), rule.allowed)
            << rule.from << " -> " << rule.to;

    // A real drag: the trader's pistol dropped on the player's offer stays;
    // on the trader's offer it goes.
    OpenTrade(Backpack(), false);
    // The order matters: the trader has a single pistol, so the refused drop must come first and
    // leave it in the stock for the second drag.
    for (const char* area : {"INVENTORY_OFFER", "TRADER_OFFER"})
    {
        SCOPED_TRACE(area);
        ClickCell(CellOf(Grid(DravonUIPanelTrading::kTraderGrid), "Pistol"));
        m_pointer.held = true;
        CellOf(Grid(DravonUIPanelTrading::kTraderGrid), "Pistol")->ConsumeMouseDown(kLeftButton, 1);
        // A small move with the button held turns the press into a drag by the next frame.
        m_pointer.cursor.x += 0.01f;
        Tick();
        ASSERT_TRUE(Trading().GetDrag().IsStarted());
        m_pointer.held = false;
        // The release is sent straight to the target area, so the cursor need not really be over
        // it.
        FindT(area)->DispatchStateEvent(UIEVENT_MOUSEUP, 0, kLeftButton, 1);
        Tick();
        EXPECT_FALSE(Trading().GetDrag().IsStarted());
    }
    EXPECT_EQ(Count(*Trading().GetContainer(DravonUIPanelTrading::kPlayerOfferGrid), "Pistol"), 0);
    EXPECT_EQ(Count(*Trading().GetContainer(DravonUIPanelTrading::kTraderOfferGrid), "Pistol"), 1);
}

TEST_F(TradingPanel, TheTraderJudgesAfterEveryChangeAndOnlyItsYesTrades)
{
    Put(Backpack(), {{"Wood", 5}});
    OpenTrade(Backpack(), false);
    // This first verdict is on an empty offer: the trader says no and gives an empty speech, which
    // is why the greeting is still shown below.
    ASSERT_EQ(m_trader->evaluations.size(), 1u) << "once at the opening";
    EXPECT_FALSE(FindT("BUTTON_TRADE")->IsEnabledFlag());
    EXPECT_EQ(Trading().GetShownOfferComment(), N(RecordingTrader::kGreeting))
        << "no word on the offer: the greeting stays";
    // The pad's X reaches the trade too: nothing happens without the yes.
    Trading().Trade();
    EXPECT_EQ(Count(Backpack(), "Wood"), 5);
    EXPECT_TRUE(m_trader->ends.empty());

    MoveOne(DravonUIPanelTrading::kPlayerGrid, "Wood");
    MoveOne(DravonUIPanelTrading::kTraderGrid, "Ammo");
    MoveOne(DravonUIPanelTrading::kTraderOfferGrid, "Ammo");
    // One verdict at the opening and at least one for each of the three moves.
    ASSERT_GE(m_trader->evaluations.size(), 4u);
    const std::vector<RecordingTrader::Evaluation>& seen = m_trader->evaluations;
    EXPECT_EQ(seen.back().playerPieces, 1);
    EXPECT_EQ(seen.back().traderPieces, 0) << "the ammo went back";
    // The last two verdicts saw one piece of ammo and then none, so the final move was judged
    // once, not twice.
    EXPECT_EQ(seen[seen.size() - 2].traderPieces, 1);
    EXPECT_TRUE(FindT("BUTTON_TRADE")->IsEnabledFlag());
    EXPECT_EQ(Trading().GetShownOfferComment(), N(RecordingTrader::kFair));

    // A change not yet judged does not trade on the last yes.
    MoveOne(DravonUIPanelTrading::kPlayerOfferGrid, "Wood");
    // Rules out one pair only: a yes still standing while a change waits for its verdict.
    ASSERT_TRUE(Trading().IsOfferAcceptable() == false || Trading().IsDirty() == false);
    EXPECT_FALSE(FindT("BUTTON_TRADE")->IsEnabledFlag());
}

TEST_F(TradingPanel, ATradeWithRoomExchangesAndClosesSilently)
{
    Put(Backpack(), {{"Wood", 5}});
    OpenTrade(Backpack(), false);
    MoveOne(DravonUIPanelTrading::kPlayerGrid, "Wood");
    MoveOne(DravonUIPanelTrading::kTraderGrid, "Pistol");
    Click(FindT("BUTTON_TRADE"));
    EXPECT_EQ(Count(Backpack(), "Wood"), 4);
    EXPECT_EQ(Count(Backpack(), "Pistol"), 1);
    EXPECT_EQ(m_trader->ends, std::vector<bool>{true});
    // The trader still finds the sold piece in the offer when it hears of the end, so the offer
    // must not be emptied before that event.
    EXPECT_EQ(m_trader->endPlayerPieces, std::vector<i32>{1});
    EXPECT_TRUE(Trading().GetCloseSound().IsEmpty());
    // A closed panel has no grids, so a null grid 0 is how these tests tell that the trade is
    // over.
    EXPECT_EQ(Trading().GetGrid(0), nullptr) << "closed";
}

TEST_F(TradingPanel, ATradeWithoutRoomSaysSoAndPutsBackThePiecesAsTheyWere)
{
    FillBackpackAndOfferTooMuch(false);
    EXPECT_EQ(Screen().GetActivePanelName(), N("MessageBox"));
    EXPECT_EQ(Count(Backpack(), "Knife"), 1);
    EXPECT_FLOAT_EQ(
        Backpack().GetElements()[Backpack().FindOrAddElement(N("Knife"), false)].GetEntries()[0].m_hp, 0.25f)
        << "the worn knife comes back worn";
    // Nothing may arrive in part: the slot freed by the knife would have held the ammo alone.
    EXPECT_EQ(Count(Backpack(), "Ammo"), 0);
    EXPECT_TRUE(m_trader->ends.empty());
    Screen().ClosePanel(true);
    EXPECT_EQ(Screen().GetActivePanelName(), N("Trading")) << "the trade stays open";
}

TEST_F(TradingPanel, AnOfferNoLongerInTheRealContainerDoesNotTrade)
{
    Put(Backpack(), {{"Wood", 5}});
    OpenTrade(Backpack(), false);
    MoveOne(DravonUIPanelTrading::kPlayerGrid, "Wood");
    MoveOne(DravonUIPanelTrading::kTraderGrid, "Pistol");
    ASSERT_TRUE(Trading().IsOfferAcceptable());
    // The wood goes while the panel is open.
    Backpack().RemoveItems(N("Wood"), 5, false);
    // No frame has run since the removal, so the earlier yes still stands, and the panel's copy is
    // not the backpack. The trade itself has to find that the real wood is missing.
    Trading().Trade();
    EXPECT_EQ(Count(Backpack(), "Pistol"), 0) << "no pistol for wood that is gone";
    EXPECT_TRUE(m_trader->ends.empty()) << "the trader books nothing";
    EXPECT_NE(Trading().GetGrid(0), nullptr) << "the trade stays open";
}

TEST_F(TradingPanel, TheShelterTakesATradeWithoutCountingItsRoom)
{
    // The same offer as in the test without room; only the shelter argument differs, so the
    // outcome depends on that alone.
    FillBackpackAndOfferTooMuch(true);
    EXPECT_EQ(Count(Backpack(), "Knife"), 0);
    EXPECT_EQ(Count(Backpack(), "Ammo"), 1);
    EXPECT_EQ(Count(Backpack(), "Pistol"), 1);
    EXPECT_EQ(m_trader->ends, std::vector<bool>{true});
}

TEST_F(TradingPanel, RefusingEndsTheTradeWithTheRefusedSoundAndChangesNothing)
{
    Put(Backpack(), {{"Wood", 5}});
    OpenTrade(Backpack(), false);
    MoveOne(DravonUIPanelTrading::kPlayerGrid, "Wood");
    m_pointer.keysDown.insert(boxpanels::kEscape);
    Tick();
    EXPECT_EQ(m_trader->ends, std::vector<bool>{false});
    EXPECT_EQ(Trading().GetCloseSound(), N("UI_TradeRefused"));
    // The piece was moved in the copies only, so a refusal has nothing to give back.
    EXPECT_EQ(Count(Backpack(), "Wood"), 5);
    EXPECT_EQ(Trading().GetGrid(0), nullptr);
    EXPECT_EQ(m_trader->ends.size(), 1u) << "heard once, also as the closed panel is hidden";

    // Closed by the screen rather than by a button: a refusal all the same.
    OpenTrade(Backpack(), false);
    MoveOne(DravonUIPanelTrading::kPlayerGrid, "Wood");
    CloseFromOutside();
    // The list holds both trades of this test: one refusal from the key, one from the outside
    // close.
    EXPECT_EQ(m_trader->ends, (std::vector<bool>{false, false}));
    EXPECT_EQ(Count(Backpack(), "Wood"), 5);
}

TEST_F(TradingPanel, ValuesShowOnlyWhileTheTradeValueSwitchIsOn)
{
    Put(Backpack(), {{"Wood", 5}});
    OpenTrade(Backpack(), false);
    EXPECT_EQ(FindT("VALUE_ELEM"), nullptr);
    Trading().Refuse();
    Tick();

    // The switch goes on before the new screen and panel are built, so the panel is created with
    // it already set.
    SetDravonTradeValueDisplay(true);
    Screen().Release();
    RenderTaskStream::FlushTasks(true);
    m_screen = new DravonUIScreenWithPanels();
    // The screen is held in two places, and both must point to the new one before the panel is
    // registered and opened on it.
    m_state.screen = m_screen;
    RegisterTrading();
    OpenTrade(Backpack(), false);
    // One click only selects the cell, which is enough to show its value: 1.5 for Ammo, written
    // with two decimals.
    ClickCell(CellOf(Grid(DravonUIPanelTrading::kTraderGrid), "Ammo"));
    // The text is read from the render side, so the queued tasks must run first.
    RenderTaskStream::FlushTasks(true);
    UIElement* value = FindT("VALUE");
    ASSERT_NE(value, nullptr);
    ASSERT_TRUE(value->IsUIText());
    EXPECT_EQ(static_cast<UIText*>(value)->_GetRenderText(), u"1.50");

    EXPECT_EQ(m_trader->itemQuestions.back(), "Ammo");
}
} // namespace tradingpanel

namespace tradingpanel
{
// The cell is selected by mouse beforehand, so the pad's button acts as the second click, the one
// that moves a piece. Exactly one piece may have moved after the two frames.
TEST_F(TradingPanel, ThePadsAClicksTheChosenCell)
{
    Put(Backpack(), {{"Wood", 5}});
    OpenTrade(Backpack(), false);
    ClickCell(CellOf(Grid(DravonUIPanelTrading::kPlayerGrid), "Wood"));
    ASSERT_EQ(Trading().GetSelectedCell(), CellOf(Grid(DravonUIPanelTrading::kPlayerGrid), "Wood"));
    m_pointer.padDown.insert(boxpanels::kPadA);
    Tick();
    Tick();
    EXPECT_EQ(Count(*Trading().GetContainer(DravonUIPanelTrading::kPlayerOfferGrid), "Wood"), 1)
        << "a click on a chosen cell moves a piece";
}
} // namespace tradingpanel
