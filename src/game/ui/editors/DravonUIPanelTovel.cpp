/*
 * Runs a panel that lists translations, requests a fresh catalogue or a download from the shared
 * manager, and covers itself with a wait panel until the outcome is in. Button events arrive in a
 * static callback that recovers the panel and calls the matching handler; a request then only
 * raises m_waitPanelPending. The next Update opens the wait panel instead of polling the manager,
 * and its closing drops the selection and rebuilds the list. Bind has to come before Open, because
 * Open works with the elements found there. The panel listens to the manager from Open until Close
 * or OnHidden.
 */
#include "game/ui/editors/DravonUIPanelTovel.h"

#include "core/log/GameConsole.h"
#include "game/content/DravonModsManager.h"
#include "game/content/DravonTovelManager.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "input/InputKeys.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/elements/UIScrollPane.h"
#include "ui/elements/UITextBase.h"

namespace TovelPanel
{
// Given to the buttons as user data in Bind and read back in OnButton, so both places must use the
// same values.
enum Action : u64
{
    kActionBack,
    kActionRefresh,
    kActionDownload,
};

// The manager has something to tell: a request runs, or one has ended and
// its outcome waits for the next poll.
bool HasOutcomePending(const DravonTovelManager& manager)
{
    return manager.IsBusy() || manager.GetStatus() != DravonTovelManager::kStatusIdle;
}
} // namespace TovelPanel

DravonUIPanelTovel::DravonUIPanelTovel()
{
    // Sends the back key through OnBackKey to OnBack, the same way out as the back button.
    SetBackCallback(&OnBackKey);
}

void DravonUIPanelTovel::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    using namespace TovelPanel;
    DravonUIPanelModalDialog::Bind(screen, root);
    // Reset before the test of the root, so that even a bind without a root leaves no selection
    // from an earlier one.
    m_selectedEntry = -1;
    m_selectedButton = nullptr;
    m_scrollRefreshPending = false;
    if (root == nullptr)
        return;
    m_miniMenu.Init(kPanelName, this, root);

    UIElement* list = root->FindElementByName(kContentListName);
    // An element of another kind is treated like a missing one, and the pointer stays null.
    m_contentList = list != nullptr && list->IsUILayout() ? list : nullptr;
    UIElement* scroll = root->FindElementByName(kScrollName);
    if (scroll != nullptr && scroll->IsUIScrollPane())
    {
        AddScrollTarget(scroll);
        m_scroll = scroll;
    }

    UIElement* back =
        root->FindButtonAndAddCallback(kBackButtonName, this, &OnButton, UIEVENT_ACTION, kActionBack, false);
    // Ties a gamepad action to the same button, so pad and pointer share one callback; refresh and
    // download get X and Y in the same way.
    RegisterNavigationButton(GAMEPAD_ACTION_BACK, back);
    m_refreshButton = root->FindButtonAndAddCallback(kRefreshButtonName, this, &OnButton, UIEVENT_ACTION,
                                                     kActionRefresh, false);
    RegisterNavigationButton(GAMEPAD_ACTION_X, m_refreshButton.Get());
    m_downloadButton = root->FindButtonAndAddCallback(kDownloadButtonName, this, &OnButton, UIEVENT_ACTION,
                                                      kActionDownload, false);
    RegisterNavigationButton(GAMEPAD_ACTION_Y, m_downloadButton.Get());

    m_itemData = root->FindElementByName(kItemDataName);
    m_itemTitle = root->FindElementByName(kItemTitleName);
    m_status = root->FindElementByName(kStatusName);
    m_author = root->FindElementByName(kAuthorName);
    m_version = root->FindElementByName(kVersionName);
    m_noLanguages = root->FindElementByName(kNoLanguagesName);
    UIElement* pane = root->FindElementByName(kDetailsPaneName);
    // The kind is settled here once, and Update relies on it when it casts the kept element to a
    // scroll pane without a test.
    m_detailsPane = pane != nullptr && pane->IsUIScrollPane() ? pane : nullptr;
    ClearDetails();
}

void DravonUIPanelTovel::Open(DravonUIPanelParams* params)
{
    m_miniMenu.Refresh();
    m_result = -1;
    // A wait left over from an earlier opening must not bring up the wait panel now.
    m_waitPanelPending = false;
    RefreshList();
    // A second registration only replaces the callback: the panel hears each
    // event once however often it opened.
    GetDravonTovelManager().AddTovelListener(this, &OnTovelEvent);
    DravonUIPanelModalDialog::Open(params);
    if (UIElement* download = m_downloadButton.Get())
        download->SetEnable(false);
    UpdateInputHints();
}

void DravonUIPanelTovel::Update()
{
    // The pane's size and scroll position are brought up to date once per request, at the next
    // update, and the flag is dropped even if the pane is gone.
    if (m_scrollRefreshPending)
    {
        if (UIElement* pane = m_detailsPane.Get())
        {
            static_cast<UIScrollPane*>(pane)->UpdateTotalSize();
            static_cast<UIScrollPane*>(pane)->RefreshScrollPosition();
        }
        m_scrollRefreshPending = false;
    }
    DravonUIPanelModalDialog::Update();
    // With no wait due, this panel itself polls the manager on each update, which is how outcomes
    // get told while it is open.
    if (!m_waitPanelPending)
    {
        GetDravonTovelManager().PollTovel();
        return;
    }
    // The wait panel listens from its Open on and polls the manager itself:
    // polled here first, an outcome already in would reach the list only and
    // leave the wait panel waiting with no way out.
    m_waitPanelPending = false;
    DravonUIPanelParams params;
    // However the wait panel ends, OnWaitPanelClosed hears of it and rebuilds the list.
    params.CompletionCallback = &OnWaitPanelClosed;
    params.CompletionTarget = this;
    OpenPanel(kWaitPanelName, &params);
}

