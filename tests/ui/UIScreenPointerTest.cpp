// Pointer input of a screen over hit areas drawn on the render thread:
// presses, releases and clicks, the climb to a consuming ancestor, several
// pointers on one element, drags, text input activation and simulated taps.
//
// Elements that take presses behave as buttons do: a mouse-down presses
// them, a mouse-up or the pointer leaving releases them. Events are recorded
// per element through callbacks whose user data names the element.
#include "UIRenderSideHelpers.h"
#include "ui/UIScreen.h"
#include "ui/elements/UIUniTextInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A pointer is told apart by its key, which the screen calls the tap source; the tap id is a
// separate number the tests vary per press. Two different keys stand for two pointers held at the
// same time.
constexpr u32 kMouseKey = 65536;
constexpr u32 kSecondKey = 65537;

// One event as a callback saw it. Tests build the expected values by aggregate initialisation, so
// the field order here is the order of the values in every expected list.
struct Recorded
{
    u64 receiver;
    u32 kind;
    u32 tapSource;
    u32 tapId;
    // Kept for a direct look at the event's source, but left out of the comparison below, which is
    // why expected records can pass nullptr here.
    const UIElement* element;

    // Compares receiver, kind, source and id only. A record whose element is the screen therefore
    // equals an expected record holding nullptr, and a test that cares about the element has to
    // check it by itself.
    bool operator==(const Recorded& other) const
    {
        return receiver == other.receiver && kind == other.kind && tapSource == other.tapSource &&
               tapId == other.tapId;
    }
};

// The target object handed to AddEventCallback for every callback of the fixture. Record casts its
// target back to this type without a check, so Record may only be registered with a log as its
// target.
class PointerEventLog : public SafePointerRoot
{
public:
    std::vector<Recorded> events;
};

// Unpacks what Watch packed: for receiver 9 and kind k the user data is (9 << 32) | k, so the
// shift gives 9 and the cast to u32 drops the high half and leaves k.
void Record(SafePointerRoot* target, UIEventInfo* info)
{
    // The kind is not in the info record: the user data carries the
    // receiver in its high half and the kind in its low half.
    static_cast<PointerEventLog*>(target)->events.push_back({info->userData >> 32, static_cast<u32>(info->userData),
                                                      info->tapSource, info->tapId, info->element});
}

// Passes the pointer's own source and id on to SetPress. The target is ignored, so it serves only
// to satisfy the callback signature.
void PressOnMouseDown(SafePointerRoot*, UIEventInfo* info)
{
    info->element->SetPress(true, true, info->tapSource, info->tapId);
}

// Serves both a mouse-up and the pointer leaving, since each has to clear the pressed flag in the
// same way.
void UnpressOnMouseUp(SafePointerRoot*, UIEventInfo* info)
{
    info->element->SetPress(false, true, info->tapSource, info->tapId);
}

// A container that scrolls: draggable, and it counts its drag steps.
class DraggableElement : public UIElement
{
public:
    // This answer is what lets the screen's search from a pressed child stop here and turn the
    // press into a drag.
    bool IsDraggable() const override { return true; }
    // Keeps every step with its pointer, so a test can tell both that a step came and which tap it
    // belonged to. Returning true reports the step as handled.
    bool OnDrag(const Vector& position, u32 tapSource, u32 tapId) override
    {
        drags.push_back({position, tapSource, tapId});
        return true;
    }
    struct Step
    {
        Vector position;
        u32 tapSource;
        u32 tapId;
    };
    std::vector<Step> drags;
};

