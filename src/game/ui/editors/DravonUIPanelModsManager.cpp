// The modding centre's frame: binding, opening and closing, the per-tick
// scrolling and the input hints.
#include "game/ui/editors/DravonUIPanelModsManager.h"

#include "app/game/Game.h"
#include "game/content/DravonCustomContentManager.h"
#include "game/content/DravonModsManager.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/editors/DravonUIEditorSupport.h"
#include "game/ui/menus/DravonUIMenuPanelSupport.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "input/InputKeys.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"
#include "ui/elements/UIScrollPane.h"
#include "ui/elements/UITextBase.h"

namespace ModsManagerPanel
{
// Each value is registered with its button in Bind, comes back as the event's userData and picks
// the handler in OnButton. kActionNothing has no case there, so pressing such a button ends in the
// default branch.
enum Action : u64
{
    kActionBack,
    kActionNothing,
    kActionSelect,
    kActionUpload,
    kActionPriorityDown,
    kActionPriorityUp,
    kActionEnableDisable,
    kActionDelete,
};

// Gamepad actions of the buttons without a name of their own in the table.
constexpr u32 kPadActionGamepadBack = 25;
constexpr u32 kPadActionDpadUp = 27;
constexpr u32 kPadActionDpadDown = 28;

// One row per button that Bind looks up by name. padAction is signed so that -1 can mean none; it
// is cast to u32 for registration only after a check that it is not negative.
struct ButtonDef
{
    const char* name;
    Action action;
    // -1: no navigation button.
    i32 padAction;
};
// The order matters: Bind pairs row i with entry i of its kept array, so a row added, removed or
// moved here needs the same change there. The upload button is bound apart from the table because
// its Y binding changes with the workshop's availability.
constexpr ButtonDef kButtons[] = {
    {DravonUIPanelModsManager::kBackButtonName, kActionBack, GAMEPAD_ACTION_BACK},
    {DravonUIPanelModsManager::kBrowseButtonName, kActionNothing, GAMEPAD_ACTION_X},
    {DravonUIPanelModsManager::kSelectButtonName, kActionSelect, -1},
    {DravonUIPanelModsManager::kPriorityDownButtonName, kActionPriorityDown, kPadActionDpadDown},
    {DravonUIPanelModsManager::kPriorityUpButtonName, kActionPriorityUp, kPadActionDpadUp},
    {DravonUIPanelModsManager::kEnableDisableButtonName, kActionEnableDisable, GAMEPAD_ACTION_SECOND_ACCEPT},
    {DravonUIPanelModsManager::kDeleteButtonName, kActionDelete, kPadActionGamepadBack},
};

struct HintDef
{
    const char* parent;
    const char* padKey;
};
constexpr const char* kHintName = "WhoShould";
constexpr const char* kPointerHintKey = "UI/DragForMore";
// Each row names the element that holds a hint, and the text shown there in gamepad mode. In the
// other modes all three hints show kPointerHintKey.
constexpr HintDef kHints[] = {
    {"PANEL_LEFT", "UI/LStickForMore"},
    {"MORE_1", "UI/RStickForMore"},
    {"MORE_2", "UI/BumpersForMore"},
};

// The panel whose workshop notifications the content manager delivers: a
// weak pointer, so that a notification after the panel is gone reaches
// nothing.
SafePointer<DravonUIPanelModsManager>& WorkshopListener()
{
    // Being static, the pointer outlives each panel, so its address stays valid as the context
    // given to the content manager. Open points it at the panel being opened.
    static SafePointer<DravonUIPanelModsManager> listener;
    return listener;
}

// Null for a missing element as well as for one that is not text, so callers can pass a lookup's
// result straight in and test once.
UITextBase* TextOf(UIElement* element)
{
    return element != nullptr && element->IsUITextBase() ? static_cast<UITextBase*>(element) : nullptr;
}

bool IsGamepadMode()
{
    return GetDravonGameDelegate().GetDelegateInput().GetInputMode() == static_cast<u32>(kInputModeGamepad);
}

// True on every tick while the button is down, which makes the scrolling continuous. An action
// whose code is 0 counts as not held.
bool IsPadActionHeld(u32 action)
{
    const u32 code = GetGamepadActionButton(action);
    return code != 0 && GetGame().IsXControllerKeyPressed(code, kControllerIndexAny);
}

// The kind is checked before the cast, and a zero movement returns early, so the pane is not
// touched on ticks without input.
void ScrollPane(UIElement* pane, float x, float y)
{
    if (pane == nullptr || !pane->IsUIScrollPane() || (x == 0.0f && y == 0.0f))
        return;
    static_cast<UIScrollPane*>(pane)->ScrollBy(Vector(x, y, 0.0f, 0.0f));
}
} // namespace ModsManagerPanel

