#pragma once
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "platform/Types.h"
#include "ui/UIElement.h"

// A column of buttons on a frame, over a blur of what is behind: the menu
// kinds add their buttons in Bind with AddButton, each made from the recipe
// "UI/MenuElements", element "BUTTON_DEFAULT", and laid out in the panel's
// "BUTTONS_LAYOUT". While the menu is shown the game, smooth game and smooth
// gameplay clocks are paused; gamepad B closes it.
//
// Its recipe's elements: "FRAME", "BLUR", "BUTTONS_LAYOUT" (a layout) and a
// title text "TITLE"; each may be missing.
//
// Main thread only.
class DravonUIPanelSimpleButtonMenu : public DravonUIPanelController
{
public:
    static constexpr const char* kButtonRecipe = "UI/MenuElements";
    static constexpr const char* kButtonElement = "BUTTON_DEFAULT";
    static constexpr const char* kButtonLabel = "BUTTON_NAME";
    static constexpr const char* kFrameElement = "FRAME";
    static constexpr const char* kBlurElement = "BLUR";
    static constexpr const char* kLayoutElement = "BUTTONS_LAYOUT";
    static constexpr const char* kTitleElement = "TITLE";
    // The look every button after the first gets at Open.
    static constexpr const char* kEnabledPreset = "ENABLED";

    // The base Bind, then the frame, the blur and the layout (only a
    // layout).
    void Bind(DravonUIScreenWithPanels* screen, UIElement* root) override;
    // Pauses the three clocks (once, however often the menu is opened
    // while shown), then the base Open; the layout's first button takes
    // the gamepad focus and every following button gets "ENABLED".
    void Open(DravonUIPanelParams* params) override;
    // Resumes the clocks Open paused.
    void OnHidden() override;
    // Gamepad B this frame on any pad: consumed, and the menu closes; then
    // the base Update.
    void Update() override;
    // The title shows the text of `textKey` when "TITLE" is a text.
    virtual void SetTitle(const char* textKey);

    // A new button labelled with the text of `labelKey` at the end of the
    // layout, clicking into `callback` with this panel as target and
    // `userValue` as the event's user value. Focusable with the gamepad and
    // the pointer. Null (nothing added) when the recipe gives no button or
    // the panel has no layout to hold it.
    UIElement* AddButton(const char* labelKey, UIEventFunction callback, u64 userValue);

    UIElement* GetFrame() const { return m_frame.Get(); }
    UIElement* GetBlur() const { return m_blur.Get(); }
    UIElement* GetButtonsLayout() const { return m_buttonsLayout.Get(); }
    // Whether Open's pause of the clocks is in force.
    bool AreClocksPaused() const { return m_clocksPaused; }

protected:
    // Lays the buttons out again after some were shown or hidden.
    void RelayoutButtons();

private:
    void PauseClocks(bool pause);

    SafePointer<UIElement> m_frame;
    SafePointer<UIElement> m_buttonsLayout;
    SafePointer<UIElement> m_blur;
    bool m_clocksPaused = false;
};