// Builds a small element tree, mirrors it as a list of hit areas, and feeds pointer input to the
// screen. The usual order is Add or AddButton, then Watch, then Draw, and only then pointer calls,
// because the screen knows no areas before Draw.
class UIScreenPointerTest : public ::testing::Test
{
protected:
    // The count is a running total shared by the whole program, so each test compares against its
    // value at the start instead of against zero.
    void SetUp() override { m_misread = RenderTaskStream::GetMisreadTaskCount(); }
    void TearDown() override
    {
        // The release comes first and the flush second, so that render tasks still queued,
        // including those the release may post, have run before the count is compared. The log is
        // a member and is destroyed only after this, so it outlives the release.
        screen->Release();
        RenderTaskStream::FlushTasks(true);
        EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), m_misread);
    }

    // `element` (interactive) under `parent` with its area over the window
    // rectangle; the areas are drawn in the order they were added.
    template <typename T>
    T* Add(T* element, UIElement* parent, float left, float top, float right, float bottom)
    {
        parent->AddChild(element);
        // Has to come before GetFlags below: the area carries a copy of the flags, and a flag
        // raised later would not reach it.
        element->RaiseFlag(UIFLAG_FOCUSABLEWITHMOUSE);
        UIHitArea area;
        // Corners run around the rectangle from the top left: top left, top right, bottom right,
        // bottom left. A left and top of 0.1 become the device point (-0.8, 0.8).
        area.corners[0] = Device(left, top);
        area.corners[1] = Device(right, top);
        area.corners[2] = Device(right, bottom);
        area.corners[3] = Device(left, bottom);
        // The area refers to its element by id and not by pointer, so an area may outlast its
        // element, as happens in the test that releases a pressed button.
        area.elementId = static_cast<i32>(element->GetId());
        area.flags = element->GetFlags();
        m_areas.push_back(area);
        return element;
    }
    // A button: a mouse-down presses it, a mouse-up or the pointer leaving
    // releases it.
    UIElement* AddButton(UIElement* parent, float left, float top, float right, float bottom)
    {
        UIElement* button = Add(new UIElement, parent, left, top, right, bottom);
        MakeButton(button);
        return button;
    }
    // Separate from AddButton so that it can work on an element that already exists. All three
    // callbacks are needed: without the last one, a press cancelled by moving away would leave the
    // pressed flag raised.
    void MakeButton(UIElement* element)
    {
        element->AddEventCallback(&log, &PressOnMouseDown, UIEVENT_MOUSEDOWN, 0);
        element->AddEventCallback(&log, &UnpressOnMouseUp, UIEVENT_MOUSEUP, 0);
        element->AddEventCallback(&log, &UnpressOnMouseUp, UIEVENT_MOUSEOVEREND, 0);
    }
    // Records `kinds` reaching `element` as receiver `receiver`; the records
    // do not consume.
    void Watch(UIElement* element, u64 receiver, std::initializer_list<u32> kinds)
    {
        // One registration per kind, because the kind reaches Record only through the user data.
        // The no-consume flag matters for the climb: a watched label that does not take presses
        // must still pass them on to its parent.
        for (u32 kind : kinds)
            element->AddEventCallback(&log, &Record, kind, (receiver << 32) | kind,
                                      UIEVENTFLAG_ONALL | UIEVENTFLAG_NOCONSUME);
    }
    // One frame: the render thread draws the areas, the screen takes them.
    void Draw()
    {
        // Areas are gathered between the begin and end calls, on the render thread. The lambda
        // reads m_areas of the fixture, so the list must not change while it runs.
        uitest::RunOnRenderThread(
            [this]
            {
                screen->_BeginHitAreaGathering();
                for (const UIHitArea& area : m_areas)
                    screen->_AddHitArea(area.corners, area.elementId, area.flags);
                screen->_EndHitAreaGathering();
            });
        // The point (-1, -1) lies outside the window, whose coordinates run from 0 to 1, so taking
        // the new areas leaves no element under the pointer at the start of a test.
        screen->UpdatePointedElement(At(-1.0f, -1.0f));
    }
    // Returns a copy in the order of arrival. A later pointer call does not change a list fetched
    // before it, so tests call this again after each step.
    std::vector<Recorded> Events(u64 receiver) const
    {
        std::vector<Recorded> out;
        for (const Recorded& event : log.events)
        {
            if (event.receiver == receiver)
                out.push_back(event);
        }
        return out;
    }

    // Forgets the fixture's own list only; the screen keeps what it was given until another Draw.
    void ClearAreas() { m_areas.clear(); }

    // A pointer position in window coordinates: 0 to 1 on both axes, y down, as the pointer calls
    // take it.
    static Vector At(float x, float y) { return Vector(x, y, 0.0f, 1.0f); }
    // Window coordinates to device coordinates: x goes from 0..1 to -1..1, and y is flipped as
    // well, so the window point (0, 0) becomes (-1, 1) and (1, 1) becomes (1, -1).
    static Vector Device(float x, float y) { return Vector(x * 2.0f - 1.0f, 1.0f - y * 2.0f, 0.5f, 1.0f); }

    // Created with the fixture, before SetUp runs, and given up through Release in TearDown. A
    // test may swap in another screen for a while but has to put this one back.
    UIScreen* screen = new UIScreen;
    PointerEventLog log;

