// What the player does on the trading panel: choosing a cell (the trader's
// word on it), dragging between the grids under the barter's rules, the
// trade itself and the refusal.
#include "core/log/GameConsole.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/VCDravonItemAction.h"
#include "game/items/trading/DravonTradingEventPayloads.h"
#include "game/ui/panels/DravonUIItemsPresenter.h"
#include "game/ui/panels/DravonUIPanelTrading.h"
#include "input/InputKeys.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/UIProperties.h"
#include "ui/elements/UITextBase.h"

#include <algorithm>
#include <cstdio>

namespace DravonUIPanelTradingExchange
{
// Both the trader's stock and his offer count as his side. An index of -1, for a presenter that is
// not among the grids, reads as the player's.
bool IsTraderSide(i32 index)
{
    return index == DravonUIPanelTrading::kTraderGrid || index == DravonUIPanelTrading::kTraderOfferGrid;
}

// An item without a configuration entry is not refused, so its equipped pieces may be traded like
// the others.
bool RefusesTradeWhenEquipped(const NameString& itemName)
{
    const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntryQuietly(itemName);
    return definition != nullptr && definition->m_disableTradeWhenEquiped;
}

// Moves `count` pieces of `name` from `source` into `into`, over as many of
// the source's stacks as it takes (unequipped pieces only with
// `unequippedOnly`); the number moved.
i32 MovePieces(DravonInventoryContainer& into, DravonInventoryContainer& source, const NameString& name,
               i32 count, bool unequippedOnly)
{
    i32 moved = 0;
    // Each pass asks only for the rest: if the first pass moves 3 of 5, the second asks for 2. A
    // count of 0 never enters the loop, so it moves nothing.
    while (moved < count)
    {
        const i32 before = into.GetItemCount(name);
        // Both moves read a count of 0 as "all": only ever ask for what is
        // still due.
        if (unequippedOnly)
            into.MoveNonEquippedItemsFrom(source, name, count - moved);
        else
            into.MoveItemsFrom(source, name, count - moved);
        // The step is measured as the change in the destination's count, which therefore has to be
        // read before each move.
        const i32 step = into.GetItemCount(name) - before;
        // A pass that adds nothing would repeat without end. Leaving here returns less than
        // `count`, which is how Trade learns that pieces are missing.
        if (step <= 0)
            break;
        moved += step;
    }
    return moved;
}
} // namespace DravonUIPanelTradingExchange

// ---- Choosing ----

void DravonUIPanelTrading::OnSelectionChanged(DravonUIItemsPresenter* presenter)
{
    using namespace DravonUIPanelTradingExchange;
    if (presenter == nullptr)
        return;
    m_selectedCell = presenter->GetSelectedCell();
    if (DravonUIItemDrag::ClearOtherSelections(m_grids, kGridCount, presenter))
        presenter->SelectCurrent();
    const DravonUIItemElementInfo* info = presenter->GetSelectedInfo();
    // A selection without an item asks the trader nothing and leaves the item information as it
    // is.
    if (info == nullptr)
        return;
    const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntryQuietly(info->m_itemName);
    UIElement* itemInfo = FindInRoot(kItemInfo);
    if (UIElement* icon = itemInfo != nullptr ? itemInfo->FindElementByName(kItemIcon) : nullptr;
        icon != nullptr)
    {
        // Hidden for an item without a definition, so that the icon of an earlier choice does not
        // stand for it.
        icon->SetVisible(definition != nullptr);
        if (definition != nullptr)
            VCDravonItemAction::ShowIconTile(*icon, definition->m_iconTextureName, definition->m_iconIndex);
    }
    i32 index = -1;
    for (i32 i = 0; i < kGridCount; ++i)
    {
        if (m_grids[i].get() == presenter)
            index = i;
    }
    // The query carries the answer too: Value and Speech are read right after the send, so the
    // trader has to fill them in before SendToTrader returns.
    DravonTradeItemEvaluation query;
    query.ItemName = info->m_itemName;
    // A stack of several pieces is sent with -1 instead of a durability; a single piece with
    // durability 0.4 is sent as 0.4.
    query.Condition = info->m_count > 1 ? -1.0f : info->m_durability;
    query.TradersItem = IsTraderSide(index);
    SendToTrader(DRAVON_EVENT_EVALUATETRADEITEM, &query);
    if (UIElement* value = itemInfo != nullptr ? itemInfo->FindElementByName(kItemValue) : nullptr;
        value != nullptr && value->IsUITextBase() && FindInRoot(kValueElement) != nullptr)
    {
        char text[32];
        // Two decimals, so a value of 3.5 is shown as "3.50".
        std::snprintf(text, sizeof(text), "%.2f", static_cast<double>(query.Value));
        static_cast<UITextBase*>(value)->SetText(text);
    }
    // The comment goes through a UI property rather than an element, so it is set even when the
    // item information is not in the tree.
    GetUIProperties().SetTextLocalized(NameString(kItemCommentProperty), query.Speech.c_str());
}

