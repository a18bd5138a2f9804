#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonUIPanelController.h"
#include "platform/Types.h"

class DravonGameEntity;
class VCDravonItemAction;
class DravonItemEntity;
class UIElement;

// The gamepad's quick menu of eight common needs around the focused
// dweller: rest in a bed; eat raw, canned or cooked food or vegetables; use
// bandages, medicine or herbal medicine. The stick's angle highlights an
// entry; the gamepad controller orders the dweller to the highlighted
// entry's provider when Y is released.
//
// The gamepad controller creates, owns, opens and closes it directly: it is
// never registered on a panel screen and the panel life cycle does not
// apply. Its elements come from the in-game HUD screen's "Circular_Menu";
// without that element the menu stays empty and never opens.
//
// Main thread only.
class DravonUIGamepadRadialMenu : public DravonUIPanelController
{
public:
    // One need: its name is also the item-action tag that provides it.
    struct Entry
    {
        NameString name;
        SafePointer<UIElement> button;
        bool enabled = false;
        // Set on open: the item and its action that answer the need.
        SafePointer<VCDravonItemAction> providerAction;
        SafePointer<DravonItemEntity> providerItem;
        // The stick angles (degrees) of the entry: above `from` up to `to`.
        float from = 0.0f;
        float to = 0.0f;
        float arrowAngle = 0.0f;
    };

    // A third of the ring: top, right or left.
    struct Group
    {
        SafePointer<UIElement> background;
        SafePointer<UIElement> label;
        SafePointer<UIElement> highlightedButton;
        bool highlightedEnabled = false;
        bool hasHighlight = false;
        DynarraySafe<Entry> entries;
    };

    static constexpr i32 kGroupCount = 3;

    DravonUIGamepadRadialMenu();
    ~DravonUIGamepadRadialMenu() override;

    // The three operations the gamepad controller drives are virtual so
    // that its tests can stand a menu in (see the seam below).
    // Whether the menu element shows.
    virtual bool IsOpen() const;
    // Opening finds every entry's provider for the focused dweller, places
    // the ring around it and pauses the gameplay clocks; closing hides the
    // ring and resumes them. Nothing without the menu element.
    virtual void SetOpen(bool open);
    // Highlights the entry whose range holds `degrees` (also tried minus
    // 360, so 335..360 falls to the bed); the arrow turns to it.
    virtual void HighlightByAngle(float degrees);

    // The highlighted entry; null when none.
    const Entry* GetHighlightedEntry() const { return m_highlighted; }
    const Group& GetGroup(i32 index) const { return m_groups[index]; }
    UIElement* GetMenuElement() const { return m_menu.Get(); }
    UIElement* GetArrowElement() const { return m_arrow.Get(); }

protected:
    // ---- Stand-in seam ----
    // For the gamepad controller's tests: a menu without the HUD's elements
    // puts its own entry (null: none) as the highlighted one.
    void SetHighlightedEntry(const Entry* entry) { m_highlighted = entry; }
    // ---- End of stand-in seam ----

private:
    SafePointer<UIElement> m_menu;
    SafePointer<UIElement> m_arrow;
    const Entry* m_highlighted = nullptr;
    Group m_groups[kGroupCount];
};