private:
    // Filled by Add in call order and drawn in that order, so a parent added before its child lies
    // beneath it.
    std::vector<UIHitArea> m_areas;
    u64 m_misread = 0;
};

TEST_F(UIScreenPointerTest, APressReleasedOverItsElementClicks)
{
    UIElement* button = AddButton(screen, 0.1f, 0.1f, 0.4f, 0.4f);
    Watch(button, 1, {UIEVENT_MOUSEDOWN, UIEVENT_CLICK, UIEVENT_MOUSEUP});
    Draw();

    // The id 7 has no meaning of its own; it is there to be found again in the recorded events.
    EXPECT_TRUE(screen->OnPointerDown(At(0.2f, 0.2f), 7, kMouseKey));
    EXPECT_EQ(screen->GetPressedElement(), button);
    EXPECT_TRUE(screen->IsPressAccepted());
    EXPECT_TRUE(button->IsPressedFlag());

    // Released at another point of the same button, which shows that the element counts and not
    // the exact position.
    EXPECT_TRUE(screen->OnPointerUp(At(0.3f, 0.3f), 7, kMouseKey));
    EXPECT_EQ(screen->GetPressedElement(), nullptr);
    EXPECT_FALSE(screen->IsPressAccepted());
    EXPECT_FALSE(button->IsPressedFlag());
    // The click comes before the mouse-up. The button's mouse-up callback clears the press, so the
    // click has to be sent while the element still counts as pressed.
    const std::vector<Recorded> expected = {{1, UIEVENT_MOUSEDOWN, kMouseKey, 7, nullptr},
                                            {1, UIEVENT_CLICK, kMouseKey, 7, nullptr},
                                            {1, UIEVENT_MOUSEUP, kMouseKey, 7, nullptr}};
    EXPECT_EQ(Events(1), expected);
}

TEST_F(UIScreenPointerTest, AReleaseElsewhereStillEndsThePressOnItsElement)
{
    UIElement* button = AddButton(screen, 0.1f, 0.1f, 0.4f, 0.4f);
    Watch(button, 1, {UIEVENT_CLICK, UIEVENT_MOUSEUP});
    Draw();

    // An assertion and not an expectation, since the rest of the test has no meaning without an
    // accepted press.
    ASSERT_TRUE(screen->OnPointerDown(At(0.2f, 0.2f), 3, kMouseKey));
    // Released over nothing with the pressing key: the button is still
    // pressed, so it clicks.
    EXPECT_TRUE(screen->OnPointerUp(At(0.8f, 0.8f), 3, kMouseKey));
    // The pressed element is cleared although the release happened outside it, so the next press
    // starts afresh.
    EXPECT_EQ(screen->GetPressedElement(), nullptr);
    ASSERT_EQ(Events(1).size(), 2u);
    EXPECT_EQ(Events(1)[0].kind, UIEVENT_CLICK);
    EXPECT_EQ(Events(1)[1].kind, UIEVENT_MOUSEUP);
}

