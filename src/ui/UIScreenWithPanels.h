#pragma once
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "ui/UIScreen.h"

// A screen whose direct children are named panels, element trees made from
// UI recipes, of which at most one is shown at a time: menus and dialogs
// are built this way. Each panel is created once (AddPanel), hidden, and
// shown when it becomes the active panel (SetActivePanel). The screen itself
// is hidden from construction until a panel is activated, and hides again
// when asked for a panel it does not have.
//
// A panel is found by its element name among the screen's direct children;
// when two share a name, the first in sibling order is the one found. Game
// screens derive from this class. Script class name "UIScreenWithPanels".
// Main thread only.
class UIScreenWithPanels : public UIScreen
{
public:
    // Hidden at once (forced): nothing shows until a panel is activated.
    UIScreenWithPanels();
    ~UIScreenWithPanels() override;

    bool IsUIScreenWithPanels() const override { return true; }
    // Lets go of the active panel, then the screen's clean-up.
    void OnRelease() override;

    // Creates the tree of recipe `subRecipeName` of the UI recipe template
    // `recipeName` with the global UI property bag, adds it as the last
    // child, names it `panelName` (whatever the recipe called it) and hides
    // it at once. Null, with nothing added, when nothing was created (the
    // creation logs why) or the panel name is null or empty.
    virtual UIElement* AddPanel(const char* panelName, const char* recipeName, const char* subRecipeName);
    // With `hideCurrentNow` the active panel is hidden at once first;
    // without it the previous panel is left as it is. Then the panel named
    // `panelName` becomes the active one: the screen, when it is not
    // visible, and the panel, when it is not visible, are shown animated
    // (forced), so a panel already shown does not play its show animation
    // again. An unknown name leaves no active panel and hides the whole
    // screen at once. Answers the new active panel, or null (also when a
    // hook or callback of the change released the screen).
    virtual UIElement* SetActivePanel(const char* panelName, bool hideCurrentNow);
    // The active panel's name; the empty name when there is none (also once
    // the active panel was released).
    virtual NameString GetActivePanelName() const;

    UIElement* GetActivePanel() const { return m_activePanel.Get(); }
    // The first direct child named `panelName`; null for none, or for a
    // null or empty name.
    UIElement* GetPanelByName(const char* panelName);
    // The button `buttonName` of the panel (the panel itself first, then its
    // descendants depth first; the match must be a button) gets the
    // callback with user data 0, after the callbacks it has. Answers the
    // button, or null when the panel or the button is missing.
    UIElement* AddButtonCallback(const char* panelName, const char* buttonName, SafePointerRoot* target,
                                 UIEventFunction function, u32 eventKind);
    // The same button loses the first callback of `eventKind` registered
    // for `target`. Answers the button, or null when the panel or the
    // button is missing.
    UIElement* RemoveButtonCallback(const char* panelName, const char* buttonName, SafePointerRoot* target,
                                    u32 eventKind);

private:
    SafePointer<UIElement> m_activePanel;
};
