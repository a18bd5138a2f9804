#pragma once
#include "ui/UIElement.h"

// A vertical, touch-scrollable list whose entries are built from named
// sub-recipes of its own recipe. This is the least form the recipes need:
// its type answer, which of its child recipes creation builds, and the two
// switches its recipe gives it. Entries, scrolling and the selection come
// with the widgets' own work. Script class name "UIList" (round lists too).
// Main thread.
class UIList : public UIElement
{
public:
    UIList();
    ~UIList() override;

    bool IsUIList() const override { return true; }
    // The child recipes of a list are the templates of its entries: they are
    // built as children only when the two low bits of `mode` are exactly 1
    // (a build outside the game that is not a preview), never in the game.
    bool ShouldCreateRecipeChildren(u32 mode) const override { return (mode & 0x3) == 0x1; }

    // With selectable children one entry at a time is selected; otherwise
    // taps are forwarded to the entries as clicks.
    void SetSelectableChildren(bool on) { m_selectableChildren = on; }
    bool HasSelectableChildren() const { return m_selectableChildren; }
    // With events bypassed a release goes on to the entry itself and no
    // click is forwarded.
    void SetBypassEvents(bool on) { m_bypassEvents = on; }
    bool BypassesEvents() const { return m_bypassEvents; }

private:
    bool m_selectableChildren = false;
    bool m_bypassEvents = false;
};

// A list holding one entry per integer of a range, read as a wheel around
// its first value. This is the least form the recipes need: its type answer
// and the range its recipe gives it; filling itself comes with the widgets'
// own work. Main thread.
class UIRoundList : public UIList
{
public:
    UIRoundList();
    ~UIRoundList() override;

    bool IsUIRoundList() const override { return true; }

    // Both ends are included.
    void SetRange(i32 from, i32 to)
    {
        m_rangeFrom = from;
        m_rangeTo = to;
    }
    i32 GetRangeFrom() const { return m_rangeFrom; }
    i32 GetRangeTo() const { return m_rangeTo; }

private:
    i32 m_rangeFrom = 0;
    i32 m_rangeTo = 10;
};