TEST_F(UIScreenPointerTest, APressClimbsToTheFirstAncestorThatTakesIt)
{
    UIElement* panel = AddButton(screen, 0.0f, 0.0f, 0.5f, 0.5f);
    // The label has no press callback of its own. Its area is added after the panel's and overlaps
    // it, so the point (0.15, 0.15) hits the label first.
    UIElement* label = Add(new UIElement, panel, 0.1f, 0.1f, 0.2f, 0.2f);
    // Not a button and a direct child of the screen, so a press on it finds no taker on the way
    // up.
    UIElement* loose = Add(new UIElement, screen, 0.6f, 0.6f, 0.9f, 0.9f);
    Watch(panel, 1, {UIEVENT_MOUSEDOWN});
    Watch(label, 2, {UIEVENT_MOUSEDOWN});
    Draw();

    EXPECT_TRUE(screen->OnPointerDown(At(0.15f, 0.15f), 1, kMouseKey));
    // The pressed element is the one that took the press, not the one that was hit.
    EXPECT_EQ(screen->GetPressedElement(), panel);
    EXPECT_EQ(Events(2).size(), 1u) << "the label was asked first";
    EXPECT_EQ(Events(1).size(), 1u);
    EXPECT_TRUE(screen->OnPointerUp(At(0.15f, 0.15f), 1, kMouseKey))
        << "released over the label, the panel's press ends";

    // Nobody up to the screen takes it: the climb passes the root.
    EXPECT_FALSE(screen->OnPointerDown(At(0.7f, 0.7f), 2, kMouseKey));
    EXPECT_EQ(screen->GetPressedElement(), nullptr);
    EXPECT_FALSE(screen->IsPressAccepted());
    (void)loose;
}

TEST_F(UIScreenPointerTest, PressAndReleaseOnTheBareScreenGoToTheScreen)
{
    // Present but not hit: (0.8, 0.8) lies outside its area, so the press concerns the screen
    // alone.
    AddButton(screen, 0.1f, 0.1f, 0.4f, 0.4f);
    Watch(screen, 9, {UIEVENT_MOUSEDOWN, UIEVENT_MOUSEUP});
    Draw();

    EXPECT_FALSE(screen->OnPointerDown(At(0.8f, 0.8f), 4, kMouseKey))
        << "lower screens are offered the press";
    EXPECT_EQ(screen->GetPressedElement(), nullptr);
    EXPECT_FALSE(screen->OnPointerUp(At(0.8f, 0.8f), 4, kMouseKey));
    // The screen's own events carry kUINoTap in both fields, although the calls passed kMouseKey
    // and the id 4.
    const std::vector<Recorded> expected = {{9, UIEVENT_MOUSEDOWN, kUINoTap, kUINoTap, nullptr},
                                            {9, UIEVENT_MOUSEUP, kUINoTap, kUINoTap, nullptr}};
    EXPECT_EQ(Events(9), expected);
}

TEST_F(UIScreenPointerTest, TwoPointersShareThePressedElement)
{
    UIElement* button = AddButton(screen, 0.1f, 0.1f, 0.4f, 0.4f);
    Watch(button, 1, {UIEVENT_MOUSEDOWN, UIEVENT_CLICK, UIEVENT_MOUSEUP});
    Watch(screen, 9, {UIEVENT_MOUSEUP});
    Draw();

    ASSERT_TRUE(screen->OnPointerDown(At(0.2f, 0.2f), 1, kMouseKey));
    // The second finger lands off the button and still presses it.
    EXPECT_TRUE(screen->OnPointerDown(At(0.8f, 0.8f), 2, kSecondKey));
    // The first key again changes nothing.
    EXPECT_FALSE(screen->OnPointerDown(At(0.2f, 0.2f), 3, kMouseKey));
    // Two records so far, one for each key: index 0 from kMouseKey, index 1 from kSecondKey.
    ASSERT_EQ(Events(1).size(), 2u);
    EXPECT_EQ(Events(1)[1], (Recorded{1, UIEVENT_MOUSEDOWN, kSecondKey, 2, nullptr}));

    // The second finger leaves off the button: the screen hears of it, the
    // press stays.
    EXPECT_FALSE(screen->OnPointerUp(At(0.8f, 0.8f), 2, kSecondKey));
    EXPECT_EQ(screen->GetPressedElement(), button);
    EXPECT_EQ(Events(9).size(), 1u);
    EXPECT_TRUE(screen->OnPointerUp(At(0.2f, 0.2f), 1, kMouseKey));
    // The second finger's release added nothing to the button's list, so the first finger's click
    // is at index 2 and its mouse-up at index 3.
    ASSERT_EQ(Events(1).size(), 4u);
    EXPECT_EQ(Events(1)[2], (Recorded{1, UIEVENT_CLICK, kMouseKey, 1, nullptr}));
}

