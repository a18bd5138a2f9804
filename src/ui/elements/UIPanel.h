#pragma once
#include "ui/UIElement.h"

// An isolating container: it keeps the states of its subtree apart from its
// ancestors and stops events from bubbling past it. This is the least form
// the recipes need (its type answer); the isolation itself comes with the
// widgets' own work. Script class name "UIElement". Main thread.
class UIPanel : public UIElement
{
public:
    UIPanel();
    ~UIPanel() override;

    bool IsUIPanel() const override { return true; }
};
