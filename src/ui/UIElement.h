#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

// Element flags (copied into the screen's hit areas).
inline constexpr u32 UIFLAG_FOCUSABLEWITHMOUSE = 0x10;
inline constexpr u32 UIFLAG_FOCUSABLEWITHGAMEPAD = 0x400;
// State bit that gives a focused tri-state element the highlighted look in
// place of the selected one.
inline constexpr u32 UISTATE_FOCUS_HIGHLIGHT = 0x400;

// One node of the UI element tree: what the screen stack, the input paths and
// the game object need of it. Elements refer to each other weakly. Main thread.
class UIElement : public SafePointerRoot
{
public:
    // Every element counts itself in and out (UIElementCounters).
    explicit UIElement(u32 id = 0);
    ~UIElement() override;
    UIElement(const UIElement&) = delete;
    UIElement& operator=(const UIElement&) = delete;

    u32 GetId() const { return m_id; }

    // Tree. A child is not owned; it leaves its parent when destroyed.
    void AddChild(UIElement* child);
    UIElement* GetParent() const { return m_parent; }
    // The root of this element's tree (the screen that holds it), or this.
    UIElement* GetTopParent();
    virtual bool IsUIScreen() const { return false; }

    // Visible and enabled are the element's own flag and, recursively, its
    // parent's.
    void SetVisibleFlag(bool visible) { m_visible = visible; }
    virtual bool IsVisible() const;
    void SetEnabledFlag(bool enabled) { m_enabled = enabled; }
    virtual bool IsEnabled() const;

    u32 GetFlags() const { return m_flags; }
    void RaiseFlag(u32 flag) { m_flags |= flag; }
    void ClearFlag(u32 flag) { m_flags &= ~flag; }

    // Tri-state (selectable) elements show the gamepad focus as selected.
    bool IsTriStateFlag() const { return m_triState; }
    void SetTriStateFlag(bool triState) { m_triState = triState; }
    u32 GetStateFlags() const { return m_stateFlags; }
    void SetStateFlags(u32 flags) { m_stateFlags = flags; }

    // Switch the looks and dispatch the matching UI events.
    virtual void SetSelect(bool on, u32 eventArg, u16 sourceA, u16 sourceB);
    virtual void SetHighlight(bool on, u32 eventArg, u16 source);
    bool IsSelected() const { return m_selected; }
    bool IsHighlighted() const { return m_highlighted; }

    virtual void ConsumeMouseOverBegin() {}
    virtual void ConsumeMouseOverEnd() {}

    // Releases the element; the base deletes it, so only heap elements may
    // be released.
    virtual void Release();
    // Marks the resources of this element and its whole subtree as required.
    virtual void SetResourcesRequired(u32 flags);
    u32 GetResourcesRequired() const { return m_resourcesRequired; }
    // Per-frame update of elements that asked for one.
    virtual void Update() {}

    // From the element's recipe: an A press on the focused element clicks it.
    bool IsClickableWithGamepad() const { return m_clickableWithGamepad; }
    void SetClickableWithGamepad(bool clickable) { m_clickableWithGamepad = clickable; }
    // Elements the directional focus search from this one must skip.
    DynarraySafe<SafePointer<UIElement>>& GetNavigationExclusions() { return m_navigationExclusions; }
    const DynarraySafe<SafePointer<UIElement>>& GetNavigationExclusions() const
    {
        return m_navigationExclusions;
    }

private:
    u32 m_id;
    UIElement* m_parent = nullptr;
    Dynarray<UIElement*> m_children;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_triState = false;
    bool m_selected = false;
    bool m_highlighted = false;
    bool m_clickableWithGamepad = false;
    u32 m_flags = 0;
    u32 m_stateFlags = 0;
    u32 m_resourcesRequired = 0;
    DynarraySafe<SafePointer<UIElement>> m_navigationExclusions;
};