TEST_F(UIScreenPointerTest, AReleasedPressedElementEndsThePress)
{
    UIElement* button = AddButton(screen, 0.1f, 0.1f, 0.4f, 0.4f);
    Watch(screen, 9, {UIEVENT_MOUSEUP});
    Draw();

    ASSERT_TRUE(screen->OnPointerDown(At(0.2f, 0.2f), 1, kMouseKey));
    // Released between the press and its release. The screen must then report no pressed element
    // instead of a stale pointer.
    button->Release();
    EXPECT_EQ(screen->GetPressedElement(), nullptr);
    EXPECT_FALSE(screen->OnPointerUp(At(0.2f, 0.2f), 1, kMouseKey));
    EXPECT_EQ(Events(9).size(), 1u) << "its area hits nothing any more: the screen hears of the release";
}

TEST_F(UIScreenPointerTest, AMoveReachesTheElementUnderThePointer)
{
    UIElement* button = AddButton(screen, 0.1f, 0.1f, 0.4f, 0.4f);
    Watch(button, 1, {kUIEventPointerMove});
    Draw();

    // Moves return false here even though the button's callback ran; the return value does not
    // report whether an element heard the move.
    EXPECT_FALSE(screen->OnPointerMove(At(0.2f, 0.2f), 5, kMouseKey));
    // Outside the button, so the id 6 must not turn up in its records. The single record below
    // carries the id 5.
    EXPECT_FALSE(screen->OnPointerMove(At(0.8f, 0.2f), 6, kMouseKey));
    ASSERT_EQ(Events(1).size(), 1u);
    EXPECT_EQ(Events(1)[0], (Recorded{1, kUIEventPointerMove, kMouseKey, 5, nullptr}));
    EXPECT_EQ(Events(1)[0].element, screen) << "the screen is the event's source";
    EXPECT_TRUE(screen->IsDragRefused()) << "a move without a press starts no drag";
}

TEST_F(UIScreenPointerTest, AMoveOffThePressedElementCancelsThePress)
{
    UIElement* button = AddButton(screen, 0.1f, 0.1f, 0.4f, 0.4f);
    Watch(button, 1, {UIEVENT_MOUSEOVEREND, UIEVENT_CLICK});
    Draw();

    ASSERT_TRUE(screen->OnPointerDown(At(0.2f, 0.2f), 1, kMouseKey));
    // Inside the button: no drag candidate, nothing cancelled.
    EXPECT_FALSE(screen->OnPointerMove(At(0.3f, 0.3f), 1, kMouseKey));
    // The first move looks for a draggable ancestor. The button's only ancestor is the plain
    // screen, so the search fails and further moves of this press do not start a drag.
    EXPECT_TRUE(screen->IsDragRefused());
    EXPECT_EQ(screen->GetPressedElement(), button);
    EXPECT_TRUE(Events(1).empty());

    // With dragging refused, leaving the element ends its press. The mouse-over-end event is also
    // what runs the button's release callback and clears its flag.
    EXPECT_FALSE(screen->OnPointerMove(At(0.8f, 0.8f), 1, kMouseKey));
    EXPECT_EQ(screen->GetPressedElement(), nullptr);
    EXPECT_FALSE(button->IsPressedFlag());
    ASSERT_EQ(Events(1).size(), 1u);
    EXPECT_EQ(Events(1)[0].kind, UIEVENT_MOUSEOVEREND);

    // Released back over the button: no click.
    EXPECT_FALSE(screen->OnPointerUp(At(0.2f, 0.2f), 1, kMouseKey));
    EXPECT_EQ(Events(1).size(), 1u);
    EXPECT_FALSE(screen->IsDragRefused()) << "a release ends the refusal";
}

