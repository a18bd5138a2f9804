// The render walk of a screen under the running renderer: what it visits and
// skips, the colours and matrices it hands each element's Render, window
// alignment and aspect scaling, and the hit areas it leaves in the screen.
#include "UIRenderSideHelpers.h"
#include "UIWalkFixture.h"
#include "support/LogCapture.h"
#include "ui/actions/UIActionClocks.h"

#include <gtest/gtest.h>

#include <cmath>

using uiwalk::Canvas;
using uiwalk::CanvasOnDisplay;
using uiwalk::RenderCall;
using uiwalk::UIWalkTest;
using uiwalk::WalkProbe;

namespace
{
// The tolerance absorbs float rounding in products such as 0.8 * 0.5. The checks are EXPECTs, so
// one wrong channel does not keep the other three from being reported.
void ExpectColour(const Vector& actual, const Vector& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
    EXPECT_NEAR(actual.w, expected.w, 1e-5f) << what;
}

// The normalised device x and y of the canvas origin under `projection`.
Vector NdcOfOrigin(const Canvas& canvas, const Matrix& projection)
{
    // The w of 1 lets the matrices' translations act on the point; with 0 only rotation and scale
    // would count, and a shifted projection would look like an unshifted one.
    Vector point(0.0f, 0.0f, 0.0f, 1.0f);
    point.Transform(canvas.view);
    point.Transform(projection);
    // The division by w brings the point into device space, where the alignment offsets are
    // measured, so a shift of the projection shows up directly as a difference in x or y.
    return Vector(point.x / point.w, point.y / point.w, 0.0f, 1.0f);
}

// Carries a point of an element's own plane through `matrix`. There is no division by w, so this
// suits matrices that only move, turn and scale, like the `anchored` ones it is used on; the
// result is in the units of the element's parent space, not device space.
Vector Corner(const Matrix& matrix, float x, float y)
{
    Vector point(x, y, 0.0f, 1.0f);
    point.Transform(matrix);
    return point;
}
} // namespace

// Each skipped element is left out for a different reason, so a label too many or too few in the
// final list points at the rule that broke.
TEST_F(UIWalkTest, VisitsInSiblingOrderAndSkipsHiddenTaggedPlacedAndCulledSubtrees)
{
    UIScreen screen;
    WalkProbe& a = Add(screen, 1, 10, 10, 100, 100);
    Add(a, 2, 0, 0, 10, 10);
    Add(a, 3, 0, 0, 10, 10).RaiseFlag(UIFLAG_HIDDEN);
    Add(a, 4, 0, 0, 10, 10).RaiseFlag(UIFLAG_TEXTTAG);
    // Behind the eye: hidden by placement.
    Add(a, 5, 0, 0, 10, 10).SetTrackedPosition(Vector(0, 0, 0, -1), 1.0f, 0);
    // A transparent group without focus is never culled: its child, placed
    // back on the screen, is drawn.
    WalkProbe& group = Add(screen, 6, -5000, -5000, 10, 10);
    group.RaiseFlag(UIFLAG_TRANSPARENT | UIFLAG_VIEWCULLING);
    // -5000 + 5100 = 100 on both axes, which is well inside the 640 x 360 canvas.
    Add(group, 7, 5100, 5100, 10, 10);
    // A drawn element off the screen is culled with its subtree.
    WalkProbe& off = Add(screen, 8, -5000, -5000, 10, 10);
    off.RaiseFlag(UIFLAG_VIEWCULLING);
    // This child would land at (100, 100) just like element 7. That it is missing from the list
    // shows that culling ends the walk for the whole subtree, without looking at where the
    // children are.
    Add(off, 9, 5100, 5100, 10, 10);
    // The same element on the screen is drawn.
    Add(screen, 10, 300, 200, 10, 10).RaiseFlag(UIFLAG_VIEWCULLING);

    DrawScreen(screen, CanvasOnDisplay(640, 360));
    // The order is parent before child, then the next sibling. 6 is missing although its child 7
    // is there: a transparent element gets no Render call of its own but is still walked.
    EXPECT_EQ(RenderedLabels(), (std::vector<int>{1, 2, 7, 10}));
}

