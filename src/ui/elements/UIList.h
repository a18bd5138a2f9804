#pragma once
#include "core/containers/Dynarray.h"
#include "core/weak/SafePointer.h"
#include "ui/UIElement.h"
#include "ui/UIElementCommands.h"

#include <atomic>

// One entry of a list: its element (read null once it is released
// elsewhere) and whether a tap may select it.
struct UIListEntry
{
    SafePointer<UIElement> element;
    bool selectable = false;
};

// A vertical, touch-scrollable list. Each entry is an element tree built
// from a named sub-recipe of the list's own recipe and stacked below the
// previous one inside a content container (a transparent child of the
// list); dragging moves the content, releasing throws it with inertia, and
// pulling it past either end springs back. With selectable children one
// entry at a time is selected; otherwise a tap on an entry is forwarded to
// it as a press, release and click. A "FixedEntry" sub-recipe can give a
// copy of one entry that stays pinned at the bottom edge while that entry
// is scrolled out of view below.
//
// Threads: the entries, the selection and the events are the main thread's
// (game side). The scroll offset, the fling and the spring-back are the
// render thread's (render side), driven by the list's render commands and by
// Render, which the render walk calls in each frame that draws the list. The
// one value the main thread reads of the render side is the motion state,
// which the render thread publishes after each change (it may be a frame
// old). Script class name "UIList" (round lists too).
class UIList : public UIElement
{
public:
    // The render thread's motion states.
    enum MotionState : i32
    {
        kMotionIdle = 0,
        kMotionDragging = 1,
        kMotionFlinging = 2,
        kMotionSpringingBack = 3,
        kMotionStopping = 4,
    };

    // How far the content may be pulled past either end (UI units) before
    // further dragging that way is refused, and the largest fling speed
    // (units per second).
    static constexpr float kOverscroll = 25.0f;
    static constexpr float kMaxFlingSpeed = 1500.0f;

    // Main thread. An empty list with its first content container.
    UIList();
    // Render thread (the destruction command).
    ~UIList() override;

    bool IsUIList() const override { return true; }
    // The child recipes of a list are the templates of its entries: they are
    // built as children only when the two low bits of `mode` are exactly 1
    // (a build outside the game that is not a preview), never in the game.
    bool ShouldCreateRecipeChildren(u32 mode) const override { return (mode & 0x3) == 0x1; }
    bool StopsPresetPropagation() const override { return true; }
    bool IsInteractive() const override { return true; }
    bool IsDraggable() const override { return true; }
    // In the preview mode of recipe tools (both low bits of `mode` set) the
    // list shows 20 entries of its first named child recipe; in any other
    // mode it stays empty.
    void OnCreatedFromRecipe(u32 mode) override;
    // The element's clean-up, then the entries and the weak pointers let go.
    void OnRelease() override;

    // ---- Entries (main thread) ----

    // Appends an entry built from the list recipe's sub-recipe
    // `subRecipeName` and answers it; null (nothing changed) when the list
    // has no recipe or the recipe no such sub-recipe. With `withFixedEntry`
    // the first time, and when the recipe has a "FixedEntry", the new entry
    // gets the fixed entry that stands for it.
    UIElement* AddListElement(const char* subRecipeName, bool withFixedEntry, bool selectable);
    // Replaces the content container by an empty one. With `releaseEntries`
    // the old entries are released with it; without, they are unlinked first
    // and survive, detached, for the caller to keep, re-add or release. The
    // render offset returns to 0; the fixed entry is hidden.
    void Clear(bool releaseEntries);
    // Inserts `entry` at `index` (clamped to 0..count): the entries from
    // there on move down by its height (its recipe's "Size" y), and it is
    // culled by the walk while outside the view.
    void _InsertEntry(UIElement* entry, i32 index, bool selectable);

    i32 GetEntryCount() const { return m_entryCount; }
    // The entry at `index` in display order, or null (out of range, or
    // released elsewhere).
    UIElement* GetEntry(i32 index) const;
    bool IsEntrySelectable(i32 index) const;
    float GetTotalLength() const { return m_totalLength; }
    UIElement* GetContent() const { return m_content; }
    UIElement* GetFixedEntry() const { return m_fixedEntry; }
    i32 GetFixedIndex() const { return m_fixedIndex; }
    // How many entries fit into the list's height; -1 until the fixed entry
    // exists.
    i32 GetVisibleCount() const { return m_visibleCount; }
    // With selectable children: the selected element; otherwise the element
    // the current press will forward its click to.
    UIElement* GetSelectedElement() const { return m_selectedEntry.Get(); }
    UIElement* GetPressCandidate() const { return m_pressCandidate.Get(); }
    UIElement* GetLastClicked() const { return m_lastClicked.Get(); }
    bool IsDragged() const { return m_dragged; }