TEST_F(UIScreenPointerTest, TheFirstMoveOfAPressDragsTheNearestDraggableAncestor)
{
    DraggableElement* pane = Add(new DraggableElement, screen, 0.0f, 0.0f, 0.5f, 0.5f);
    UIElement* item = AddButton(pane, 0.1f, 0.1f, 0.2f, 0.2f);
    Watch(item, 1, {UIEVENT_MOUSEOVEREND, UIEVENT_CLICK});
    Draw();

    ASSERT_TRUE(screen->OnPointerDown(At(0.15f, 0.15f), 8, kMouseKey));
    EXPECT_EQ(screen->GetPressedElement(), item);
    // A move of 0.01 that stays inside the item is enough: the drag starts with the first move and
    // waits for no minimum distance.
    EXPECT_FALSE(screen->OnPointerMove(At(0.16f, 0.16f), 8, kMouseKey));
    EXPECT_TRUE(screen->IsDragging());
    // The press passes from the item to the pane. The item is told through a mouse-over-end, so it
    // does not stay pressed while the pane scrolls.
    EXPECT_EQ(screen->GetPressedElement(), pane);
    ASSERT_EQ(Events(1).size(), 1u) << "the item's press ended";
    EXPECT_EQ(Events(1)[0].kind, UIEVENT_MOUSEOVEREND);
    EXPECT_TRUE(pane->drags.empty()) << "the first step comes with the next move";

    // Off the pane the drag goes on.
    EXPECT_TRUE(screen->OnPointerMove(At(0.9f, 0.9f), 8, kMouseKey));
    ASSERT_EQ(pane->drags.size(), 1u);
    EXPECT_EQ(pane->drags[0].position, At(0.9f, 0.9f));
    EXPECT_EQ(pane->drags[0].tapSource, kMouseKey);
    EXPECT_EQ(pane->drags[0].tapId, 8u);

    screen->OnPointerUp(At(0.9f, 0.9f), 8, kMouseKey);
    EXPECT_FALSE(screen->IsDragging());
    EXPECT_EQ(screen->GetPressedElement(), nullptr);
    // Still the one mouse-over-end from the start of the drag; the release went to the pane.
    EXPECT_EQ(Events(1).size(), 1u) << "the item never clicks";
}

TEST_F(UIScreenPointerTest, ElementsAndScreensThatForbidDragsRefuseThem)
{
    // Says where dragging is forbidden on the path from the item through middle and outer to the
    // screen, or that nothing on the path is draggable.
    enum Forbidder
    {
        kNone,
        kScreen,
        kMiddle,
        kDraggableMiddle,
        kNoDraggable
    };
    struct Case
    {
        Forbidder forbidder;
        // 0: no drag; 1: the outer pane; 2: the middle element.
        int dragged;
    };
    // A flag on the middle element hides the draggable outer pane, giving 0. If the middle element
    // is draggable itself, it is dragged in spite of its own flag, giving 2: an element is tested
    // for being draggable before its flag ends the climb. The flag on the screen forbids drags for
    // everything below it.
    const Case cases[] = {{kNone, 1}, {kScreen, 0}, {kMiddle, 0}, {kDraggableMiddle, 2}, {kNoDraggable, 0}};
    for (const Case& c : cases)
    {
        // A failure prints the enumerator as a number, for example 2 for kMiddle.
        SCOPED_TRACE(c.forbidder);
        // The list still holds the areas of the previous case, whose elements went with their
        // screen.
        ClearAreas();
        UIScreen* tested = new UIScreen;
        // From here `screen` is the new screen and `tested` holds the fixture's own, so that Add
        // and Draw work on the new one unchanged.
        std::swap(tested, screen);
        UIElement* outer = c.forbidder == kNoDraggable ? new UIElement : new DraggableElement;
        Add(outer, screen, 0.0f, 0.0f, 0.5f, 0.5f);
        UIElement* middle = c.forbidder == kDraggableMiddle ? new DraggableElement : new UIElement;
        Add(middle, outer, 0.0f, 0.0f, 0.4f, 0.4f);
        UIElement* item = AddButton(middle, 0.1f, 0.1f, 0.2f, 0.2f);
        if (c.forbidder == kScreen)
            screen->RaiseExtraFlag(UIElement::kExtraFlagNoDrag, false);
        if (c.forbidder == kMiddle || c.forbidder == kDraggableMiddle)
            middle->RaiseExtraFlag(UIElement::kExtraFlagNoDrag, false);
        Draw();

        ASSERT_TRUE(screen->OnPointerDown(At(0.15f, 0.15f), 1, kMouseKey));
        screen->OnPointerMove(At(0.16f, 0.16f), 1, kMouseKey);
        // When no drag starts, the item keeps its press through the first move, which stays inside
        // it.
        const UIElement* expected = c.dragged == 1 ? outer : c.dragged == 2 ? middle : item;
        EXPECT_EQ(screen->GetPressedElement(), expected);
        EXPECT_EQ(screen->IsDragging(), c.dragged != 0);
        EXPECT_EQ(screen->IsDragRefused(), c.dragged == 0);
        // A refused search is not repeated: the next move off the item
        // cancels the press instead.
        screen->OnPointerMove(At(0.45f, 0.45f), 1, kMouseKey);
        EXPECT_EQ(screen->GetPressedElement(), c.dragged != 0 ? expected : nullptr);
        screen->OnPointerUp(At(0.45f, 0.45f), 1, kMouseKey);

        // Swapped back before the release, so that the fixture's screen is in place again for the
        // next case and for TearDown.
        std::swap(tested, screen);
        tested->Release();
    }
}

