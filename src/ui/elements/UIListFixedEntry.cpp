// The fixed entry of a list: a copy of one entry that stays pinned at the
// bottom edge while the entry it stands for lies below the view, and fades
// out once that entry is in view. The same rule runs on the game side (once,
// when the fixed entry is made; the game side never scrolls) and on the
// render side (whenever the content moves).
#include "ui/actions/UIActionKinds.h"
#include "ui/elements/UIList.h"

#include <cmath>

namespace
{
constexpr float kFixedEntryFadeSeconds = 0.1f;
constexpr u32 kFixedEntryChannel = 3;
} // namespace

UIList::FixedEntryCase UIList::DecideFixedEntry(float offset, float totalLength, i32 entryCount,
                                                i32 fixedIndex, i32 visibleCount, bool fixedEntryVisible)
{
    if (entryCount <= 0)
        return FixedEntryCase::kNone;
    // The average entry height, truncated to whole units: a list whose
    // entries take (on average) less than one unit has no rows to count.
    const float average = std::trunc(totalLength / static_cast<float>(entryCount));
    if (average == 0.0f || !std::isfinite(average))
        return FixedEntryCase::kNone;
    float rows = std::fabs(offset / average);
    if (std::isnan(rows))
        rows = 0.0f;
    const u32 first = rows >= 4294967295.0f ? 0xFFFFFFFFu : static_cast<u32>(rows);

    // Unsigned throughout, as the rows are counted: a view of no rows makes
    // its last row wrap to the top, so nothing lies below it.
    const u32 fixed = static_cast<u32>(fixedIndex);
    const u32 count = static_cast<u32>(visibleCount);
    const u32 last = first + count - 1u;
    if (!fixedEntryVisible && fixed < first)
        return FixedEntryCase::kHideAbove;
    if (!fixedEntryVisible && fixed > last)
        return FixedEntryCase::kShowBelow;
    if (fixedEntryVisible && first <= fixed && fixed <= first + count)
        return FixedEntryCase::kHideInView;
    return FixedEntryCase::kNone;
}

void UIList::_UpdateFixedEntry()
{
    UIElement* fixed = m_fixedEntry;
    if (fixed == nullptr)
        return;
    const FixedEntryCase which =
        DecideFixedEntry(0.0f, m_totalLength, m_entryCount, m_fixedIndex, m_visibleCount, fixed->IsVisible());
    switch (which)
    {
    case FixedEntryCase::kHideAbove:
        fixed->SetPosition(0.0f, 0.0f, 0.0f);
        fixed->RemoveAllActions();
        fixed->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        fixed->BlendOutAndHide(kFixedEntryFadeSeconds, UIACTIONFLAG_SYSTEMTIME, kFixedEntryChannel, true);
        return;
    case FixedEntryCase::kShowBelow:
        fixed->SetPosition(0.0f, _RecipeHeight(this) - _RecipeHeight(fixed), 0.0f);
        fixed->RemoveAllActions();
        fixed->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        fixed->ShowAndBlendIn(kFixedEntryFadeSeconds, UIACTIONFLAG_SYSTEMTIME, kFixedEntryChannel);
        return;
    case FixedEntryCase::kHideInView:
        fixed->RemoveAllActions();
        fixed->BlendOutAndHide(kFixedEntryFadeSeconds, UIACTIONFLAG_SYSTEMTIME, kFixedEntryChannel, true);
        return;
    case FixedEntryCase::kNone:
        return;
    }
}

void UIList::_RenderUpdateFixedEntry()
{
    UIElement* fixed = m_renderFixedEntry;
    if (fixed == nullptr)
        return;
    UIElementRenderState& state = fixed->RenderState();
    const bool visible = (state.flags & UIFLAG_HIDDEN) == 0;
    const FixedEntryCase which = DecideFixedEntry(m_renderOffset, m_renderTotalLength, m_renderEntryCount,
                                                  m_renderFixedIndex, m_renderVisibleCount, visible);
    if (which == FixedEntryCase::kNone)
        return;

    const u32 fadeFlags =
        m_renderFixedActionFlags | UIACTIONFLAG_SYSTEMTIME | UIACTIONFLAG_REMOVEOTHERACTIONS;
    const Vector white(1.0f, 1.0f, 1.0f, 1.0f);
    bool show = false;
    switch (which)
    {
    case FixedEntryCase::kHideAbove:
        fixed->_SetRenderPosition(Vector(0.0f, 0.0f, 0.0f, 1.0f));
        fixed->_RemoveRenderActions(-1);
        state.color = white;
        state.flags |= UIFLAG_HIDDEN;
        break;
    case FixedEntryCase::kShowBelow:
    {
        const float listHeight = RenderState().size.y;
        fixed->_SetRenderPosition(Vector(0.0f, listHeight - state.size.y, 0.0f, 1.0f));
        fixed->_RemoveRenderActions(-1);
        state.color = white;
        state.flags &= ~UIFLAG_HIDDEN;
        show = true;
        break;
    }
    case FixedEntryCase::kHideInView:
        fixed->_RemoveRenderActions(-1);
        break;
    case FixedEntryCase::kNone:
        return;
    }
    fixed->_AddRenderAction(
        new UIActionBlendAndShowHide(kFixedEntryFadeSeconds, show, fadeFlags, kFixedEntryChannel));
}