// A change voids the last verdict: Trade returns at once until the offer has been judged again.
void DravonUIPanelTrading::OnItemsChanged()
{
    m_dirty = true;
    m_offerAcceptable = false;
}

// ---- Dragging ----

bool DravonUIPanelTrading::IsMoveAllowed(i32 from, i32 to)
{
    // The trader's goods move only between his stock and his offer, in both directions.
    if (from == kTraderGrid)
        return to == kTraderOfferGrid;
    if (from == kTraderOfferGrid)
        return to == kTraderGrid;
    // Grids below kTraderGrid exchange freely with one another, and a `from` of -1 (source not
    // found) is refused. A grid paired with itself passes too, so DropOnGrid tests for that
    // separately.
    return from >= 0 && from < kTraderGrid && to >= 0 && to < kTraderGrid;
}

// Only the press is noted here; the drag begins later, from CheckDragStart or PollDragStart.
void DravonUIPanelTrading::OnSlotDrag(DravonUIItemsPresenter* presenter, const Vector& dragBeginPos)
{
    m_drag.Press(presenter, dragBeginPos);
}

void DravonUIPanelTrading::StartDrag()
{
    if (!m_drag.Start(GetRootElement()))
    {
        // A press that cannot become a drag is forgotten, so that the next mouse move does not try
        // it again.
        EndDrag();
        return;
    }
    i32 from = -1;
    for (i32 i = 0; i < kGridCount; ++i)
    {
        if (m_grids[i].get() == m_drag.GetSource())
            from = i;
    }
    for (i32 i = 0; i < kGridCount; ++i)
    {
        // The source's own highlight is left alone, because a drop back onto it moves nothing.
        if (m_grids[i] != nullptr && i != from)
            m_grids[i]->SetDropHighlight(IsMoveAllowed(from, i));
    }
}

// Also runs on a mouse release with no drag under way, so nothing here may rely on a source or a
// dragged item.
void DravonUIPanelTrading::EndDrag()
{
    m_drag.Forget();
    DravonUIItemDrag::SetDropHighlight(m_grids, kGridCount, false);
    m_drag.End();
}

void DravonUIPanelTrading::CheckDragStart()
{
    if (m_drag.ShouldStart(GetDravonGameDelegate().GetDelegateInput().GetCursorPosition()))
        StartDrag();
}

// The second way into StartDrag: m_drag reads the input itself, where CheckDragStart hands it only
// the cursor position.
void DravonUIPanelTrading::PollDragStart()
{
    if (m_drag.PollPending(GetDravonGameDelegate().GetDelegateInput()))
        StartDrag();
}

void DravonUIPanelTrading::DropOnGrid(i32 index)
{
    DravonUIItemsPresenter* target = GetGrid(index);
    // An area without a grid is no place to drop.
    if (target == nullptr)
        return;
    // The source and the item are still read from m_drag after this, which is why Forget comes
    // last.
    m_drag.ReleaseAtDrop();
    DravonUIItemsPresenter* source = m_drag.GetSource();
    const DravonUIItemElementInfo* info = m_drag.GetInfo();
    i32 from = -1;
    for (i32 i = 0; i < kGridCount; ++i)
    {
        if (source != nullptr && m_grids[i].get() == source)
            from = i;
    }
    if (info != nullptr && source != nullptr && target != source && IsMoveAllowed(from, index))
    {
        const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntryQuietly(info->m_itemName);
        // Only what fits is moved: 10 pieces dropped where 4 have room move 4 and leave 6. A full
        // target gets none.
        const i32 amount = std::min(target->GetFreeCapacityFor(definition), info->m_count);
        if (amount > 0)
            source->MoveSelectedTo(target, amount,
                                   definition != nullptr && definition->m_disableTradeWhenEquiped);
    }
    DravonUIItemDrag::SetDropHighlight(m_grids, kGridCount, false);
    m_drag.Forget();
}

