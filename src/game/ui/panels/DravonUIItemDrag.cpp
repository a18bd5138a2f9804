/*
 * Carries one drag from press to drop, holding the source grid, the cell's info and the ghost by
 * weak pointer next to a started flag. Press records where it began, PollPending and ShouldStart
 * measure how far the pointer has gone, and Start makes the ghost. ReleaseAtDrop, Forget and End
 * take it down to different degrees. Pending is worked out rather than stored: the drag has not
 * started and its info is still alive, so a rebuilt grid cancels it.
 */
#include "game/ui/panels/DravonUIItemDrag.h"

#include "game/flow/DravonDelegateInput.h"
#include "input/InputKeys.h"

#include "ui/UIElement.h"
#include "ui/UIFlags.h"

#include <cmath>

void DravonUIItemDrag::Press(DravonUIItemsPresenter* presenter, const Vector& position)
{
    ReleaseGhost();
    m_started = false;
    m_info = presenter != nullptr ? presenter->GetSelectedInfo() : nullptr;
    m_startPosition = position;
    m_source = presenter;
}

bool DravonUIItemDrag::ShouldStart(const Vector& cursor) const
{
    if (!IsPending())
        return false;
    const float dx = cursor.x - m_startPosition.x;
    const float dy = cursor.y - m_startPosition.y;
    // With a limit of 0.005, a move of (0.003, 0.003) is about 0.0042 and stays pending, while
    // (0.006, 0.008) is 0.01 and starts.
    return std::sqrt(dx * dx + dy * dy) > kStartDistance;
}

bool DravonUIItemDrag::PollPending(const DravonDelegateInput& input)
{
    if (!IsPending())
        return false;
    if (!input.IsMouseButtonOrTapPressed(kMouseButtonLeft) &&
        !input.IsMouseButtonOrTapPressed(kMouseButtonRight))
    {
        Forget();
        return false;
    }
    return ShouldStart(input.GetCursorPosition());
}

bool DravonUIItemDrag::Start(UIElement* root)
{
    DravonUIItemsPresenter* source = m_source.Get();
    if (source == nullptr || m_info.Get() == nullptr)
        return false;
    // Set before the copy is made, so the drag runs without a ghost when the source yields none.
    m_started = true;
    if (UIElement* ghost = source->CreateSelectedCellCopy())
    {
        ghost->RaiseFlag(UIFLAG_FOLLOWMOUSE);
        // The ghost stays under the pointer and must not take mouse focus from the cells below it.
        ghost->ClearFlag(UIFLAG_FOCUSABLEWITHMOUSE);
        ghost->Show();
        if (root != nullptr)
            root->AddChild(ghost);
        m_ghost = ghost;
    }
    source->BeginDragHighlight();
    return true;
}

void DravonUIItemDrag::ReleaseAtDrop()
{
    if (m_ghost.Get() == nullptr)
        return;
    if (DravonUIItemsPresenter* source = m_source.Get())
        source->EndDragHighlight();
    // The info and the started flag survive, so the dropped item can still be read until Forget or
    // End.
    ReleaseGhost();
}

void DravonUIItemDrag::Forget()
{
    ReleaseGhost();
    m_info = nullptr;
    m_started = false;
}

void DravonUIItemDrag::End()
{
    Forget();
    if (DravonUIItemsPresenter* source = m_source.Get())
        source->EndDragHighlight();
}

void DravonUIItemDrag::ReleaseGhost()
{
    // The ghost hangs under the panel's root: gone with it when the screen
    // went first.
    if (UIElement* ghost = m_ghost.Get(); ghost != nullptr && !ghost->IsReleased())
        ghost->Release();
    m_ghost = nullptr;
}

void DravonUIItemDrag::SetDropHighlight(std::unique_ptr<DravonUIItemsPresenter>* grids, i32 count, bool on)
{
    for (i32 i = 0; i < count; ++i)
    {
        if (grids[i] != nullptr)
            grids[i]->SetDropHighlight(on);
    }
}

bool DravonUIItemDrag::ClearOtherSelections(std::unique_ptr<DravonUIItemsPresenter>* grids, i32 count,
                                            const DravonUIItemsPresenter* keep)
{
    bool cleared = false;
    for (i32 i = 0; i < count; ++i)
    {
        DravonUIItemsPresenter* grid = grids[i].get();
        if (grid == nullptr || grid == keep || grid->GetSelectedIndex() < 0)
            continue;
        grid->SetSelectedIndex(-1);
        // SetSelectedIndex only stores the number; SelectCurrent applies it to the cells.
        grid->SelectCurrent();
        cleared = true;
    }
    return cleared;
}
