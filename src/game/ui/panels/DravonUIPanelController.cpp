#include "game/ui/panels/DravonUIPanelController.h"

#include "app/game/Game.h"
#include "audio/SoundEntriesContainer.h"
#include "game/flow/DravonDelegateInput.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "game/ui/panels/PendingClose.h"
#include "ui/UIScreenStack.h"
#include "ui/elements/UIScrollPane.h"
#include "ui/elements/UITextBase.h"

namespace
{
constexpr u32 kPanelControllerGamepadMode = 0;
constexpr i32 kPanelControllerSoundChannel = 0;
constexpr u8 kPanelControllerNoSceneVariant = 255;

// The default back callback: the panel's own Close, through the virtual.
void PanelControllerCloseOnBack(DravonUIPanelController* panel, void* pointer)
{
    panel->Close(pointer);
}

void PanelControllerPlaySound(const NameString& name)
{
    if (name.IsEmpty())
        return;
    SoundEntriesContainer::PlaySoundEntry(name.c_str(), nullptr, kPanelControllerSoundChannel, 0.0f, 1.0f, nullptr,
                                          0);
}

DravonDelegateInput& PanelControllerInput()
{
    return GetDravonGameDelegate().GetDelegateInput();
}
} // namespace

DravonUIPanelController::DravonUIPanelController()
    : m_backCallback(PanelControllerCloseOnBack), m_openSound(kDefaultOpenSound), m_closeSound(kDefaultCloseSound)
{
}

DravonUIPanelController::~DravonUIPanelController()
{
    _FreeNavigationButtons();
}

void DravonUIPanelController::Update()
{
    PendingClose& pending = GetPendingClose();
    if (!pending.Pending)
        return;
    const Time now = GetGame().GetGameTimer().GetGameTime();
    if (Time::ToSeconds(now - pending.StartTime) < m_closeDelay)
        return;
    // The record is taken first: the pop runs completion callbacks, which
    // may close or open panels of their own.
    const PendingClose due = pending;
    pending.Clear();
    if (m_panelScreen != nullptr)
        m_panelScreen->ClosePanel(true);
    if (due.SwitchScene)
        GetGame().SwitchScene(due.SceneName.c_str(), 0, kPanelControllerNoSceneVariant);
}

bool DravonUIPanelController::ProcessKeyPressEvent(i32 key)
{
    (void)key;
    return false;
}

bool DravonUIPanelController::ProcessKeyCharEvent(i32 character)
{
    (void)character;
    return false;
}

bool DravonUIPanelController::ProcessTextEvent(const char16_t* text)
{
    (void)text;
    return false;
}

void DravonUIPanelController::OnHidden() {}

void DravonUIPanelController::OnActivated() {}

void DravonUIPanelController::ProcessInput()
{
    DravonDelegateInput& input = PanelControllerInput();
    if (input.GetInputMode() == kPanelControllerGamepadMode)
    {
        // Each entry's element is read again: a click may release panels.
        for (i32 i = 0; i < m_navigationButtons.Size(); ++i)
        {
            UIElement* element = m_navigationButtons[i].Element.Get();
            if (element == nullptr)
                continue;
            const u32 button = GetGamepadActionButton(m_navigationButtons[i].Action);
            if (button == 0 || !input.IsPadButtonPressedForTheFirstTime(button, DravonDelegateInput::kAnyPad))
                continue;
            input.ConsumePadButton(button, DravonDelegateInput::kAnyPad);
            if (m_panelScreen != nullptr)
                m_panelScreen->SimulateClick(element);
        }
    }

    SafePointer<DravonUIPanelController> self(this);
    if (m_backCallback != nullptr && input.IsKeyPressedForTheFirstTime(kBackKey))
    {
        m_backCallback(this, nullptr);
        if (!self)
            return;
    }
    if (m_confirmCallback != nullptr)
    {
        for (u32 key : {kConfirmKeySpace, kConfirmKeyEnter})
        {
            if (m_confirmCallback != nullptr && input.IsKeyPressedForTheFirstTime(key))
            {
                m_confirmCallback(this, nullptr);
                if (!self)
                    return;
            }
        }
    }

    const float wheel = input.GetMouseWheel();
    if (wheel == 0.0f || m_panelScreen == nullptr)
        return;
    const Vector cursor = input.GetCursorPosition();
    for (i32 i = 0; i < m_scrollTargets.Size(); ++i)
    {
        UIElement* target = m_scrollTargets[i].Get();
        if (target == nullptr || !target->IsUIScrollPane())
            continue;
        const i32 area = m_panelScreen->FindHitAreaByElementId(static_cast<i32>(target->GetId()));
        if (area >= 0 && m_panelScreen->HitAreaContainsPoint(area, cursor))
            static_cast<UIScrollPane*>(target)->OnMouseWheel(wheel);
    }
}

void DravonUIPanelController::Bind(DravonUIScreenWithPanels* screen, UIElement* root)
{
    m_rootName = root != nullptr ? root->GetName() : NameString();
    m_rootElement = root;
    m_panelScreen = screen;
    m_openEffectTime = 0.0f;
    m_closeDelay = 0.0f;
}