TEST_F(UIScreenPointerTest, AReleaseOverATextInputBeginsItsInputUntilTheNextPress)
{
    // No button callbacks are added: the input takes presses without them.
    auto* field = Add(new UIUniTextInput, screen, 0.1f, 0.1f, 0.4f, 0.4f);
    auto* other = Add(new UIUniTextInput, screen, 0.6f, 0.1f, 0.9f, 0.4f);
    Draw();

    // The field takes the press itself and begins its input on the release.
    EXPECT_TRUE(screen->OnPointerDown(At(0.2f, 0.2f), 1, kMouseKey));
    EXPECT_EQ(screen->GetPressedElement(), field);
    EXPECT_TRUE(screen->OnPointerUp(At(0.2f, 0.2f), 1, kMouseKey));
    EXPECT_EQ(screen->GetActiveTextInput(), field);
    EXPECT_TRUE(field->IsInputActive());

    // The next press anywhere ends it first, even on the bare screen.
    EXPECT_FALSE(screen->OnPointerDown(At(0.8f, 0.8f), 2, kMouseKey));
    EXPECT_EQ(screen->GetActiveTextInput(), nullptr);
    EXPECT_FALSE(field->IsInputActive());
    screen->OnPointerUp(At(0.8f, 0.8f), 2, kMouseKey);

    // A carriage return ends it too; other characters do not.
    screen->OnPointerDown(At(0.7f, 0.2f), 3, kMouseKey);
    screen->OnPointerUp(At(0.7f, 0.2f), 3, kMouseKey);
    ASSERT_EQ(screen->GetActiveTextInput(), other);
    // A return of false means the character did not end the input; 13 is the carriage return and
    // gives true.
    EXPECT_FALSE(screen->OnChar('a'));
    EXPECT_TRUE(other->IsInputActive());
    EXPECT_TRUE(screen->OnChar(13));
    EXPECT_FALSE(other->IsInputActive());
    EXPECT_EQ(screen->GetActiveTextInput(), nullptr);

    // A disabled field takes the press but begins no input.
    field->SetEnable(false);
    screen->OnPointerDown(At(0.2f, 0.2f), 4, kMouseKey);
    EXPECT_TRUE(screen->OnPointerUp(At(0.2f, 0.2f), 4, kMouseKey));
    EXPECT_EQ(screen->GetActiveTextInput(), nullptr);
    EXPECT_FALSE(field->IsInputActive());
}

TEST_F(UIScreenPointerTest, ATextInputAnswersAsOne)
{
    // Needs no Draw, since only the type answers are asked for. An input counts as a text box and
    // a text base as well as its own type.
    UIUniTextInput* field = Add(new UIUniTextInput, screen, 0.1f, 0.1f, 0.4f, 0.4f);
    EXPECT_TRUE(field->IsUIUniTextInput());
    EXPECT_TRUE(field->IsUITextBox());
    EXPECT_TRUE(field->IsUITextBase());
    EXPECT_FALSE(field->StopsPresetPropagation());
    EXPECT_STREQ(field->GetLuaClassName(), "UIUniTextInput");
}