void DravonUIPanelTrading::OnMouseMove(SafePointerRoot* target, UIEventInfo*)
{
    if (auto* panel = dynamic_cast<DravonUIPanelTrading*>(target))
        panel->CheckDragStart();
}

void DravonUIPanelTrading::OnDropOnGrid(SafePointerRoot* target, UIEventInfo* info)
{
    // The event's user data is the index of the grid dropped on; GetGrid decides whether there is
    // one.
    if (auto* panel = dynamic_cast<DravonUIPanelTrading*>(target); panel != nullptr && info != nullptr)
        panel->DropOnGrid(static_cast<i32>(info->userData));
}

void DravonUIPanelTrading::OnMouseUpAnywhere(SafePointerRoot* target, UIEventInfo*)
{
    if (auto* panel = dynamic_cast<DravonUIPanelTrading*>(target))
        panel->EndDrag();
}

// ---- The exchange ----

void DravonUIPanelTrading::Trade()
{
    using namespace DravonUIPanelTradingExchange;
    DravonInventoryContainer* player = m_playerInventory.Get();
    DravonInventoryContainer* playerOffer = m_containers[kPlayerOfferGrid].get();
    DravonInventoryContainer* traderOffer = m_containers[kTraderOfferGrid].get();
    // The button is enabled only on the trader's yes; its pad button and a
    // change not yet judged must not get round that.
    if (m_dirty || !m_offerAcceptable || player == nullptr || playerOffer == nullptr ||
        traderOffer == nullptr)
        return;
    // 1.
    SetCloseSound("");
    // 2. The pieces given leave the real container into a holding one, each
    // with its state, so that they go back as they were when the trader's
    // do not fit.
    DravonInventoryContainer given;
    bool allGiven = true;
    // The offer serves only as a list of names and counts; the pieces themselves are taken from
    // the player's real container.
    for (const DravonInventoryElement& stack : playerOffer->GetElements())
    {
        // With 5 offered and 3 left, 3 are moved and the trade fails. The loop still goes on,
        // since whatever it has gathered is handed back as a whole below.
        if (MovePieces(given, *player, stack.GetName(), stack.GetCount(),
                       RefusesTradeWhenEquipped(stack.GetName())) < stack.GetCount())
            allGiven = false;
    }
    // The trader books the whole offer: when the real container no longer
    // holds it (eaten or used while the panel was open), trading would make
    // pieces out of nothing.
    if (!allGiven)
    {
        GameConsole::PrintMessage(1, kChannelGeneral,
                                  "DravonUIPanelTrading: the offered items are no longer there");
        // A count of 0 asks for everything, so the whole holding container is emptied back into
        // the player's.
        player->MoveItemsFrom(given, NameString(), 0);
        // Pressing again does nothing until the offer has been judged anew.
        m_offerAcceptable = false;
        return;
    }
    // 3.
    if (m_inShelter || player->CanTakeAllFrom(*traderOffer, false))
    {
        DravonTradeEnd end;
        end.PlayerOffer = playerOffer;
        end.TraderOffer = traderOffer;
        end.Accepted = true;
        // Cleared before the event and the close, so that whatever they run finds the trade
        // already over.
        m_tradeOpen = false;
        SendToTrader(DRAVON_EVENT_ENDTRADING, &end);
        // The trader's goods are added only once he has been told. The pieces in `given` are not
        // put back; they go with that local container on return.
        for (const DravonInventoryElement& stack : traderOffer->GetElements())
            player->AddItemsFromElement(stack);
        Close(nullptr);
        return;
    }
    // 4.
    GameConsole::PrintMessage(1, kChannelGeneral, "DravonUIPanelTrading: no room for the trader's offer");
    // No end of trading is sent on this path: the panel stays open with both offers, and the
    // player can change them and try again.
    player->MoveItemsFrom(given, NameString(), 0);
    GetDravonGameDelegate().ShowSimpleMessageBox(kNotEnoughSpaceKey, nullptr);
}

// Neither offer is passed along and nothing has to be returned, because pieces leave the player's
// real container only inside Trade.
void DravonUIPanelTrading::Refuse()
{
    DravonTradeEnd end;
    end.Accepted = false;
    m_tradeOpen = false;
    SendToTrader(DRAVON_EVENT_ENDTRADING, &end);
    SetCloseSound(kRefusedSound);
    Close(nullptr);
}
