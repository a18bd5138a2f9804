#pragma once
#include "ui/UIElement.h"

// Keeps at most one selected element among its descendants. This is the
// least form the recipes need: its type answer and the "Block Events" switch
// its recipe gives it (a handled release then goes no further). Choosing,
// the selection event and the release handling come with the widgets' own
// work. Script class name "UIElement". Main thread.
class UIRadioContainer : public UIElement
{
public:
    UIRadioContainer();
    ~UIRadioContainer() override;

    bool IsUIRadioContainer() const override { return true; }

    void SetBlockEvents(bool block) { m_blockEvents = block; }
    bool BlocksEvents() const { return m_blockEvents; }

private:
    bool m_blockEvents = false;
};
