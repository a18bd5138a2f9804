#pragma once
#include "core/math/Vector.h"
#include "core/weak/SafePointer.h"
#include "game/ui/panels/DravonUIItemElementInfo.h"
#include "game/ui/panels/DravonUIItemsPresenter.h"
#include "platform/Types.h"

#include <memory>

class DravonDelegateInput;
class UIElement;

// A cell dragged from one item grid towards another, as the panels that
// show several grids drive it: a press on a cell makes the drag pending;
// once the pointer has moved far enough it starts (a ghost of the cell
// follows the pointer, the source cell is dimmed); a release ends it. What
// a drop moves, and which grids light up, is the panel's.
//
// The source grid and the dragged cell's info are held weakly: a grid
// rebuilt or destroyed meanwhile leaves a drag without source or info,
// which ends without a move. Main thread only.
class DravonUIItemDrag
{
public:
    // How far (in the game's cursor units) the pointer moves before a
    // pressed cell starts a drag.
    static constexpr float kStartDistance = 0.005f;

    // A press on `presenter`'s selected cell at `position`: the drag is
    // pending (an earlier ghost goes).
    void Press(DravonUIItemsPresenter* presenter, const Vector& position);
    // Whether a pending drag should start with the pointer at `cursor`.
    bool ShouldStart(const Vector& cursor) const;
    // Once a frame while a drag is pending: a press whose release never
    // reached the panel (neither button is held any more) is no drag, and
    // is forgotten; otherwise whether the drag should start now.
    bool PollPending(const DravonDelegateInput& input);
    // The first step away: the ghost, a copy of the cell, under `root`, and
    // the source dimmed. False, with nothing started, when the source or the
    // info is gone.
    bool Start(UIElement* root);
    // The drop: the ghost goes and the source is lit again.
    void ReleaseAtDrop();
    // Forgets the pending or running drag (the ghost goes); the source stays
    // for EndDragHighlight.
    void Forget();
    // Forget, and the source lit again.
    void End();
    void ReleaseGhost();
    // Forgets the source grid too.
    void ClearSource() { m_source = nullptr; }

    bool IsPending() const { return !m_started && m_info.Get() != nullptr; }
    bool IsStarted() const { return m_started; }
    UIElement* GetGhost() const { return m_ghost.Get(); }
    DravonUIItemsPresenter* GetSource() const { return m_source.Get(); }
    DravonUIItemElementInfo* GetInfo() const { return m_info.Get(); }

    // Every grid of `grids` (count entries, null ones skipped) lit as a
    // place to drop, or not.
    static void SetDropHighlight(std::unique_ptr<DravonUIItemsPresenter>* grids, i32 count, bool on);
    // Every grid of `grids` but `keep` loses its selection. True when one
    // had a selection to lose: its clearing wrote empty selection texts and
    // took the focus, which `keep` then takes back.
    static bool ClearOtherSelections(std::unique_ptr<DravonUIItemsPresenter>* grids, i32 count,
                                     const DravonUIItemsPresenter* keep);

private:
    SafePointer<UIElement> m_ghost;
    SafePointer<DravonUIItemsPresenter> m_source;
    SafePointer<DravonUIItemElementInfo> m_info;
    bool m_started = false;
    Vector m_startPosition;
};