    // With selectable children one entry at a time is selected; otherwise
    // taps are forwarded to the entries as clicks.
    void SetSelectableChildren(bool on) { m_selectableChildren = on; }
    bool HasSelectableChildren() const { return m_selectableChildren; }
    // With events bypassed a release goes on to the entry itself and no
    // click is forwarded.
    void SetBypassEvents(bool on) { m_bypassEvents = on; }
    bool BypassesEvents() const { return m_bypassEvents; }

    // ---- Events (main thread) ----

    // Presses, releases and drags ask for the filter pass; the list never
    // records itself as the modal element.
    void CaptureModal(UIEventData& event) override;
    // Takes the presses and releases of its entries: remembers which entry a
    // press touched (no entry while a fling runs) and consumes the event, so
    // that the press climbs to the list.
    bool FilterEvent(UIEventData& event) override;
    // Press: highlights the touched entry and stops a fling. Release:
    // selects the touched entry or forwards the click to it (not after a
    // drag), then throws the content.
    bool HandleEvent(UIEventData& event) override;
    // A drag step: the touched entry loses its highlight; the render side
    // moves the content. Answers true.
    bool OnDrag(const Vector& position, u32 tapSource, u32 tapId) override;

    // Throws the content with the speed of the last drag step. Answers true.
    virtual bool StartFling();
    // With selectable children, selects the entry containing `element`;
    // stops a fling either way. Answers true.
    virtual bool SelectElement(UIElement* element);

    // The render side's motion state as last published (main thread; up to
    // a frame old).
    i32 GetPublishedMotionState() const { return m_publishedMotionState.load(std::memory_order_acquire); }

    // ---- Render side (render thread only) ----

    // Moves the content towards its start by `delta` > 0 (drags down);
    // refused (false) once it is pulled more than the overscroll past the
    // start.
    virtual bool ScrollTowardsStart(float delta);
    // Moves the content towards its end by `delta` <= 0; refused (false)
    // once it is pushed more than the overscroll past the end.
    virtual bool ScrollTowardsEnd(float delta);
    // Closes 5 % of the distance to the nearer end per call while the
    // content lies past it after a refused scroll; settles within a unit.
    virtual void SpringBack();
    // Runs the motion for this frame; draws nothing of the list itself (the
    // walk draws its children).
    void Render(const Matrix& anchoredMatrix, const Vector& color, u8 parity) override;

    // The list's command kinds, each with its payload after the element.
    enum CommandKind : u32
    {
        kCommandContent = kUIListCommandFirst, // 76: u64 element
        kCommandFixedEntry,                    // 77: u64 element, u32 its default action flags
        kCommandTotalLength,                   // 78: f32
        kCommandEntryCount,                    // 79: i32
        kCommandFixedIndex,                    // 80: i32
        kCommandVisibleCount,                  // 81: i32
        kCommandOffset,                        // 82: f32
        kCommandTouch,                         // 83: none
        kCommandDragStep,                      // 84: Vector pointer position
        kCommandRelease,                       // 85: none
    };
    static void _OnRenderCommand(u32 kind, RenderTaskReader& reader);
    void _ExecuteRenderCommand(u32 kind, RenderTaskReader& reader) override;

    i32 GetRenderMotionState() const { return m_motionState; }
    float GetRenderOffset() const { return m_renderOffset; }
    float GetRenderSpeed() const { return m_speed; }
    float GetRenderStartSpeed() const { return m_startSpeed; }
    float GetRenderLastDelta() const { return m_lastDelta; }
    float GetRenderTotalLength() const { return m_renderTotalLength; }
    i32 GetRenderEntryCount() const { return m_renderEntryCount; }
    i32 GetRenderFixedIndex() const { return m_renderFixedIndex; }
    i32 GetRenderVisibleCount() const { return m_renderVisibleCount; }
    i32 GetRenderDirection() const { return m_direction; }
    bool IsRenderSettled() const { return m_settled; }
    UIElement* GetRenderContent() const { return m_renderContent; }
    UIElement* GetRenderFixedEntry() const { return m_renderFixedEntry; }

protected:
    // The "Size" y of the element's recipe (an entry's height); 0 without
    // one.
    static float _RecipeHeight(const UIElement* element);
    // The list recipe's sub-recipe `name` as a new element tree (creation
    // mode 0, the global property bag), or null.
    UIElement* CreateFromOwnRecipe(const char* name);

private:
    // Which of the fixed entry rule's three cases applies.
    enum class FixedEntryCase
    {
        kNone,
        // Hidden, and its row lies above the view: it stays hidden at the top.
        kHideAbove,
        // Hidden, and its row lies below the view: it is shown pinned at the
        // bottom edge.
        kShowBelow,
        // Shown, and its row is in view: it fades out.
        kHideInView,
    };
    // The rule for a view scrolled by `offset`. A list without entries, or
    // whose average entry height truncates to 0, has no row to place, and
    // the rule does nothing.
    static FixedEntryCase DecideFixedEntry(float offset, float totalLength, i32 entryCount, i32 fixedIndex,
                                           i32 visibleCount, bool fixedEntryVisible);

