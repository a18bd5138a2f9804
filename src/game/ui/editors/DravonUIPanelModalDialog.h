#pragma once
#include "game/ui/panels/DravonUIPanelController.h"

// A dialog that holds the pointer while it is open: its kinds make their
// root modal (UIElement::SetModal 2: presses outside it are kept out) when
// they open, and every close makes it non-modal again before the base
// Close, so that the screen under it takes presses once more.
// Main thread only.
class DravonUIPanelModalDialog : public DravonUIPanelController
{
public:
    static constexpr u32 kModalMode = 2;
    static constexpr u32 kNotModal = 0;

    // The root non-modal, then the base Close.
    void Close(void* pointer) override;

protected:
    // The root (when bound) modal or not.
    void SetRootModal(bool modal);
};