TEST_F(UIScreenPointerTest, ASimulatedTapPressesUntilItEnds)
{
    UIElement* button = AddButton(screen, 0.1f, 0.1f, 0.4f, 0.4f);
    Watch(button, 1, {UIEVENT_MOUSEDOWN, UIEVENT_CLICK, UIEVENT_MOUSEUP});
    Watch(screen, 9, {UIEVENT_MOUSEDOWN, UIEVENT_MOUSEUP});
    Draw();

    // The return value cannot be used to tell whether the tap was taken; GetTapElement below can.
    EXPECT_FALSE(screen->SimulateTapBegin(button)) << "false even though the button took it";
    EXPECT_EQ(screen->GetTapElement(), button);
    EXPECT_TRUE(button->IsPressedFlag());
    // Emptied between the phases so that each list holds the events of one phase only.
    log.events.clear();

    // While the tap is held, a second tap and a click only press the screen.
    EXPECT_FALSE(screen->SimulateTapBegin(nullptr));
    screen->SimulateClick(button);
    EXPECT_EQ(screen->GetTapElement(), button);
    EXPECT_TRUE(Events(1).empty());
    // One mouse-down from the second begin and one from the click. The screen is watched for
    // mouse-ups too, so the list also shows that the refused click sends none.
    const std::vector<Recorded> screenPresses = {{9, UIEVENT_MOUSEDOWN, kUINoTap, kUINoTap, nullptr},
                                                 {9, UIEVENT_MOUSEDOWN, kUINoTap, kUINoTap, nullptr}};
    EXPECT_EQ(Events(9), screenPresses);
    log.events.clear();

    // The held tap decides which element is released, so nullptr still ends the tap on the button.
    EXPECT_TRUE(screen->SimulateTapEnd(nullptr)) << "the element argument is not used";
    EXPECT_EQ(screen->GetTapElement(), nullptr);
    const std::vector<Recorded> clicked = {{1, UIEVENT_CLICK, kUINoTap, kUINoTap, nullptr},
                                           {1, UIEVENT_MOUSEUP, kUINoTap, kUINoTap, nullptr}};
    EXPECT_EQ(Events(1), clicked);
    log.events.clear();

    // Passing the button changes nothing without a held tap: the screen alone gets a mouse-up.
    EXPECT_FALSE(screen->SimulateTapEnd(button)) << "no tap held";
    EXPECT_TRUE(Events(1).empty());
    ASSERT_EQ(Events(9).size(), 1u);
    EXPECT_EQ(Events(9)[0].kind, UIEVENT_MOUSEUP);
}

TEST_F(UIScreenPointerTest, ASimulatedClickPressesAndReleasesAtOnce)
{
    UIElement* button = AddButton(screen, 0.1f, 0.1f, 0.4f, 0.4f);
    // A plain child without callbacks, so it cannot take the press itself.
    UIElement* label = Add(new UIElement, button, 0.2f, 0.2f, 0.3f, 0.3f);
    Watch(button, 1, {UIEVENT_MOUSEDOWN, UIEVENT_CLICK, UIEVENT_MOUSEUP});
    Draw();

    // The press climbs from the label to the button, which clicks.
    screen->SimulateClick(label);
    // The tap element is set and cleared within the one call, so no tap is left held afterwards.
    EXPECT_EQ(screen->GetTapElement(), nullptr);
    EXPECT_FALSE(button->IsPressedFlag());
    const std::vector<Recorded> expected = {{1, UIEVENT_MOUSEDOWN, kUINoTap, kUINoTap, nullptr},
                                            {1, UIEVENT_CLICK, kUINoTap, kUINoTap, nullptr},
                                            {1, UIEVENT_MOUSEUP, kUINoTap, kUINoTap, nullptr}};
    EXPECT_EQ(Events(1), expected);

    // A simulated tap runs beside a real press.
    ASSERT_TRUE(screen->OnPointerDown(At(0.15f, 0.15f), 1, kMouseKey));
    screen->SimulateClick(button);
    // The real press and the simulated tap are kept apart, so ending the tap does not clear the
    // pressed element, even though both are on the same button.
    EXPECT_EQ(screen->GetPressedElement(), button);
    EXPECT_EQ(screen->GetTapElement(), nullptr);
}
} // namespace