void DravonUIPanelModsManager::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    using namespace ModsManagerPanel;
    DravonUIPanelModalDialog::Bind(screen, root);
    // Nothing chosen or pending carries over from an earlier binding. The manager and the
    // workshop's availability stay unset until Open reads them.
    m_selectedMod = nullptr;
    m_selectedButton = nullptr;
    m_contentManager = nullptr;
    m_publishPending = false;
    m_workshopAvailable = false;
    m_miniMenu.Init(kPanelName, this, root);
    SetBackCallback(&OnBackKey);
    if (root == nullptr)
        return;
    UIElement* list = root->FindElementByName(kContentListName);
    // Kept only when it is a layout; otherwise the pointer is null and the panel has no list to
    // fill.
    m_contentList = list != nullptr && list->IsUILayout() ? list : nullptr;
    UIElement* scroll = root->FindElementByName(kScrollName);
    if (scroll != nullptr && scroll->IsUIScrollPane())
        AddScrollTarget(scroll);
    m_listScroll = scroll;

    // Where each button of kButtons is kept, in the same order (null: not
    // kept).
    SafePointer<UIElement>* kept[] = {nullptr,
                                      nullptr,
                                      &m_selectButton,
                                      &m_priorityDownButton,
                                      &m_priorityUpButton,
                                      &m_enableDisableButton,
                                      &m_deleteButton};
    // This compares only the lengths of the two arrays. Two swapped entries would still compile
    // and store buttons under the wrong members.
    static_assert(sizeof(kept) / sizeof(kept[0]) == sizeof(kButtons) / sizeof(kButtons[0]));
    // For i = 3 the row is BUTTON_PRIORITY_DOWN: the button is stored in m_priorityDownButton and
    // registered for pad action 28. For i = 2, BUTTON_SELECT is stored but not registered, as its
    // padAction is -1. For i = 1, BUTTON_BROWSE is registered but not stored.
    for (size_t i = 0; i < sizeof(kButtons) / sizeof(kButtons[0]); ++i)
    {
        const ButtonDef& def = kButtons[i];
        UIElement* button =
            root->FindButtonAndAddCallback(def.name, this, &OnButton, UIEVENT_ACTION, def.action, false);
        if (kept[i] != nullptr)
            *kept[i] = button;
        if (def.padAction >= 0 && button != nullptr)
            RegisterNavigationButton(static_cast<u32>(def.padAction), button);
    }
    m_uploadButton = root->FindButtonAndAddCallback(kUploadButtonName, this, &OnButton, UIEVENT_ACTION,
                                                    kActionUpload, false);
    // Y reaches the upload only while the workshop is available
    // (RefreshUploadEntry).
    RegisterNavigationButton(GAMEPAD_ACTION_Y, nullptr);
    // Both start hidden. The browse button was not kept above, so it has to be looked up by name
    // again.
    menupanels::SetVisible(root->FindElementByName(kBrowseButtonName), false);
    menupanels::SetVisible(m_uploadButton.Get(), false);

    m_itemTitleText = root->FindElementByName(kItemTitleName);
    m_itemDescriptionText = root->FindElementByName(kItemDescriptionName);
    m_itemAuthorText = root->FindElementByName(kItemAuthorName);
    m_noModsText = root->FindElementByName(kNoModsName);
    m_itemData = root->FindElementByName(kItemDataName);
    m_line = root->FindElementByName(kLineName);
    m_restartNotice = root->FindElementByName(kRestartNoticeName);
    m_modStatusText = root->FindElementByName(kModStatusName);
    m_conflictedModsText = root->FindElementByName(kConflictedModsName);
    m_statusLabel = root->FindElementByName(kStatusLabelName);
    m_conflictLabel = root->FindElementByName(kConflictLabelName);
    m_listPanel = root->FindElementByName(kListPanelName);
    m_detailsPanel = root->FindElementByName(kDetailsPanelName);

    // Clears whatever text the layout came with, so that no placeholder shows before a mod is
    // selected.
    for (UIElement* text : {m_itemTitleText.Get(), m_itemDescriptionText.Get(), m_itemAuthorText.Get()})
    {
        if (UITextBase* shown = TextOf(text))
            shown->SetText("");
    }
    if (UITextBase* noMods = TextOf(m_noModsText.Get()))
        noMods->SetLocalizedText(kNoModsKey);
    // The restart notice appears with the first change and then stays for
    // as long as the program runs: the changes wait for the next start.
    menupanels::SetVisible(m_restartNotice.Get(), false);
    menupanels::SetVisible(m_modStatusText.Get(), true);
    menupanels::SetVisible(m_conflictedModsText.Get(), true);
}

