#pragma once
#include "ui/UIElement.h"

// One page of a tabbed or paged group. Its recipe makes it a tri-state
// element, so that pressing it toggles its selection. This is the least form
// the recipes need (its type answer); selecting the buttons and showing the
// panels among its children, and turning a child's press into its own, come
// with the widgets' own work. Script class name "UIElement". Main thread.
class UIPage : public UIElement
{
public:
    UIPage();
    ~UIPage() override;

    bool IsUIPage() const override { return true; }
};