void DravonUIPanelTovel::ProcessInput()
{
    DravonUIPanelModalDialog::ProcessInput();
    ScrollByPadStick(m_detailsPane.Get(), kStickScrollSpeed);
}

void DravonUIPanelTovel::Close(void* pointer)
{
    // The list stays active through its close delay: a request made just
    // before opens no wait over the closing list. Its outcome is told at the
    // next poll.
    m_waitPanelPending = false;
    GetDravonModsManager().SaveModsList();
    DravonUIPanelModalDialog::Close(pointer);
    // Ends the registration made in Open. OnHidden does the same and saves the mods list as well,
    // so a panel that is hidden without Close leaves no listener behind.
    GetDravonTovelManager().RemoveTovelListener(this);
}

void DravonUIPanelTovel::OnHidden()
{
    DravonUIPanelModalDialog::OnHidden();
    m_waitPanelPending = false;
    GetDravonModsManager().SaveModsList();
    GetDravonTovelManager().RemoveTovelListener(this);
}

void DravonUIPanelTovel::OnInputModeChanged(u32 mode)
{
    (void)mode;
    // The mode passed in is not used: the hint asks the input delegate for the current one, so
    // Open can call the same method without having a mode at hand.
    UpdateInputHints();
    m_miniMenu.ShowArrowsForInputMode();
}

void DravonUIPanelTovel::UpdateInputHints()
{
    UIElement* root = GetRootElement();
    UIElement* parent = root != nullptr ? root->FindElementByName(kHintParentName) : nullptr;
    UIElement* found = parent != nullptr ? parent->FindElementByName(kHintName) : nullptr;
    // The hint is optional; without it, or with an element of another kind, nothing is changed.
    if (found == nullptr || !found->IsUIText())
        return;
    auto* hint = static_cast<UITextBase*>(found);
    hint->SetTextFormPrimary(0);
    hint->SetTextFormSecondary(0);
    const bool pad =
        GetDravonGameDelegate().GetDelegateInput().GetInputMode() == static_cast<u32>(kInputModeGamepad);
    hint->SetLocalizedText(pad ? kPadHintKey : kPointerHintKey);
}

void DravonUIPanelTovel::OnBack()
{
    // Backing out reports -1, the same result that Open starts with.
    m_result = -1;
    Close(nullptr);
}

void DravonUIPanelTovel::OnRefresh()
{
    // The wait flag is only ever raised in this method: a wait already due from an earlier request
    // stays due even if this one leaves nothing pending.
    DravonTovelManager& manager = GetDravonTovelManager();
    manager.RequestCatalogue();
    // Without a service the request fails at once, with an outcome to show.
    m_waitPanelPending = m_waitPanelPending || TovelPanel::HasOutcomePending(manager);
}

void DravonUIPanelTovel::OnDownload()
{
    // Null when no entry is selected, and then the press does nothing.
    const DravonTovelEntry* entry = GetSelectedEntry();
    if (entry == nullptr)
        return;
    DravonTovelManager& manager = GetDravonTovelManager();
    manager.RequestDownload(*entry);
    // A translation the manager no longer lists posts nothing and will be
    // heard of never: no wait panel for it.
    if (TovelPanel::HasOutcomePending(manager))
        m_waitPanelPending = true;
    else
        GameConsole::PrintWarningMessage(kChannelGeneral, "DravonUIPanelTovel: \"%s\" is not listed",
                                         entry->m_translationName.c_str());
}

// The finished request may have changed what the manager lists, so details and selection go before
// the list is rebuilt; an old index could otherwise point to a different entry.
void DravonUIPanelTovel::OnWaitClosed()
{
    ClearDetails();
    if (UIElement* pane = m_detailsPane.Get())
        pane->SetVisible(false);
    m_selectedEntry = -1;
    m_selectedButton = nullptr;
    RefreshList();
}

void DravonUIPanelTovel::OnButton(SafePointerRoot* target, UIEventInfo* info)
{
    using namespace TovelPanel;
    auto* panel = dynamic_cast<DravonUIPanelTovel*>(target);
    if (panel == nullptr || info == nullptr)
        return;
    switch (info->userData)
    {
    case kActionBack:
        panel->OnBack();
        break;
    case kActionRefresh:
        panel->OnRefresh();
        break;
    case kActionDownload:
        panel->OnDownload();
        break;
    default:
        break;
    }
}

void DravonUIPanelTovel::OnTovelEvent(SafePointerRoot* target, UIEventInfo* info)
{
    auto* panel = dynamic_cast<DravonUIPanelTovel*>(target);
    if (panel == nullptr || info == nullptr)
        return;
    GameConsole::PrintMessage(0, kChannelGeneral, "DravonUIPanelTovel::OnTovelEvent(Event: %d)",
                              static_cast<i32>(info->userData));
    // While another panel is the active controller the event is only logged. After a wait the list
    // is brought up to date by OnWaitClosed instead.
    DravonUIScreenWithPanels* screen = panel->GetPanelScreen();
    if (screen != nullptr && screen->GetActiveController() == panel)
        panel->RefreshList();
}

void DravonUIPanelTovel::OnBackKey(DravonUIPanelController* panel, void* pointer)
{
    (void)pointer;
    if (auto* tovel = dynamic_cast<DravonUIPanelTovel*>(panel))
        tovel->OnBack();
}

// The result is ignored: success, failure and a cancelled wait all lead to the same rebuild.
void DravonUIPanelTovel::OnWaitPanelClosed(SafePointerRoot* target, DravonUIPanelResult* result)
{
    (void)result;
    if (auto* panel = dynamic_cast<DravonUIPanelTovel*>(target))
        panel->OnWaitClosed();
}
