// The heritage panel's box and the work it prepares: putting items into
// the transport box and taking them out, packing the box and burning an
// item, each by sending the user to the container's work point and handing
// the rest to that point's action script.
#include "app/game/Game.h"
#include "core/log/GameConsole.h"
#include "game/config/DravonHeritageRecords.h"
#include "game/config/DravonHeritageState.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonMoveRequest.h"
#include "game/story/heritage/DravonCollectionContainerComponent.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "game/ui/panels/HeritageManagementUI.h"
#include "script/LuaWrapper.h"
#include "ui/UIElement.h"
#include "ui/UIScreenStack.h"

namespace HeritageManagementUIWork
{
void FocusIfGamepad(bool gamepad, UIElement* element)
{
    if (gamepad && element != nullptr && element->IsVisible())
        GetGame().GetUIScreenStack().SetFocusedElement(element);
}
} // namespace HeritageManagementUIWork

void HeritageManagementUI::PutInSelected()
{
    const HeritageManagementListEntry* selected = Selected();
    if (selected != nullptr && CanPutIn(*selected))
        MoveSelectedIntoBox(true);
}

void HeritageManagementUI::RemoveSelected()
{
    const HeritageManagementListEntry* selected = Selected();
    if (selected != nullptr && selected->InTheBox && selected->Entry != nullptr)
        MoveSelectedIntoBox(false);
}

void HeritageManagementUI::MoveSelectedIntoBox(bool intoBox)
{
    HeritageManagementListEntry& selected = m_entries[m_selected];
    m_boxTotal += intoBox ? selected.Entry->m_slotsToTake : -selected.Entry->m_slotsToTake;
    selected.InTheBox = intoBox;
    RefreshButton(m_selected);
    RefreshActions();
    RefreshCard();
    // The pad goes on to the button that undoes this, in the set shown.
    const bool evacuate =
        m_cardSets[kSetEvacuate].Get() != nullptr && m_cardSets[kSetEvacuate]->IsVisibleFlag();
    UIElement* next = intoBox ? (evacuate ? m_removeEvacuate.Get() : m_removeSecure.Get())
                              : (evacuate ? m_putInEvacuate.Get() : m_putInSecure.Get());
    HeritageManagementUIWork::FocusIfGamepad(IsGamepadMode(), next);
}

void HeritageManagementUI::ReturnAll()
{
    for (i32 i = 0; i < m_entries.Size(); ++i)
    {
        m_entries[i].InTheBox = false;
        RefreshButton(i);
    }
    m_boxTotal = 0;
    RefreshActions();
    RefreshCard();
}

VCDravonItemAction* HeritageManagementUI::SendUserToAction(bool packing)
{
    DravonCollectionContainerComponent* container = GetContainer();
    DravonItemEntity* user = m_user.Get();
    const char* tag = packing ? kPackingActionTag : kBurningActionTag;
    if (container == nullptr || user == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, "[HeritageManagementUI] No %s for \"%s\"",
                                       container == nullptr ? "container" : "user", tag);
        return nullptr;
    }
    Dynarray<DravonItemEntity*> points;
    for (const SafePointer<DravonItemEntity>& point :
         packing ? container->GetPackingPoints() : container->GetBurningPoints())
    {
        if (DravonItemEntity* live = point.Get())
            points.Add(live);
    }
    VCDravonItemAction* action = container->ReserveActionPoint(points, NameString(tag));
    if (action == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "[HeritageManagementUI] Container has no \"%s\" action", tag);
        return nullptr;
    }
    DravonMoveRequest move;
    move.DestinationTransform = action->GetActionPosition(user, nullptr);
    user->SendGameEvent(DRAVON_EVENT_GOTOCELL, &move, true);
    return action;
}

void HeritageManagementUI::PreparePacking()
{
    if (m_boxTotal <= 0)
        return;
    // The items' states may have changed since they went into the box: only
    // those the manager lets go to the preparation state are packed, and
    // with none of them nobody is sent and no script told.
    DravonHeritageManager& manager = GetDravonHeritageManager();
    const u32 state = PackingState();
    DynarraySafe<NameString> packed;
    for (const HeritageManagementListEntry& entry : m_entries)
    {
        if (entry.InTheBox && entry.Entry != nullptr &&
            DravonHeritageManager::IsTransitionAllowed(manager.GetHeritageState(entry.Entry->m_idName),
                                                       state))
            packed.Add(entry.Entry->m_idName);
    }
    if (packed.Size() == 0)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "[HeritageManagementUI] Nothing in the box can be packed any more");
        return;
    }
    // The user walks off first: a refused order changes no item.
    SafePointer<VCDravonItemAction> action(SendUserToAction(true));
    if (!action)
        return;
    i32 count = 0;
    for (const NameString& name : packed)
    {
        if (manager.SetHeritageState(name, state))
            ++count;
    }
    if (VCDravonItemAction* live = action.Get())
    {
        g_luaWrapper.PushInt(count);
        live->CallHook(kPreparePackingHook, 1, 0);
    }
    Close(nullptr);
}

void HeritageManagementUI::Burn()
{
    const HeritageManagementListEntry* selected = Selected();
    if (selected == nullptr || selected->Entry == nullptr)
        return;
    if (!selected->Entry->m_isUnique)
    {
        PrepareBurning();
        return;
    }
    DravonUIMessageBoxParams params;
    params.m_mode = DravonUIMessageBoxParams::kModeYesNo;
    params.m_mainText = NameString(kDestroyUniqueKey);
    params.m_textVariantFirst = DravonUIMessageBoxParams::kFormUnchanged;
    params.m_textVariantSecond = DravonUIMessageBoxParams::kFormUnchanged;
    params.CompletionCallback = &OnBurnAnswered;
    params.CompletionTarget = this;
    GetDravonGameDelegate().OpenUIPanel(DravonGameDelegate::kMessageBoxPanel, &params);
}

void HeritageManagementUI::PrepareBurning()
{
    const HeritageManagementListEntry* selected = Selected();
    if (selected == nullptr || selected->Entry == nullptr)
        return;
    // The manager's state now, not the list's: the item may have been
    // stolen while the player was asked.
    const NameString name = selected->Entry->m_idName;
    DravonHeritageManager& manager = GetDravonHeritageManager();
    if (manager.GetHeritageState(name) != kHeritageStateSecure)
    {
        GameConsole::PrintErrorMessage(
            kChannelGeneral, "[HeritageManagementUI] \"%s\" is no longer secure to burn", name.c_str());
        return;
    }
    SafePointer<VCDravonItemAction> action(SendUserToAction(false));
    if (!action)
        return;
    if (!manager.SetHeritageState(name, kHeritageStateBurningPrep))
        return;
    if (VCDravonItemAction* live = action.Get())
        live->CallHook(kPrepareBurningHook, 0, 0);
    Close(nullptr);
}
