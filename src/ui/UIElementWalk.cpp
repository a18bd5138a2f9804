// The render walk: once per drawn frame the render thread visits a screen's
// (or an in-world element's) render tree, steps the actions, places, aligns,
// derives colours, culls, clips, draws and leaves the hit areas the main
// thread tests the pointer against. Render thread only.
#include "rendercore/thread/RenderThread.h"
#include "renderer/VornexRenderer.h"
#include "renderer/screen/ScreenClipStack.h"
#include "renderer/screen/ScreenMaskStack.h"
#include "ui/UIElement.h"
#include "ui/UIFrameState.h"
#include "ui/UIScreen.h"

#include <algorithm>
#include <optional>
#include <span>

namespace
{
constexpr u32 kWalkClipFlags = UIFLAG_CLIPCHILDREN | UIFLAG_CLIPCHILDRENSTENCIL;
constexpr u32 kSkippedChildFlags = UIFLAG_HIDDEN | UIFLAG_TEXTTAG;
constexpr u32 kFlushBeforeFlags = UIFLAG_DRAWPENDINGUIELEMENTSBEFORE | kWalkClipFlags;
constexpr u32 kFlushAfterFlags = UIFLAG_DRAWPENDINGUIELEMENTS | kWalkClipFlags;

float ClampFadeFactor(float value)
{
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

// The focus flag of the input mode in use: an element with it takes a hit
// area.
u32 FocusFlagOfInputMode()
{
    return GetUIFrameState().gamepadFocus ? UIFLAG_FOCUSABLEWITHGAMEPAD : UIFLAG_FOCUSABLEWITHMOUSE;
}

// W followed by a scaling about the canvas centre (aspect compensation: the
// element keeps its shape on the display instead of the canvas's).
void ApplyAspectScaling(Matrix& world, i32 mode, const UIFrameState& frame)
{
    float sx = 1.0f;
    float sy = 1.0f;
    if (mode == UIWINDOWASPECTSCALING_HORIZONTAL || mode == UIWINDOWASPECTSCALING_BOTH)
        sx = 1.0f / frame.fitX;
    if (mode == UIWINDOWASPECTSCALING_VERTICAL || mode == UIWINDOWASPECTSCALING_BOTH)
        sy = 1.0f / frame.fitY;
    if (sx == 1.0f && sy == 1.0f)
        return;
    const float cx = frame.canvasWidth * 0.5f;
    const float cy = frame.canvasHeight * 0.5f;
    Matrix toCentre;
    toCentre.LoadTranslation(-cx, -cy, 0.0f);
    Matrix scale;
    scale.LoadScale(Vector(sx, sy, 1.0f, 1.0f));
    Matrix back;
    back.LoadTranslation(cx, cy, 0.0f);
    world.Mul(toCentre, world);
    world.Mul(scale, world);
    world.Mul(back, world);
}

// The colour of an element from its own and its parent's (colour mode).
Vector DeriveColour(const UIElementRenderState& render, const Vector& parentColor)
{
    const Vector& c = render.color;
    switch (render.colorMode)
    {
    case UICOLOR_STATIC:
        return c;
    case UICOLOR_MULTIPLYBYPARENTCOLOR:
        return Vector(c.x * parentColor.x, c.y * parentColor.y, c.z * parentColor.z, c.w * parentColor.w);
    case UICOLOR_MULTIPLYBYPARENTALPHA:
    default:
        return Vector(c.x, c.y, c.z, c.w * parentColor.w);
    }
}

// Fades the alpha where the element's rectangle comes within the fade
// distance (extra parameter x) of its render parent's border.
void ApplyBorderFade(const UIElementRenderState& render, Vector& colour)
{
    const bool leftRight = (render.flags & UIFLAG_FADEATPARENTBORDERLEFTRIGHT) != 0;
    const bool upDown = (render.flags & UIFLAG_FADEATPARENTBORDERUPDOWN) != 0;
    if ((!leftRight && !upDown) || render.parent == nullptr)
        return;
    const float distance = render.extraParam.x;
    const Vector& parentSize = render.parent->RenderState().size;
    // The stored anchor is negated: position + stored anchor = position - anchor.
    const float nearX = render.position.x + render.anchor.x;
    const float nearY = render.position.y + render.anchor.y;
    const float farX = nearX + render.size.x;
    const float farY = nearY + render.size.y;
    // A distance of 0 fades nothing in (a division by 0 gives an infinite
    // or undefined factor, which clamps wrongly for a rectangle on the border).
    auto factor = [distance](float gap)
    { return distance > 0.0f ? ClampFadeFactor(gap / distance) : (gap >= 0.0f ? 1.0f : 0.0f); };
    if (leftRight)
        colour.w *= factor(nearX) * factor(parentSize.x - farX);
    if (upDown)
        colour.w *= factor(nearY) * factor(parentSize.y - farY);
}

// Replaces the projection in use (the frame's and the renderer's camera)
// with itself followed by a shift in normalised device units, for an
// aligned subtree; the destructor puts the previous one back.
class ProjectionOffset
{
public:
    ProjectionOffset(float offsetX, float offsetY)
    {
        VornexRenderer& renderer = GetVornexRenderer();
        UIFrameState& frame = GetUIFrameState();
        m_savedCamera = renderer.GetRenderCamera().GetProjection();
        m_savedFrame = frame.perspective;
        Matrix shift;
        shift.LoadTranslation(offsetX, offsetY, 0.0f);
        Matrix shifted;
        shifted.Mul(shift, m_savedCamera);
        frame.perspective.Mul(shift, m_savedFrame);
        renderer._SetProjectionMatrix(shifted);
    }
    ~ProjectionOffset()
    {
        GetUIFrameState().perspective = m_savedFrame;
        GetVornexRenderer()._SetProjectionMatrix(m_savedCamera);
    }
    ProjectionOffset(const ProjectionOffset&) = delete;
    ProjectionOffset& operator=(const ProjectionOffset&) = delete;

private:
    Matrix m_savedCamera;
    Matrix m_savedFrame;
};
} // namespace

void UIElement::_RenderHierarchy(const Matrix& parentMatrix, const Vector& parentColor, u8 parity,
                                 u32 alignmentState)
{
    // 1. Actions; a hidden element (after its actions ran) ends here.
    _UpdateActions();
    if (m_render.flags & UIFLAG_HIDDEN)
        return;

    UIFrameState& frame = GetUIFrameState();
    VornexRenderer& renderer = GetVornexRenderer();
    const u32 flags = m_render.flags;

    // 2. Areas below a focus-blocking element are not gathered.
    UIScreen* const screen = frame.currentScreen;
    const bool blocksFocus = (flags & UIFLAG_BLOCKFOCUS) != 0 && screen != nullptr;
    if (blocksFocus)
        screen->_PushHitAreaSuppression();

    // 3. Placement at the pointer.
    if (m_render.extraFlags & kExtraFlagTooltipPlacement)
        _PlaceAtPointer();
    else if (flags & UIFLAG_FOLLOWMOUSE)
        _SetRenderPosition(frame.pointer);

    // 4. World matrix: the local matrix acts first.
    Matrix world;
    world.Mul(parentMatrix, m_render.localMatrix);

    // 5. Window alignment.
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    const bool offset = _ApplyWindowAlignment(world, alignmentState, offsetX, offsetY);

    // 6. Quads already waiting are drawn before what must come after them.
    if (offset || (flags & kFlushBeforeFlags))
        renderer._FlushAllQuadBatches();

    // 7. Aspect scaling about the canvas centre.
    if (m_render.aspectScaling != UIWINDOWASPECTSCALING_NONE)
        ApplyAspectScaling(world, m_render.aspectScaling, frame);

    // 8. The shifted projection for this subtree (restored at its end).
    std::optional<ProjectionOffset> projectionOffset;
    if (offset)
        projectionOffset.emplace(offsetX, offsetY);

    // 9-11. Colour, parity, fade at the parent's border.
    Vector colour = DeriveColour(m_render, parentColor);
    parity = static_cast<u8>(parity ^ m_render.mirrored);
    ApplyBorderFade(m_render, colour);

    // 12. A modal element leaves only its own and later areas hittable.
    if ((m_render.state & UIElementRenderState::kRenderStateModal) && screen != nullptr &&
        screen->_IsGatheringHitAreas())
        screen->_ResetRenderHitAreas();

    // 13. Anchored matrix: the anchor point of the rectangle sits at the
    // position (the stored anchor is already negated).
    Matrix anchorShift;
    anchorShift.LoadTranslation(m_render.anchor.x, m_render.anchor.y, m_render.anchor.z);
    Matrix anchored;
    anchored.Mul(world, anchorShift);

    const bool hierarchical = (flags & UIFLAG_HIERARCHICALANCHOR) != 0;
    const u32 focusFlag = FocusFlagOfInputMode();
    const bool transparent = (flags & UIFLAG_TRANSPARENT) != 0;
    // Step 16 skips an element entirely that is transparent, takes no
    // focus and (without the hierarchical anchor) clips nothing.
    const bool skipsOwnStep =
        transparent && !(flags & focusFlag) && (hierarchical || !(flags & kWalkClipFlags));

    // 14. View culling; a transparent group that step 16 skips is never
    // culled without the hierarchical anchor, so its children are visited.
    bool culled = false;
    if ((flags & UIFLAG_VIEWCULLING) && (hierarchical || !skipsOwnStep))
    {
        const RenderSideFrameState& renderFrame = renderer.GetFrameState();
        culled =
            !m_render.bounds.IsInFrustum(anchored, std::span<const Vector, 6>(renderFrame.frustumPlanes, 6));
    }

    bool stencilPushed = false;
    bool clipPushed = false;
    if (!culled)
    {
        // 15. With the hierarchical anchor the stencil clip covers the
        // element's own drawing too.
        if (hierarchical && (flags & UIFLAG_CLIPCHILDRENSTENCIL))
        {
            GetScreenMaskStack().Push(anchored, m_render.size);
            stencilPushed = true;
        }

        // 16. Drawing, hit area, clips for the children.
        if (!skipsOwnStep)
        {
            if (!transparent && (colour.w > 0.0f || (flags & UIFLAG_DRAWZEROALPHA)))
            {
                if (flags & UIFLAG_DRAWDEBUGBOX)
                    UIElement::Render(anchored, Vector(1.0f, 0.0f, 0.0f, 0.5f), parity);
                Render(anchored, colour, parity);
            }
            if (flags & focusFlag)
                _AddHitArea(anchored);
            // Without the hierarchical anchor a stencil-clipping element
            // clips its children by its own rectangle, as the scissor clip
            // does; the element itself is drawn unclipped by it.
            if (!hierarchical && (flags & UIFLAG_CLIPCHILDRENSTENCIL))
            {
                GetScreenMaskStack().Push(anchored, m_render.size);
                stencilPushed = true;
            }
            if (flags & UIFLAG_CLIPCHILDREN)
            {
                GetScreenClipStack().Push(anchored, m_render.size);
                clipPushed = true;
            }
        }

        // 17. Children, in sibling order.
        const Matrix& childParent = hierarchical ? anchored : world;
        for (UIElement* child = m_render.firstChild; child != nullptr;)
        {
            // A child's actions may unlink it (a delete reached): take the
            // next sibling first.
            UIElement* next = child->m_render.nextSibling;
            if (!(child->m_render.flags & kSkippedChildFlags) &&
                !(child->m_render.state & UIElementRenderState::kRenderStateHiddenByPlacement))
                child->_RenderHierarchy(childParent, colour, parity, alignmentState);
            child = next;
        }
    }

    // 18. What this subtree drew is drawn before its clips and projection go.
    if (offset || (flags & kFlushAfterFlags))
        renderer._FlushAllQuadBatches();
    projectionOffset.reset();

    // 19. Clips popped, the focus block ends.
    if (stencilPushed)
        GetScreenMaskStack().Pop();
    if (clipPushed)
        GetScreenClipStack().Pop();
    if (blocksFocus)
        screen->_PopHitAreaSuppression();
}

void UIElement::_RenderAndFlush(const Matrix& parentMatrix, const Vector& parentColor, u8 parity,
                                u32 alignmentState)
{
    _RenderHierarchy(parentMatrix, parentColor, parity, alignmentState);
    GetVornexRenderer()._FlushAllQuadBatches();
}

void UIElement::_BeginInWorldUIFrame(float edgeX, float edgeY)
{
    const VornexRenderer& renderer = GetVornexRenderer();
    const Matrix& projection = renderer.GetRenderCamera().GetProjection();
    const RenderFrameTiming& timing = GetRenderThread().GetFrameTiming();
    UIFrameState& frame = GetUIFrameState();
    frame.Set(projection, projection, timing.gameClock, timing.gameplayClock, Time::Now(), 1.0f, 1.0f, 1.0f,
              1.0f, Vector(0.0f, 0.0f, 0.0f, 0.0f));
    frame.edgeMatrices[UIFrameState::kEdgeLeft].LoadTranslation(-edgeX, 0.0f, 0.0f);
    frame.edgeMatrices[UIFrameState::kEdgeRight].LoadTranslation(edgeX, 0.0f, 0.0f);
    frame.edgeMatrices[UIFrameState::kEdgeTop].LoadTranslation(0.0f, -edgeY, 0.0f);
    frame.edgeMatrices[UIFrameState::kEdgeBottom].LoadTranslation(0.0f, edgeY, 0.0f);
}

bool UIElement::_ApplyWindowAlignment(Matrix& world, u32& alignmentState, float& offsetX,
                                      float& offsetY) const
{
    const i32 mode = m_render.windowAlignment;
    const bool left = mode == UIWINDOWALIGNMENT_LEFT || mode == UIWINDOWALIGNMENT_LEFTTOP ||
                      mode == UIWINDOWALIGNMENT_LEFTBOTTOM;
    const bool right = mode == UIWINDOWALIGNMENT_RIGHT || mode == UIWINDOWALIGNMENT_RIGHTTOP ||
                       mode == UIWINDOWALIGNMENT_RIGHTBOTTOM;
    const bool top = mode == UIWINDOWALIGNMENT_TOP || mode == UIWINDOWALIGNMENT_LEFTTOP ||
                     mode == UIWINDOWALIGNMENT_RIGHTTOP;
    const bool bottom = mode == UIWINDOWALIGNMENT_BOTTOM || mode == UIWINDOWALIGNMENT_LEFTBOTTOM ||
                        mode == UIWINDOWALIGNMENT_RIGHTBOTTOM;
    const UIFrameState& frame = GetUIFrameState();
    const bool edgeMode = (alignmentState & kAlignWithEdgeMatrices) != 0;
    bool produced = false;

    if ((left || right) && !(alignmentState & kAlignedHorizontally))
    {
        if (edgeMode)
            world.Mul(frame.edgeMatrices[left ? UIFrameState::kEdgeLeft : UIFrameState::kEdgeRight], world);
        else
        {
            offsetX = left ? -(1.0f - frame.fitX) : (1.0f - frame.fitX);
            produced = true;
        }
        alignmentState |= kAlignedHorizontally;
    }
    if ((top || bottom) && !(alignmentState & kAlignedVertically))
    {
        if (edgeMode)
            world.Mul(frame.edgeMatrices[top ? UIFrameState::kEdgeTop : UIFrameState::kEdgeBottom], world);
        else
        {
            offsetY = top ? (1.0f - frame.fitY) : (frame.fitY - 1.0f);
            produced = true;
        }
        alignmentState |= kAlignedVertically;
    }
    // A fit of 1 moves nothing: no flush, no projection change.
    return produced && (offsetX != 0.0f || offsetY != 0.0f);
}

void UIElement::_AddHitArea(const Matrix& anchoredMatrix)
{
    UIScreen* screen = GetUIFrameState().currentScreen;
    if (screen == nullptr || !screen->_IsGatheringHitAreas() || screen->_GetHitAreaSuppression() > 0)
        return;
    // The rectangle widened by the selection frame on its left and top.
    const float x0 = -m_render.selectionFrame.x;
    const float y0 = -m_render.selectionFrame.y;
    const float x1 = m_render.size.x;
    const float y1 = m_render.size.y;
    Vector corners[4] = {Vector(x0, y0, 0.0f, 1.0f), Vector(x1, y0, 0.0f, 1.0f), Vector(x1, y1, 0.0f, 1.0f),
                         Vector(x0, y1, 0.0f, 1.0f)};
    Matrix toClip;
    toClip.Mul(GetVornexRenderer().GetRenderCamera().GetBiasedViewProjection(), anchoredMatrix);
    for (Vector& corner : corners)
    {
        corner.Transform(toClip);
        // A corner at or behind the eye has no place on the screen.
        if (corner.w <= 0.0f)
            return;
    }
    Vector clip;
    const bool clipped = GetScreenClipStack().GetTop(clip);
    for (Vector& corner : corners)
    {
        const float inverseW = 1.0f / corner.w;
        corner = Vector(corner.x * inverseW, corner.y * inverseW, corner.z * inverseW, 1.0f);
        if (clipped)
        {
            // (left, top, right, bottom), y upwards.
            corner.x = std::clamp(corner.x, clip.x, std::max(clip.x, clip.z));
            corner.y = std::clamp(corner.y, clip.w, std::max(clip.w, clip.y));
        }
    }
    screen->_AddHitArea(corners, static_cast<i32>(m_id), m_render.flags);
}