    // Main thread.
    void _UpdateFixedEntry();
    void _SelectElement(UIElement* element);
    bool HandleMouseDown();
    bool HandleMouseUp();
    template <typename T> void PostValue(u32 kind, const T& value);
    void PostPointer(u32 kind, const UIElement* element);
    void PostTouch(u32 kind);

    // Render thread.
    void _RenderUpdateFixedEntry();
    void _RenderScrollBy(float delta);
    void _StartFling();
    void DragStep(const Vector& position);
    void SetMotionState(i32 state);

    // ---- Game side ----
    DynarraySafe<UIListEntry> m_entries;
    UIElement* m_content = nullptr;
    UIElement* m_fixedEntry = nullptr;
    float m_totalLength = 0.0f;
    i32 m_entryCount = 0;
    i32 m_fixedIndex = 0;
    i32 m_visibleCount = -1;
    SafePointer<UIElement> m_lastClicked;
    SafePointer<UIElement> m_selectedEntry;
    SafePointer<UIElement> m_pressCandidate;
    bool m_selectableChildren = false;
    bool m_bypassEvents = false;
    bool m_dragged = false;
    bool m_forwarding = true;

    // ---- Render side ----
    Vector m_lastDragPosition{0.0f, 0.0f, 0.0f, 0.0f};
    UIElement* m_renderContent = nullptr;
    UIElement* m_renderFixedEntry = nullptr;
    u32 m_renderFixedActionFlags = 0;
    float m_renderTotalLength = 0.0f;
    float m_renderOffset = 0.0f;
    float m_overscroll = kOverscroll;
    float m_speed = 0.0f;
    float m_lastDelta = 0.0f;
    float m_startSpeed = 0.0f;
    float m_stamp = 0.0f;
    float m_stepTime = 0.0f;
    // The UI's virtual screen height at construction: turns normalised
    // pointer movement into UI units.
    float m_pixelScale = 0.0f;
    float m_maxSpeed = kMaxFlingSpeed;
    i32 m_renderEntryCount = 0;
    i32 m_renderFixedIndex = -1;
    i32 m_renderVisibleCount = 0;
    i32 m_direction = 0;
    i32 m_motionState = kMotionIdle;
    bool m_settled = true;

    // The render side's copy of m_motionState for the main thread.
    std::atomic<i32> m_publishedMotionState{kMotionIdle};
};

// A list holding one entry per integer of a range, read as a wheel around
// its first value: the last two entries are placed above the first at
// creation. Main thread, as its base.
class UIRoundList : public UIList
{
public:
    UIRoundList();
    ~UIRoundList() override;

    bool IsUIRoundList() const override { return true; }
    // Outside the recipe tools (bit 0 of `mode` clear): one "RoundListEntry"
    // per integer from the range's start to its end, its "Value" text
    // showing the number, then the last two entries thrown above the first.
    void OnCreatedFromRecipe(u32 mode) override;
    void OnRelease() override;

    // Both ends are included.
    void SetRange(i32 from, i32 to)
    {
        m_rangeFrom = from;
        m_rangeTo = to;
    }
    i32 GetRangeFrom() const { return m_rangeFrom; }
    i32 GetRangeTo() const { return m_rangeTo; }
    // Places the bottom entry one entry height above the top one; it becomes
    // the top, and its previous sibling the bottom. Its place in the
    // content's children and in the entries stays. Nothing before the list
    // filled itself, or once those entries are gone.
    void ThrowLastElementUp();

    float GetEntryHeight() const { return m_entryHeight; }
    float GetTopY() const { return m_topY; }
    UIElement* GetTop() const { return m_top.Get(); }
    UIElement* GetBottom() const { return m_bottom.Get(); }

private:
    float m_entryHeight = 0.0f;
    i32 m_rangeFrom = 0;
    i32 m_rangeTo = 10;
    // Weak: a Clear may release the entries they name.
    SafePointer<UIElement> m_top;
    SafePointer<UIElement> m_bottom;
    float m_topY = 0.0f;
};
