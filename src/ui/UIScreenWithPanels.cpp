/*
 * Keeps a screen's named panels and switches between them, holding the active one weakly. AddPanel
 * only builds and hides a panel; SetActivePanel looks it up by name and shows it. The button calls
 * find their panel by name each time, so they also work on panels that are not active. Visibility
 * changes can run hooks that release the screen, so SetActivePanel checks that it still lives
 * before reading a member again.
 */
#include "ui/UIScreenWithPanels.h"

#include "ui/UIProperties.h"

UIScreenWithPanels::UIScreenWithPanels()
{
    SetLuaClassName("UIScreenWithPanels");
    SetVisible(false, true, true);
}

UIScreenWithPanels::~UIScreenWithPanels() = default;

void UIScreenWithPanels::OnRelease()
{
    // Main thread: the weak link is let go here, not by the destructor on
    // the render thread.
    m_activePanel.Release();
    UIScreen::OnRelease();
}

UIElement* UIScreenWithPanels::AddPanel(const char* panelName, const char* recipeName,
                                        const char* subRecipeName)
{
    // An unnamed panel could never be found again.
    if (panelName == nullptr || panelName[0] == 0)
        return nullptr;
    UIElement* panel = UIElement::CreateFromRecipe(recipeName, subRecipeName, &GetUIProperties());
    if (panel == nullptr)
        return nullptr;
    AddChild(panel);
    panel->SetName(panelName);
    panel->SetVisible(false, true, true);
    return panel;
}

UIElement* UIScreenWithPanels::SetActivePanel(const char* panelName, bool hideCurrentNow)
{
    // The hooks and callbacks of each change may release the panels or the
    // screen itself: both are read through weak pointers after each.
    SafePointer<UIElement> self(this);
    // Hiding comes before the lookup, so activating the current panel again with this flag hides
    // it and then plays its show animation once more.
    if (hideCurrentNow)
    {
        if (UIElement* current = m_activePanel.Get())
            current->SetVisible(false, true, true);
        if (!self)
            return nullptr;
    }
    // Set before the screen or panel is shown, so a hook that asks for the active panel gets the
    // new one. A null or empty name finds nothing and hides the screen.
    m_activePanel = GetPanelByName(panelName);
    if (!m_activePanel)
    {
        SetVisible(false, true, true);
        return nullptr;
    }
    if (!IsVisible())
    {
        SetVisible(true, false, true);
        if (!self)
            return nullptr;
    }
    // Read again from the weak pointer: showing the screen may have released the panel, or a
    // nested call may have made another one active.
    if (UIElement* panel = m_activePanel.Get(); panel != nullptr && !panel->IsVisible())
    {
        panel->SetVisible(true, false, true);
        if (!self)
            return nullptr;
    }
    return m_activePanel.Get();
}

NameString UIScreenWithPanels::GetActivePanelName() const
{
    const UIElement* panel = m_activePanel.Get();
    return panel != nullptr ? panel->GetName() : NameString();
}

UIElement* UIScreenWithPanels::GetPanelByName(const char* panelName)
{
    if (panelName == nullptr || panelName[0] == 0)
        return nullptr;
    return FindChild(NameString(panelName));
}

UIElement* UIScreenWithPanels::AddButtonCallback(const char* panelName, const char* buttonName,
                                                 SafePointerRoot* target, UIEventFunction function,
                                                 u32 eventKind)
{
    UIElement* panel = GetPanelByName(panelName);
    return panel != nullptr
               ? panel->FindButtonAndAddCallback(buttonName, target, function, eventKind, 0, false)
               : nullptr;
}

UIElement* UIScreenWithPanels::RemoveButtonCallback(const char* panelName, const char* buttonName,
                                                    SafePointerRoot* target, u32 eventKind)
{
    UIElement* panel = GetPanelByName(panelName);
    return panel != nullptr ? panel->FindButtonAndRemoveCallback(buttonName, target, eventKind) : nullptr;
}