TEST_F(UIWalkTest, HiddenSubtreesAreNeitherDrawnNorStepped)
{
    UIScreen screen;
    WalkProbe& hidden = Add(screen, 1, 0, 0, 10, 10);
    WalkProbe& hiddenChild = Add(hidden, 2, 0, 0, 10, 10);
    // Hides itself by its own action in this frame: the action runs, then
    // the element ends its walk.
    WalkProbe& hiding = Add(screen, 3, 0, 0, 10, 10);
    WalkProbe& hidingChild = Add(hiding, 4, 0, 0, 10, 10);
    WalkProbe& shown = Add(screen, 5, 0, 0, 10, 10);
    WalkProbe& shownChild = Add(shown, 6, 0, 0, 10, 10);
    // Queued first: a hidden element refuses new actions.
    const Vector target(40, 50, 0, 1);
    // A move of zero duration reaches its target in the first step, so a single walk is enough to
    // tell a stepped element (x = 40) from one that was not stepped (x = 0).
    for (WalkProbe* probe : {&hiddenChild, &hidingChild, &shownChild})
        probe->Move(0.0f, target);
    hidden.RaiseFlag(UIFLAG_HIDDEN);
    // Unlike the flag raised above, this is an action: the element is not yet hidden when the walk
    // reaches it, and becomes so only when its actions are stepped.
    hiding.BlendOutAndHide(0.0f);

    DrawScreen(screen, CanvasOnDisplay(640, 360));
    // 3 is missing although it was visible at the start of the frame, so an element's actions must
    // run before the walk decides whether to draw it.
    EXPECT_EQ(RenderedLabels(), (std::vector<int>{5, 6}));
    EXPECT_NE(hiding.RenderState().flags & UIFLAG_HIDDEN, 0u) << "its own action ran";
    EXPECT_EQ(hiddenChild.RenderState().position.x, 0.0f) << "a hidden subtree is not stepped";
    EXPECT_EQ(hidingChild.RenderState().position.x, 0.0f);
    EXPECT_EQ(shownChild.RenderState().position.x, 40.0f);
}