void DravonUIPanelModsManager::Open(DravonUIPanelParams* params)
{
    m_miniMenu.Refresh();
    m_publishPending = false;
    m_selectedMod = nullptr;
    m_selectedButton = nullptr;
    if (UITextBase* title = ModsManagerPanel::TextOf(menupanels::Find(GetRootElement(), kTitleName)))
        title->SetLocalizedText(kTitleKey);
    // Starts from the state without mods, before the list is filled further down.
    ShowListState(false);

    m_contentManager = GetCurrentCustomContentManager();
    m_workshopAvailable = IsWorkshopAvailable(m_contentManager);
    DravonModsManager& mods = GetDravonModsManager();
    if (m_contentManager != nullptr)
    {
        SafePointer<DravonUIPanelModsManager>& listener = ModsManagerPanel::WorkshopListener();
        // Set before the listener is registered, so that a notification arriving from then on
        // already finds this panel.
        listener = this;
        m_contentManager->AddWorkshopListener(&listener, &OnWorkshopNotification);
        // Must come before FillModList, which would otherwise build the list without the
        // workshop's newly added mods. Without a content manager this block is skipped and the
        // list shows what the mods manager already holds.
        mods.SyncWorkshopMods(*m_contentManager);
    }
    // The last index is the entry shown at the top: with three mods, 2 is selected. An empty list
    // passes -1.
    FillModList(mods.GetMods().Size() - 1);
    DravonUIPanelModalDialog::Open(params);
    UpdateInputHints();
}

void DravonUIPanelModsManager::Close(void* pointer)
{
    // The list is written on every way out through Close, including the back button, the select
    // button and the back key.
    GetDravonModsManager().SaveModsList();
    // No record of the list is read once the panel is closed.
    m_selectedMod = nullptr;
    m_selectedButton = nullptr;
    DravonUIPanelModalDialog::Close(pointer);
}

void DravonUIPanelModsManager::OnHidden()
{
    DravonUIPanelModalDialog::OnHidden();
    GetDravonModsManager().SaveModsList();
}

void DravonUIPanelModsManager::Update()
{
    using namespace ModsManagerPanel;
    DravonUIPanelModalDialog::Update();
    // PublishSelectedMod sets the flag while the upload dialog is still reporting its result, so
    // the wait panel opens here, on a later tick. The flag is cleared first, so one publish opens
    // the panel once.
    if (m_publishPending)
    {
        m_publishPending = false;
        OpenPanel(kWaitPanel, nullptr);
    }
    const bool down = IsPadActionHeld(GAMEPAD_ACTION_RIGHT_SHOULDER);
    const bool up = IsPadActionHeld(GAMEPAD_ACTION_LEFT_SHOULDER);
    // Holding both shoulders or neither gives 0; the right one alone gives 1 and the left one
    // alone -1.
    const float direction = down == up ? 0.0f : (down ? 1.0f : -1.0f);
    // Scaling by the frame time keeps the speed independent of the frame rate: at 0.02 seconds a
    // frame, a held shoulder moves the details by 100 * 0.02 = 2 units.
    ScrollPane(m_detailsPanel.Get(), 0.0f, direction * kScrollSpeed * GetGame().GetFrameTime());
}