void DravonUIPanelController::Close(void* pointer)
{
    (void)pointer;
    PendingClose& pending = GetPendingClose();
    pending.StartTime = GetGame().GetGameTimer().GetGameTime();
    pending.Pending = true;
    PlayCloseSound();
}

void DravonUIPanelController::CloseNow()
{
    if (m_panelScreen != nullptr)
        m_panelScreen->ClosePanel(true);
}

void DravonUIPanelController::Open(DravonUIPanelParams* params)
{
    if (params == nullptr || params->SilentOpen == 0)
        PlayOpenSound();
    GetPendingClose().Clear();
    if (params != nullptr)
    {
        m_completionTarget = params->CompletionTarget;
        m_completionCallback = params->CompletionCallback;
    }
    else
    {
        m_completionTarget.Release();
        m_completionCallback = nullptr;
    }
}

void DravonUIPanelController::OnChildPanelClosed(DravonUIPanelResult* result)
{
    (void)result;
}

i64 DravonUIPanelController::GetResult()
{
    return 0;
}

void DravonUIPanelController::RefreshContent() {}

void DravonUIPanelController::OnInputModeChanged(u32 mode)
{
    (void)mode;
}

Vector DravonUIPanelController::GetGamepadFocusOrigin()
{
    return Vector(0.5f, 0.5f, 0.5f, 0.5f);
}

void DravonUIPanelController::PlayOpenSound()
{
    PanelControllerPlaySound(m_openSound);
}

void DravonUIPanelController::PlayCloseSound()
{
    PanelControllerPlaySound(m_closeSound);
}

void DravonUIPanelController::OnBecameActive() {}

void DravonUIPanelController::RegisterNavigationButton(u32 action, UIElement* element)
{
    for (DravonUIPanelNavigationButton& entry : m_navigationButtons)
    {
        if (entry.Action == action)
        {
            entry.Element = element;
            return;
        }
    }
    DravonUIPanelNavigationButton entry;
    entry.Action = action;
    entry.Element = element;
    m_navigationButtons.Add(entry);
}

void DravonUIPanelController::ClearNavigationButtons()
{
    _FreeNavigationButtons();
}

void DravonUIPanelController::AddScrollTarget(UIElement* element)
{
    m_scrollTargets.Add(SafePointer<UIElement>(element));
}

UIElement* DravonUIPanelController::OpenPanel(const char* panelName, DravonUIPanelParams* params)
{
    return m_panelScreen != nullptr ? m_panelScreen->OpenPanel(panelName, params) : nullptr;
}

void DravonUIPanelController::CloseAndSwitchScene(const char* sceneName)
{
    Close(nullptr);
    PendingClose& pending = GetPendingClose();
    pending.SceneName = NameString(sceneName);
    pending.SwitchScene = true;
}

void DravonUIPanelController::Activate()
{
    GetGame().GetUIScreenStack().SetFocusedElement(m_focusToRestore.Get());
    GetGame().PauseGameplay(true);
    OnActivated();
}

void DravonUIPanelController::Deactivate()
{
    GetGame().PauseGameplay(false);
    if (PanelControllerInput().GetInputMode() != kPanelControllerGamepadMode)
        return;
    UIElement* focused = GetGame().GetUIScreenStack().GetFocusedElement();
    UIElement* root = m_rootElement.Get();
    if (focused != nullptr && root != nullptr && focused->IsDescendantOf(root))
        m_focusToRestore = focused;
    else
        m_focusToRestore.Release();
}

void DravonUIPanelController::GetCompletionCallback(DravonUIPanelCompletionCallback& callback,
                                                    SafePointer<SafePointerRoot>& target) const
{
    callback = m_completionCallback;
    target = m_completionTarget;
}

void DravonUIPanelController::_FreeNavigationButtons()
{
    for (i32 i = m_navigationButtons.Size() - 1; i >= 0; --i)
        m_navigationButtons[i].Element.Release();
    m_navigationButtons.Clear();
}

void DravonUIPanelController::ScrollByPadStick(UIElement* pane, float speed)
{
    if (pane == nullptr || !pane->IsUIScrollPane())
        return;
    const Vector stick = GetDravonGameDelegate().GetDelegateInput().GetPadStick(DravonDelegateInput::kAnyPad);
    const float step = speed * GetGame().GetFrameTime();
    if (stick.x != 0.0f || stick.y != 0.0f)
        static_cast<UIScrollPane*>(pane)->ScrollBy(Vector(stick.x * step, stick.y * step, 0.0f, 0.0f));
}

void DravonUIPanelController::ShowScrollHint(const char* hintName, const char* padKey,
                                             const char* pointerKey) const
{
    UIElement* root = GetRootElement();
    UIElement* found = root != nullptr ? root->FindElementByName(hintName) : nullptr;
    if (found == nullptr || !found->IsUIText())
        return;
    auto* hint = static_cast<UITextBase*>(found);
    hint->SetTextFormPrimary(0);
    hint->SetTextFormSecondary(0);
    const bool pad =
        GetDravonGameDelegate().GetDelegateInput().GetInputMode() == static_cast<u32>(kInputModeGamepad);
    hint->SetLocalizedText(pad ? padKey : pointerKey);
}