TEST_F(UIWalkTest, ColourModesAndParentBorderFades)
{
    UIScreen screen;
    // The alpha of 0.5 matters for the children without a colour mode as well: they must come out
    // with their own alpha, not with half of it.
    WalkProbe& parent = Add(screen, 1, 0, 0, 100, 100, Vector(0.5f, 0.25f, 1.0f, 0.5f));
    Add(parent, 2, 0, 0, 10, 10, Vector(1, 1, 1, 1)); // static
    Add(parent, 3, 0, 0, 10, 10, Vector(1, 0.5f, 1, 0.8f)).SetColorMode(UICOLOR_MULTIPLYBYPARENTALPHA);
    Add(parent, 4, 0, 0, 10, 10, Vector(1, 0.5f, 1, 0.8f)).SetColorMode(UICOLOR_MULTIPLYBYPARENTCOLOR);
    // 5 units from the left border (position 15, anchor 10), fade distance
    // 10: half the alpha.
    WalkProbe& leftRight = Add(parent, 5, 15, 40, 20, 20);
    leftRight.SetAnchor(10, 0);
    leftRight.RaiseFlag(UIFLAG_FADEATPARENTBORDERLEFTRIGHT);
    // The first component is the fade distance, here and for the up-down fade. The right edge is
    // at 25, 75 units from the right border, so only the left border takes part.
    leftRight.SetExtraParamVector(10, 0, 0, 0);
    // 5 units from the bottom border.
    WalkProbe& upDown = Add(parent, 6, 40, 85, 10, 10);
    // The bottom edge is at 85 + 10 = 95, which leaves 5 of the 10 units of fade distance: alpha 5
    // / 10 = 0.5.
    upDown.RaiseFlag(UIFLAG_FADEATPARENTBORDERUPDOWN);
    upDown.SetExtraParamVector(10, 0, 0, 0);
    // The same place without the fade flag keeps its alpha.
    Add(parent, 7, 40, 85, 10, 10);
    // Under a mirrored parent the parity turns.
    WalkProbe& mirrored = Add(screen, 8, 300, 100, 10, 10);
    // A negative scale on a single axis mirrors the element, which turns its parity from 0 to 1.
    mirrored.SetScale(-1, 1, 1);
    Add(mirrored, 9, 0, 0, 10, 10);

    DrawScreen(screen, CanvasOnDisplay(640, 360));
    // An ASSERT, because the lines below dereference what CallOf returns without testing it; with
    // a label missing they must not be reached.
    ASSERT_EQ(RenderedLabels(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    ExpectColour(CallOf(2)->colour, Vector(1, 1, 1, 1), "static");
    // Only alpha is multiplied, 0.8 * 0.5 = 0.4; the green of 0.5 stays although the parent's is
    // 0.25.
    ExpectColour(CallOf(3)->colour, Vector(1, 0.5f, 1, 0.4f), "times parent alpha");
    // All four channels are multiplied: 1 * 0.5, 0.5 * 0.25 = 0.125, 1 * 1 and 0.8 * 0.5 = 0.4.
    ExpectColour(CallOf(4)->colour, Vector(0.5f, 0.125f, 1, 0.4f), "times parent colour");
    // The 0.5 comes from the fade alone. The parent's alpha happens to be 0.5 too, but these
    // elements are static; element 7, which has no fade flag, shows that by keeping 1.
    ExpectColour(CallOf(5)->colour, Vector(1, 1, 1, 0.5f), "left-right fade");
    ExpectColour(CallOf(6)->colour, Vector(1, 1, 1, 0.5f), "up-down fade");
    ExpectColour(CallOf(7)->colour, Vector(1, 1, 1, 1), "no fade flag");
    EXPECT_EQ(CallOf(1)->parity, 0);
    EXPECT_EQ(CallOf(8)->parity, 1);
    EXPECT_EQ(CallOf(9)->parity, 1) << "the parity is handed down";
}

TEST_F(UIWalkTest, WindowAlignmentShiftsTheProjectionOncePerAxis)
{
    // Both axes fitted (the frame's fit need not match the camera's here):
    // left moves by -(1 - 0.75), top by +(1 - 0.8).
    Canvas canvas = CanvasOnDisplay(640, 360);
    canvas.fitX = 0.75f;
    canvas.fitY = 0.8f;
    struct Case
    {
        int label;
        u32 alignment;
        float dx;
        float dy;
    };
    // The offsets are in device space, where y grows upwards, so top is positive and bottom
    // negative, the reverse of canvas coordinates.
    const Case cases[] = {
        {1, UIWINDOWALIGNMENT_NONE, 0.0f, 0.0f},          {2, UIWINDOWALIGNMENT_LEFT, -0.25f, 0.0f},
        {3, UIWINDOWALIGNMENT_RIGHT, 0.25f, 0.0f},        {4, UIWINDOWALIGNMENT_TOP, 0.0f, 0.2f},
        {5, UIWINDOWALIGNMENT_BOTTOM, 0.0f, -0.2f},       {6, UIWINDOWALIGNMENT_LEFTTOP, -0.25f, 0.2f},
        {7, UIWINDOWALIGNMENT_LEFTBOTTOM, -0.25f, -0.2f}, {8, UIWINDOWALIGNMENT_RIGHTTOP, 0.25f, 0.2f},
        {9, UIWINDOWALIGNMENT_RIGHTBOTTOM, 0.25f, -0.2f},
    };
    UIScreen screen;
    for (const Case& c : cases)
        Add(screen, c.label, 10, 10, 10, 10).SetWindowAlignment(c.alignment);
    // A left panel: its left child moves once, with it; its top child moves
    // up as well.
    WalkProbe& panel = Add(screen, 20, 10, 10, 100, 100);
    panel.SetWindowAlignment(UIWINDOWALIGNMENT_LEFT);
    Add(panel, 21, 0, 0, 10, 10).SetWindowAlignment(UIWINDOWALIGNMENT_LEFT);
    Add(panel, 22, 0, 0, 10, 10).SetWindowAlignment(UIWINDOWALIGNMENT_TOP);
    // After the panel the projection is back.
    Add(screen, 23, 10, 10, 10, 10);

    DrawScreen(screen, canvas);
    // The reference is the camera's projection without any shift. Since the canvas origin is
    // projected and not a corner of the element, the position of each element does not enter the
    // difference.
    const Vector base = NdcOfOrigin(canvas, canvas.perspective);
    // The ASSERT inside the lambda leaves only the lambda, so an element that was not drawn is
    // reported and the remaining ones are still checked.
    auto expectShift = [&](int label, float dx, float dy)
    {
        const RenderCall* call = CallOf(label);
        ASSERT_NE(call, nullptr) << label;
        const Vector ndc = NdcOfOrigin(canvas, call->projection);
        EXPECT_NEAR(ndc.x - base.x, dx, 1e-4f) << "element " << label;
        EXPECT_NEAR(ndc.y - base.y, dy, 1e-4f) << "element " << label;
    };
    for (const Case& c : cases)
        expectShift(c.label, c.dx, c.dy);
    expectShift(20, -0.25f, 0.0f);
    // -0.25 and not -0.5: the panel has already moved the horizontal axis, so the child's own left
    // alignment adds nothing.
    expectShift(21, -0.25f, 0.0f);
    // The horizontal shift is inherited from the panel, the vertical one is the child's own, as
    // the panel left that axis alone.
    expectShift(22, -0.25f, 0.2f);
    expectShift(23, 0.0f, 0.0f);
}

// With the canvas in the display's shape both fits are 1, so the offsets are 1 - 1 = 0 and an
// element aligned on both axes must still see the unshifted projection.
TEST_F(UIWalkTest, WindowAlignmentDoesNothingWhenTheCanvasFillsTheAxis)
{
    const Canvas canvas = CanvasOnDisplay(640, 360);
    UIScreen screen;
    Add(screen, 1, 10, 10, 10, 10).SetWindowAlignment(UIWINDOWALIGNMENT_LEFTTOP);
    DrawScreen(screen, canvas);
    ASSERT_NE(CallOf(1), nullptr);
    const Vector base = NdcOfOrigin(canvas, canvas.perspective);
    const Vector ndc = NdcOfOrigin(canvas, CallOf(1)->projection);
    EXPECT_FLOAT_EQ(ndc.x, base.x);
    EXPECT_FLOAT_EQ(ndc.y, base.y);
}

TEST_F(UIWalkTest, AspectScalingStretchesAboutTheCanvasCentre)
{
    Canvas canvas = CanvasOnDisplay(480, 360);
    canvas.fitX = 0.75f;
    canvas.fitY = 0.8f;
    struct Case
    {
        int label;
        u32 scaling;
        float left, top, right, bottom;
    };
    // 1 / 0.75 about x = 240: 0..480 becomes -80..560; 1 / 0.8 about
    // y = 180: 0..360 becomes -45..405.
    const Case cases[] = {
        {1, UIWINDOWASPECTSCALING_NONE, 0, 0, 480, 360},
        {2, UIWINDOWASPECTSCALING_HORIZONTAL, -80, 0, 560, 360},
        {3, UIWINDOWASPECTSCALING_VERTICAL, 0, -45, 480, 405},
        {4, UIWINDOWASPECTSCALING_BOTH, -80, -45, 560, 405},
    };
    UIScreen screen;
    for (const Case& c : cases)
        Add(screen, c.label, 0, 0, 480, 360).SetAspectScaling(c.scaling);
    DrawScreen(screen, canvas);
    for (const Case& c : cases)
    {
        const RenderCall* call = CallOf(c.label);
        ASSERT_NE(call, nullptr);
        // The elements start at the canvas origin and have its full size, so their local corners
        // (0, 0) and (480, 360) are the canvas corners. For the horizontal case x = 0 gives 240 +
        // (0 - 240) / 0.75 = -80.
        const Vector topLeft = Corner(call->anchored, 0, 0);
        const Vector bottomRight = Corner(call->anchored, 480, 360);
        EXPECT_NEAR(topLeft.x, c.left, 1e-3f) << c.label;
        EXPECT_NEAR(topLeft.y, c.top, 1e-3f) << c.label;
        EXPECT_NEAR(bottomRight.x, c.right, 1e-3f) << c.label;
        EXPECT_NEAR(bottomRight.y, c.bottom, 1e-3f) << c.label;
    }
}

// Drawing and hit areas are decided separately: zero alpha or transparency drops the Render call,
// while the focus flag decides about the area. The elements combine the two so that neither list
// follows from the other.
TEST_F(UIWalkTest, ZeroAlphaAndTransparentElementsStillTakeTheirHitAreas)
{
    UIScreen screen;
    WalkProbe& invisible = Add(screen, 1, 0, 0, 10, 10, Vector(1, 1, 1, 0));
    invisible.RaiseFlag(UIFLAG_FOCUSABLEWITHMOUSE);
    WalkProbe& drawnAnyway = Add(screen, 2, 20, 0, 10, 10, Vector(1, 1, 1, 0));
    // Drawn in spite of its alpha, but not focusable, so it appears in the labels and not among
    // the hit areas.
    drawnAnyway.RaiseFlag(UIFLAG_DRAWZEROALPHA);
    WalkProbe& button = Add(screen, 3, 40, 0, 10, 10);
    button.RaiseFlag(UIFLAG_TRANSPARENT | UIFLAG_FOCUSABLEWITHMOUSE);
    WalkProbe& plain = Add(screen, 4, 60, 0, 10, 10);
    plain.RaiseFlag(UIFLAG_FOCUSABLEWITHMOUSE);
    // Focusable with the gamepad only: no area while the mouse is in use.
    Add(screen, 5, 80, 0, 10, 10).RaiseFlag(UIFLAG_FOCUSABLEWITHGAMEPAD);

    DrawScreen(screen, CanvasOnDisplay(640, 360));
    EXPECT_EQ(RenderedLabels(), (std::vector<int>{2, 4, 5}));
    // The ids come in walk order. Element 5 is missing here although it was drawn.
    EXPECT_EQ(HitAreaIds(screen),
              (std::vector<i32>{static_cast<i32>(invisible.GetId()), static_cast<i32>(button.GetId()),
                                static_cast<i32>(plain.GetId())}));
}

TEST_F(UIWalkTest, HitAreasAreProjectedWidenedByTheFrameAndClampedToTheClip)
{
    const Canvas canvas = CanvasOnDisplay(640, 360);
    UIScreen screen;
    WalkProbe& clip = Add(screen, 1, 0, 0, 120, 60);
    clip.RaiseFlag(UIFLAG_CLIPCHILDREN);
    WalkProbe& free = Add(screen, 2, 100, 50, 40, 20);
    // The frame's first two components widen the area to the left and to the top; the zeros leave
    // the right and bottom edges alone. 100..140 by 50..70 becomes 95..140 by 45..70.
    free.SetSelectionFrame(Vector(5, 5, 0, 0));
    free.RaiseFlag(UIFLAG_FOCUSABLEWITHMOUSE);
    // The clipping parent sits at the canvas origin, so this child covers the same canvas
    // rectangle as the free element and the two areas differ only by the clip.
    WalkProbe& clipped = Add(clip, 3, 100, 50, 40, 20);
    clipped.SetSelectionFrame(Vector(5, 5, 0, 0));
    clipped.RaiseFlag(UIFLAG_FOCUSABLEWITHMOUSE);

    DrawScreen(screen, canvas);
    // An ASSERT, since both areas are fetched by index below.
    ASSERT_EQ(screen.GetHitAreaCount(), 2);
    // Clip first: the clipped child is drawn inside its parent, before the
    // free element.
    const UIHitArea& inside = screen.GetHitArea(0);
    const UIHitArea& outside = screen.GetHitArea(1);
    EXPECT_EQ(inside.elementId, static_cast<i32>(clipped.GetId()));
    EXPECT_EQ(inside.flags & UIFLAG_FOCUSABLEWITHMOUSE, UIFLAG_FOCUSABLEWITHMOUSE);
    // The corners run from the top left to the top right, then bottom right and bottom left, in
    // canvas units; NdcX and NdcY turn them into the device coordinates in which the areas are
    // stored.
    const float expected[4][2] = {{95, 45}, {140, 45}, {140, 70}, {95, 70}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(outside.corners[i].x, canvas.NdcX(expected[i][0]), 1e-4f) << i;
        EXPECT_NEAR(outside.corners[i].y, canvas.NdcY(expected[i][1]), 1e-4f) << i;
        // The clip covers 0..120 by 0..60, so only its right and bottom edges cut anything and a
        // minimum is enough: 140 becomes 120 and 70 becomes 60, while 95 and 45 stay.
        EXPECT_NEAR(inside.corners[i].x, canvas.NdcX(std::min(expected[i][0], 120.0f)), 1e-4f) << i;
        EXPECT_NEAR(inside.corners[i].y, canvas.NdcY(std::min(expected[i][1], 60.0f)), 1e-4f) << i;
    }
}

TEST_F(UIWalkTest, AModalElementLeavesOnlyItsOwnAndLaterHitAreas)
{
    UIScreen screen;
    Add(screen, 1, 0, 0, 10, 10).RaiseFlag(UIFLAG_FOCUSABLEWITHMOUSE);
    Add(screen, 2, 20, 0, 10, 10).RaiseFlag(UIFLAG_FOCUSABLEWITHMOUSE);
    WalkProbe& modal = Add(screen, 3, 0, 40, 200, 100);
    modal.RaiseFlag(UIFLAG_FOCUSABLEWITHMOUSE);
    // The modal state is posted to the render side, where the walk finds it.
    modal.PostRenderState(UIElementRenderState::kRenderStateModal);
    WalkProbe& inside = Add(modal, 4, 10, 10, 10, 10);
    inside.RaiseFlag(UIFLAG_FOCUSABLEWITHMOUSE);
    WalkProbe& later = Add(screen, 5, 300, 0, 10, 10);
    later.RaiseFlag(UIFLAG_FOCUSABLEWITHMOUSE);

    DrawScreen(screen, CanvasOnDisplay(640, 360));
    // Elements 1 and 2 come before the modal one in the walk, yet their areas are gone at the end.
    // Element 5 is not part of the modal subtree but keeps its area because it is visited
    // afterwards.
    EXPECT_EQ(HitAreaIds(screen),
              (std::vector<i32>{static_cast<i32>(modal.GetId()), static_cast<i32>(inside.GetId()),
                                static_cast<i32>(later.GetId())}));
}

TEST_F(UIWalkTest, AFocusBlockingElementKeepsItsSubtreeOutOfTheHitAreas)
{
    UIScreen screen;
    WalkProbe& blocked = Add(screen, 1, 0, 0, 100, 100);
    blocked.RaiseFlag(UIFLAG_FOCUSABLEWITHMOUSE);
    // The block covers the child as well, even though that one raises its own focus flag, and it
    // ends with the subtree: the next sibling is a candidate again.
    blocked.BlockFocus();
    Add(blocked, 2, 0, 0, 10, 10).RaiseFlag(UIFLAG_FOCUSABLEWITHMOUSE);
    WalkProbe& after = Add(screen, 3, 200, 0, 10, 10);
    after.RaiseFlag(UIFLAG_FOCUSABLEWITHMOUSE);

    DrawScreen(screen, CanvasOnDisplay(640, 360));
    EXPECT_EQ(HitAreaIds(screen), (std::vector<i32>{static_cast<i32>(after.GetId())}));
    EXPECT_EQ(RenderedLabels(), (std::vector<int>{1, 2, 3})) << "blocked elements are still drawn";
}

TEST_F(UIWalkTest, TheHitAreaPastTheLimitIsDroppedWithTheMessage)
{
    UIScreen screen;
    std::vector<WalkProbe*> buttons;
    // One button more than the screen has room for, so exactly one area must be dropped.
    for (int i = 0; i < UIScreen::kMaxHitAreas + 1; ++i)
    {
        // A grid of 60 buttons to a row, 10 units apart: button 61 sits at (10, 10). The 8 x 8
        // size keeps neighbours from touching, and a row ends at 598, inside the 640 units of the
        // canvas.
        WalkProbe& button =
            Add(screen, i, static_cast<float>(i % 60) * 10, static_cast<float>(i / 60) * 10, 8, 8);
        button.RaiseFlag(UIFLAG_FOCUSABLEWITHMOUSE);
        buttons.push_back(&button);
    }
    LogCapture log;
    DrawScreen(screen, CanvasOnDisplay(640, 360));
    ASSERT_EQ(screen.GetHitAreaCount(), UIScreen::kMaxHitAreas);
    // The last slot belongs to the last button that fits, so the area dropped is that of the last
    // one visited and no earlier entry was overwritten.
    EXPECT_EQ(screen.GetHitArea(UIScreen::kMaxHitAreas - 1).elementId,
              static_cast<i32>(buttons[UIScreen::kMaxHitAreas - 1]->GetId()));
    EXPECT_EQ(log.Count("Too many UI selection candidates. Certain clicks might be ignored!"), 1);
    // The count above is what proves that the message was logged; without it this loop would pass
    // with no matching line at all.
    for (const LogCapture::Line& line : log.Lines())
    {
        if (line.text.find("Too many UI selection candidates") != std::string::npos)
        {
            EXPECT_EQ(line.severity, kLogError);
            EXPECT_EQ(line.channel, 2);
        }
    }
}

TEST_F(UIWalkTest, TheFrameStateAndTheDrawArriveAsScreenCommands)
{
    UIScreen screen;
    WalkProbe& button = Add(screen, 1, 10, 10, 10, 10);
    button.RaiseFlag(UIFLAG_FOCUSABLEWITHMOUSE);
    const Canvas canvas = CanvasOnDisplay(480, 360);
    // The two clocks get different times, so that a mix-up between them shows in the checks below.
    const Time game(Time::FromSeconds(12.0));
    const Time gameplay(Time::FromSeconds(7.0));
    screen._PostFrameState(canvas.perspective, canvas.orthographic, game, gameplay, 480, 360, 0.75f, 1.0f,
                           Vector(0.5f, 0.25f, 0, 1));
    RenderTaskStream::FlushTasks(true);
    UIFrameState frame;
    Time defaultClock;
    // The frame state and the clock belong to the render thread, so they are copied there. Writing
    // to locals through the reference capture works because the helper waits until the work has
    // run.
    uitest::RunOnRenderThread(
        [&]
        {
            frame = GetUIFrameState();
            defaultClock = UIActionClocks::_Read(0);
        });
    EXPECT_EQ(frame.perspective, canvas.perspective);
    EXPECT_EQ(frame.orthographic, canvas.orthographic);
    EXPECT_EQ(frame.defaultClock, game);
    EXPECT_EQ(frame.gameplayClock, gameplay);
    EXPECT_EQ(defaultClock, game);
    // The visible size is the canvas size divided by the fit: 480 / 0.75 = 640 and 360 / 1 = 360.
    // The horizontal alignment offset is 1 - 0.75 = 0.25.
    EXPECT_FLOAT_EQ(frame.visibleWidth, 640.0f);
    EXPECT_FLOAT_EQ(frame.visibleHeight, 360.0f);
    EXPECT_FLOAT_EQ(frame.alignmentOffsetX, 0.25f);
    EXPECT_FLOAT_EQ(frame.alignmentOffsetY, 0.0f);
    // The pointer is posted as a fraction of the canvas and arrives in canvas units: 0.5 * 480 =
    // 240 and 0.25 * 360 = 90.
    EXPECT_FLOAT_EQ(frame.pointer.x, 240.0f);
    EXPECT_FLOAT_EQ(frame.pointer.y, 90.0f);
    for (const Matrix& edge : frame.edgeMatrices)
        EXPECT_EQ(edge, Matrix::ONE);

    // The draw (command 31) inside a frame of the back buffer, posted
    // between the frame's opening and closing: the walk runs and its hit
    // areas arrive.
    Renderer().SetCameraMatrices(canvas.view, canvas.perspective, Matrix::ONE);
    // Starts as true so that the check below also fails if the closing work never ran.
    bool screenStillCurrent = true;
    const std::function<void()> open = [&]
    {
        Renderer().GetDevice().BeginFrame(nullptr);
        Renderer().GetDevice().BeginRenderPhase(kBackBufferPhase, nullptr, 0);
    };
    const std::function<void()> close = [&]
    {
        // Read after the draw but still inside the frame: the draw must have taken the current
        // screen back by itself, not left that to the end of the frame.
        screenStillCurrent = GetUIFrameState().currentScreen != nullptr;
        Renderer().GetDevice().EndRenderPhase(kBackBufferPhase);
        Renderer().GetDevice().EndFrame();
    };
    uiwalk::PostToRenderThread(open);
    screen._PostDraw();
    uiwalk::PostToRenderThread(close);
    // The closing work writes a local of this test, so the wait has to come before that local is
    // read and before the test returns.
    RenderTaskStream::FlushTasks(true);
    EXPECT_FALSE(screenStillCurrent);
    screen.UpdatePointedElement(Vector(0, 0, 0, 1));
    EXPECT_EQ(HitAreaIds(screen), (std::vector<i32>{static_cast<i32>(button.GetId())}));
}

TEST_F(UIWalkTest, InWorldFramesAlignWithTheEdgeMatrices)
{
    // An in-world panel: no offsets, the edge matrices move the aligned
    // elements instead (left by -a, top by -b), once per axis.
    WalkProbe root(1, &m_calls);
    root.SetSize(100, 50);
    WalkProbe left(2, &m_calls);
    root.AddChild(&left);
    left.SetWindowAlignment(UIWINDOWALIGNMENT_LEFTTOP);
    WalkProbe nested(3, &m_calls);
    left.AddChild(&nested);
    nested.SetWindowAlignment(UIWINDOWALIGNMENT_RIGHTBOTTOM);
    // Runs the commands posted while the tree was built, so that the sizes, children and
    // alignments are in place on the render side before the walk.
    RenderTaskStream::FlushTasks(true);
    m_calls.clear();
    UIFrameState frame;
    DrawFrame(
        [&]
        {
            UIElement::_BeginInWorldUIFrame(30.0f, 20.0f);
            frame = GetUIFrameState();
            root._RenderAndFlush(Matrix::ONE, Vector(1, 1, 1, 1), 0, UIElement::kAlignWithEdgeMatrices);
        });
    // In-world frames use a canvas of one unit and a fit of 1, which is why the offsets come out
    // as 0 and alignment through the projection has no effect.
    EXPECT_FLOAT_EQ(frame.canvasWidth, 1.0f);
    EXPECT_FLOAT_EQ(frame.fitX, 1.0f);
    EXPECT_FLOAT_EQ(frame.alignmentOffsetX, 0.0f);
    EXPECT_FLOAT_EQ(frame.alignmentOffsetY, 0.0f);
    EXPECT_FLOAT_EQ(frame.pointer.x, 0.0f);
    // Row 3 of a matrix holds its translation: the first argument of _BeginInWorldUIFrame moves to
    // the right edge, the second to the bottom one.
    EXPECT_FLOAT_EQ(frame.edgeMatrices[UIFrameState::kEdgeRight].rows[3].x, 30.0f);
    EXPECT_FLOAT_EQ(frame.edgeMatrices[UIFrameState::kEdgeBottom].rows[3].y, 20.0f);
    ASSERT_EQ(RenderedLabels(), (std::vector<int>{1, 2, 3}));
    const Vector leftOrigin = Corner(CallOf(2)->anchored, 0, 0);
    EXPECT_FLOAT_EQ(leftOrigin.x, -30.0f);
    EXPECT_FLOAT_EQ(leftOrigin.y, -20.0f);
    const Vector nestedOrigin = Corner(CallOf(3)->anchored, 0, 0);
    // Moving right and bottom from here would bring the origin back to -30 + 30 = 0 and -20 + 20 =
    // 0. It stays where the parent put it, because the parent has already used up both axes.
    EXPECT_FLOAT_EQ(nestedOrigin.x, -30.0f) << "aligned axes are not moved again";
    EXPECT_FLOAT_EQ(nestedOrigin.y, -20.0f);
    // No offset: the projection in use is the camera's own.
    EXPECT_EQ(CallOf(2)->projection, PixelProjection());
}
