#pragma once
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "ui/UIElement.h"

// Keeps at most one selected element among its descendants: a click on a
// selectable (tri-state) descendant moves the choice to it, and the
// container's UIEVENT_ONSELECTIONCHANGED callbacks run. Pages inside it form
// a tabbed group. It does not notice when the chosen element is released:
// the choice then reads null and the next click behaves as with no choice.
// Script class name "UIElement". Main thread.
class UIRadioContainer : public UIElement
{
public:
    UIRadioContainer();
    ~UIRadioContainer() override;

    bool IsUIRadioContainer() const override { return true; }
    bool StopsPresetPropagation() const override { return true; }
    bool IsInteractive() const override { return true; }
    // Lets go of the last click and the choice.
    void OnRelease() override;

    // The recipe's "Block Events": a release the container handled goes no
    // further.
    void SetBlockEvents(bool block) { m_blockEvents = block; }
    bool BlocksEvents() const { return m_blockEvents; }

    // The enabled element inside the container that last received a
    // release (or the one last chosen by name); null when none or released.
    UIElement* GetClicked() const { return m_clicked.Get(); }
    // The current choice; null when none or released.
    UIElement* GetSelected() const { return m_selected.Get(); }

    // Asks for the filter pass of releases below the container; the
    // container is never recorded as a modal element.
    void CaptureModal(UIEventData& event) override;
    // After the ancestors' filters (a consumed event stops there): a
    // release of an enabled element in the container makes it the last
    // click.
    bool FilterEvent(UIEventData& event) override;
    // A release runs UpdateSelection and, with "Block Events", is consumed;
    // the callbacks run in any case.
    bool HandleEvent(UIEventData& event) override;

    // Moves the choice to the last click. Clicking the current choice (a
    // tri-state element) undoes the toggle of its own press: it stays
    // selected, loses its highlight, and nothing is reported. Otherwise,
    // without a choice the click becomes the choice; with one, a click on a
    // tri-state element unselects the old choice and takes its place (other
    // clicks change nothing); then the UIEVENT_ONSELECTIONCHANGED callbacks
    // run.
    void UpdateSelection();
    // Chooses the element named `name` in the container (itself included)
    // from code, e.g. the initial choice of a panel; a page shows as
    // selected (its buttons selected, its panels shown), another element is
    // selected (animated unless `immediate`). Choosing the last click again
    // does nothing, and so does a name that is empty or names no element.
    void SelectByName(const NameString& name, bool immediate);
    void SelectByName(const char* name, bool immediate);

private:
    SafePointer<UIElement> m_clicked;
    SafePointer<UIElement> m_selected;
    bool m_blockEvents = false;
};