void DravonUIPanelModsManager::ProcessInput()
{
    DravonUIPanelModalDialog::ProcessInput();
    // The analog vector's last two components are the right stick.
    const Vector stick = GetDravonGameDelegate().GetDelegateInput().GetPadStick(DravonDelegateInput::kAnyPad);
    const float step = kScrollSpeed * GetGame().GetFrameTime();
    // The stick's deflection scales the step: half deflection over a frame of 0.02 seconds gives
    // 0.5 * 100 * 0.02 = 1 unit. A centred stick gives 0 on both axes, and ScrollPane then does
    // nothing.
    ModsManagerPanel::ScrollPane(m_listPanel.Get(), stick.z * step, stick.w * step);
}

// The mode passed in is not used: UpdateInputHints asks the input delegate for the current one,
// which also lets Open call it without a mode.
void DravonUIPanelModsManager::OnInputModeChanged(u32 mode)
{
    (void)mode;
    UpdateInputHints();
    m_miniMenu.ShowArrowsForInputMode();
    RefreshUploadEntry();
}

void DravonUIPanelModsManager::UpdateInputHints()
{
    using namespace ModsManagerPanel;
    const bool pad = IsGamepadMode();
    for (const HintDef& def : kHints)
    {
        UIElement* parent = menupanels::Find(GetRootElement(), def.parent);
        UIElement* found = menupanels::Find(parent, kHintName);
        // A hint that is missing or is not text is skipped, and the remaining ones are still set.
        if (found == nullptr || !found->IsUIText())
            continue;
        auto* hint = static_cast<UITextBase*>(found);
        hint->SetTextFormPrimary(0);
        hint->SetTextFormSecondary(0);
        hint->SetLocalizedText(pad ? def.padKey : kPointerHintKey);
    }
}

void DravonUIPanelModsManager::OnBack()
{
    // Goes through the virtual Close, so leaving this way also saves the list and drops the
    // selection.
    Close(nullptr);
}

void DravonUIPanelModsManager::OnButton(SafePointerRoot* target, UIEventInfo* info)
{
    using namespace ModsManagerPanel;
    auto* panel = dynamic_cast<DravonUIPanelModsManager*>(target);
    if (panel == nullptr || info == nullptr)
        return;
    switch (info->userData)
    {
    case kActionBack:
    // Select leaves the panel just as Back does. Enabling a mod is a separate action, so there is
    // no choice to confirm here.
    case kActionSelect:
        panel->OnBack();
        break;
    case kActionUpload:
        panel->OnUpload();
        break;
    case kActionPriorityDown:
        panel->OnPriorityDown();
        break;
    case kActionPriorityUp:
        panel->OnPriorityUp();
        break;
    case kActionEnableDisable:
        panel->OnEnableDisable();
        break;
    case kActionDelete:
        panel->OnDelete();
        break;
    // Reached by the browse button, whose kActionNothing has no handler.
    default:
        break;
    }
}

void DravonUIPanelModsManager::OnContentButtonSelected(SafePointerRoot* target, UIEventInfo* info)
{
    auto* panel = dynamic_cast<DravonUIPanelModsManager*>(target);
    // The element that raised the event is the list button itself, and OnModSelected works out the
    // mod from it.
    if (panel != nullptr && info != nullptr)
        panel->OnModSelected(info->element);
}

void DravonUIPanelModsManager::OnBackKey(DravonUIPanelController* panel, void* pointer)
{
    (void)pointer;
    if (auto* mods = dynamic_cast<DravonUIPanelModsManager*>(panel))
        mods->OnBack();
}

void DravonUIPanelModsManager::OnWorkshopNotification(void* context, const WorkshopEvent& event)
{
    // The context is the address of the static weak pointer from WorkshopListener, not a panel, so
    // it must be cast to that type. Its Get is null once the panel is gone, and the notification
    // is then dropped.
    auto* listener = static_cast<SafePointer<DravonUIPanelModsManager>*>(context);
    if (listener != nullptr && listener->Get() != nullptr)
        listener->Get()->OnWorkshopEvent(event);
}
