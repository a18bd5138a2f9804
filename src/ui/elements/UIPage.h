#pragma once
#include "ui/UIElement.h"

// One page of a tabbed or paged group, normally a child of a radio
// container: its buttons are its tabs, its panels its content. Its recipe
// makes it a tri-state element, so that pressing it toggles its selection;
// selecting it selects the buttons and shows the panels among its direct
// children, unselecting it does the opposite. A press on a direct child
// becomes a press of the page. Script class name "UIElement". Main thread.
class UIPage : public UIElement
{
public:
    UIPage();
    ~UIPage() override;

    bool IsUIPage() const override { return true; }

    // Select (unselect) the buttons and show (hide) the panels among the
    // direct children in sibling order, with `immediate`; then the
    // element's own hook (sounds, event recipe or default look). Answer
    // true.
    bool OnSelect(bool immediate) override;
    bool OnUnselect(bool immediate) override;

    // Asks for the filter pass of presses and releases below the page; the
    // page is never recorded as a modal element.
    void CaptureModal(UIEventData& event) override;
    // After the ancestors' filters: a press of a direct child presses the
    // page instead, and a press or release of a direct child is consumed
    // (the child never handles it). Deeper elements are left alone.
    bool FilterEvent(UIEventData& event) override;
    // Presses and releases the page (animated, no tap) and answers handled;
    // inside a radio container the current choice's page ignores presses
    // and another page's release is ignored. The callbacks run in any case.
    bool HandleEvent(UIEventData& event) override;

private:
    void ShowAsSelected(bool selected, bool immediate);
    // Whether the radio container holding the page has its last click on
    // the page or inside it; `inRadioContainer` tells whether there is one.
    bool HoldsContainersClick(bool& inRadioContainer) const;
};
