#pragma once
#include "ui/elements/UIPicture.h"

// A picture that is a button: it presses and highlights itself under the
// pointer and shows each state by applying a preset of its recipe to itself
// and its subtree ("PRESSED", "HIGHLIGHTED", "DSELECTED" and so on). A state
// hook reaches these looks when the change is immediate or the recipe has no
// event recipe for that state; the event recipe wins otherwise. Its script
// class name stays "UIPicture", so scripts see a button as a picture. Main
// thread, as its base.
class UIButton : public UIPicture
{
public:
    UIButton();
    ~UIButton() override;

    bool IsUIButton() const override { return true; }
    // A button shows its own looks: a preset applied to an ancestor's
    // subtree stops here.
    bool StopsPresetPropagation() const override { return true; }
    bool IsInteractive() const override { return true; }

    // Each applies its preset to the button's subtree over 0.1 s (at once
    // when `immediate`) on channel 0, timed by the hardware clock, and
    // answers whether anything was applied. The highlight looks set every
    // value their preset stores; the others only its active values, unless
    // immediate. Focus has no look and answers true.
    bool DefaultOnSelect(bool immediate) override;
    bool DefaultOnUnselect(bool immediate) override;
    bool DefaultOnHighlight(bool immediate) override;
    bool DefaultOnSelectedHighlight(bool immediate) override;
    bool DefaultOnPress(bool immediate) override;
    bool DefaultOnUnpress(bool immediate) override;
    bool DefaultOnFocus(bool immediate) override;
    bool DefaultOnDisabledHighlight(bool immediate) override;
    bool DefaultOnDisabledSelect(bool immediate) override;
    bool DefaultOnDisabledUnselect(bool immediate) override;
    bool DefaultOnDisabledSelectedHighlight(bool immediate) override;
    bool DefaultOnDisabledPress(bool immediate) override;
    bool DefaultOnDisabledUnpress(bool immediate) override;
    bool DefaultOnDisabledFocus(bool immediate) override;

    // A press and a release press and release the button, the pointer
    // moving onto and off it highlights and unhighlights it (all animated,
    // with the event's tap). These, and clicks, count as handled whether or
    // not a callback took them; other kinds answer what the callbacks say.
    bool HandleEvent(UIEventData& event) override;

private:
    bool ApplyLook(const char* presetName, bool immediate, bool allProperties);
};
