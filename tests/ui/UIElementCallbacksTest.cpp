// An element's callbacks: identical registrations, removal, dead targets,
// the searches that wire named elements, and callbacks that change the list
// or release their element while the element's callbacks run.
#include "UIEventTestElements.h"
#include "rendercore/RenderTaskStream.h"
#include "ui/UIElement.h"
#include "ui/UIScreen.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using uitest::EventListener;
using uitest::EventLog;
using uitest::EventTestElement;

// A second function with the callback signature, so the "other function" row can change the
// function alone. That test counts records and never runs them, so the empty body is enough.
void Ignore(SafePointerRoot*, UIEventInfo*) {}

// Adds a direct way to run an element's click callbacks. Elements, listeners and the shared log
// come from the base fixture, and the tests compare the log's entries in the order the callbacks
// ran.
class UIElementCallbacksTest : public uitest::EventTreeTest
{
protected:
    // Runs the click callbacks and answers what ran ("<listener>:<user data>").
    EventLog Click(UIElement* element)
    {
        // Emptied first so the answer holds this run only. The log is returned by value, so a
        // later click does not change an answer already taken.
        log.clear();
        UIEventInfo info;
        info.element = element;
        element->RunEventCallbacks(UIEVENT_CLICK, info);
        return log;
    }
};

// Each row begins with the same click record (first listener, Fire, user data 1, enabled flag) and
// then registers again. A count of 1 means the second call added nothing, 2 means it made a record
// of its own.
TEST_F(UIElementCallbacksTest, AnIdenticalRegistrationIsKeptOnceAnyDifferenceMakesASecond)
{
    struct Case
    {
        const char* what;
        std::function<void(UIElement*, EventListener* first, EventListener* other)> registerSecond;
        // Total on the element after both registrations, the first one included.
        i32 records;
    };
    const std::vector<Case> cases = {
        {"identical",
         [](UIElement* e, EventListener* first, EventListener*)
         { e->AddEventCallback(first, &EventListener::Fire, UIEVENT_CLICK, 1, UIEVENTFLAG_ONENABLE); },
         1},
        {"other user data",
         [](UIElement* e, EventListener* first, EventListener*)
         { e->AddEventCallback(first, &EventListener::Fire, UIEVENT_CLICK, 2, UIEVENTFLAG_ONENABLE); },
         2},
        {"other flags",
         [](UIElement* e, EventListener* first, EventListener*)
         { e->AddEventCallback(first, &EventListener::Fire, UIEVENT_CLICK, 1, UIEVENTFLAG_ONALL); },
         2},
        {"other kind",
         [](UIElement* e, EventListener* first, EventListener*)
         { e->AddEventCallback(first, &EventListener::Fire, UIEVENT_MOUSEUP, 1, UIEVENTFLAG_ONENABLE); },
         2},
        {"other function",
         [](UIElement* e, EventListener* first, EventListener*)
         { e->AddEventCallback(first, &Ignore, UIEVENT_CLICK, 1, UIEVENTFLAG_ONENABLE); },
         2},
        {"other target",
         [](UIElement* e, EventListener*, EventListener* other)
         { e->AddEventCallback(other, &EventListener::Fire, UIEVENT_CLICK, 1, UIEVENTFLAG_ONENABLE); },
         2},
        {"no target or no function",
         [](UIElement* e, EventListener* first, EventListener*)
         {
             // Two incomplete registrations, one without a target and one without a function.
             // Neither may add a record, so the count stays at the 1 from the first registration.
             e->AddEventCallback(nullptr, &EventListener::Fire, UIEVENT_CLICK, 1, UIEVENTFLAG_ONENABLE);
             e->AddEventCallback(first, nullptr, UIEVENT_CLICK, 1, UIEVENTFLAG_ONENABLE);
         },
         1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new element per row, so records from one row cannot add to the count of the next.
        EventTestElement* element = Make("element");
        EventListener* first = NewListener("first");
        element->AddEventCallback(first, &EventListener::Fire, UIEVENT_CLICK, 1, UIEVENTFLAG_ONENABLE);
        c.registerSecond(element, first, NewListener("other"));
        EXPECT_EQ(element->GetEventCallbackCount(), c.records);
    }
}

TEST_F(UIElementCallbacksTest, ADeadTargetIsNeverCalledAndLeavesAtTheNextRun)
{
    EventTestElement* element = Make("element");
    EventListener* a = NewListener("a");
    // Held by the test itself rather than made with NewListener, so it can be destroyed while the
    // element still has records pointing at it.
    auto doomed = std::make_unique<EventListener>("dead", log);
    EventListener* c = NewListener("c");
    element->AddEventCallback(a, &EventListener::Fire, UIEVENT_CLICK, 1);
    element->AddEventCallback(doomed.get(), &EventListener::Fire, UIEVENT_CLICK, 2);
    // A record of another kind for the same target. The click below would not call it even if the
    // target lived, so its disappearance shows that the clean-up looks at the target and not at
    // the kind being run.
    element->AddEventCallback(doomed.get(), &EventListener::Fire, UIEVENT_MOUSEUP, 2);
    element->AddEventCallback(c, &EventListener::Fire, UIEVENT_CLICK, 3);
    doomed.reset();

    // Destroying the target does not touch the element's list: a, two dead records and c make 4.
    // The next run drops both dead ones and leaves 2.
    EXPECT_EQ(element->GetEventCallbackCount(), 4) << "dead records stay until the callbacks run";
    EXPECT_EQ(Click(element), (EventLog{"a:1", "c:3"}));
    EXPECT_EQ(element->GetEventCallbackCount(), 2)
        << "both of the dead target's records, whatever their kind";
    EXPECT_EQ(Click(element), (EventLog{"a:1", "c:3"})) << "the others keep their order";
}

TEST_F(UIElementCallbacksTest, RemovalTakesTheFirstRecordOfThatKindAndTarget)
{
    EventTestElement* element = Make("element");
    EventListener* a = NewListener("a");
    EventListener* b = NewListener("b");
    // Registered first and for the same target as the removal below. A removal that ignored the
    // kind would take this record and leave "a:1" in the click log.
    element->AddEventCallback(a, &EventListener::Fire, UIEVENT_MOUSEUP, 9);
    element->AddEventCallback(a, &EventListener::Fire, UIEVENT_CLICK, 1);
    element->AddEventCallback(b, &EventListener::Fire, UIEVENT_CLICK, 2);
    element->AddEventCallback(a, &EventListener::Fire, UIEVENT_CLICK, 3);

    // Takes "a:1" only. The later click record of the same target, "a:3", survives, so one call
    // removes one record and not every match.
    element->RemoveEventCallback(a, UIEVENT_CLICK);
    EXPECT_EQ(Click(element), (EventLog{"b:2", "a:3"}));
    // Neither call matches a record: there is no null target, and b is registered for clicks only.
    // The three left are a's mouse-up record, "b:2" and "a:3".
    element->RemoveEventCallback(nullptr, UIEVENT_CLICK);
    element->RemoveEventCallback(b, UIEVENT_MOUSEUP);
    EXPECT_EQ(element->GetEventCallbackCount(), 3);
    element->ClearEventCallbacks();
    EXPECT_EQ(element->GetEventCallbackCount(), 0);
}

TEST_F(UIElementCallbacksTest, TheSearchesWireNamedElementsAndButtonsOnly)
{
    // The tree is root, then panel, then "ok" and "text" side by side. Only "ok" counts as a
    // button, which is what separates the two kinds of search below.
    EventTestElement* root = Make("root");
    EventTestElement* panel = Make("panel", root);
    EventTestElement* ok = Make("ok", panel);
    ok->isButton = true;
    EventTestElement* text = Make("text", panel);
    EventListener* target = NewListener("t");

    // The search includes the element it starts from. A name that is not in the tree and a null
    // name both answer null.
    EXPECT_EQ(root->FindElementAndAddCallback("root", target, &EventListener::Fire, UIEVENT_CLICK, 1, false),
              root);
    EXPECT_EQ(
        root->FindElementAndAddCallback("missing", target, &EventListener::Fire, UIEVENT_CLICK, 1, false),
        nullptr);
    EXPECT_EQ(root->FindElementAndAddCallback(nullptr, target, &EventListener::Fire, UIEVENT_CLICK, 1, false),
              nullptr);

    // clearFirst drops what the found element had.
    EXPECT_EQ(root->FindElementAndAddCallback("text", target, &EventListener::Fire, UIEVENT_CLICK, 1, false),
              text);
    // Same element with other user data, so this adds a second record beside the first. The next
    // call passes clearFirst and leaves just its own, hence "t:3" alone.
    EXPECT_EQ(root->FindElementAndAddCallback("text", target, &EventListener::Fire, UIEVENT_CLICK, 2, false),
              text);
    EXPECT_EQ(text->GetEventCallbackCount(), 2);
    EXPECT_EQ(root->FindElementAndAddCallback("text", target, &EventListener::Fire, UIEVENT_CLICK, 3, true),
              text);
    EXPECT_EQ(Click(text), (EventLog{"t:3"}));

    // Registered for the enabled state only.
    text->SetOwnBits(UIElement::kStateEnabled, false);
    EXPECT_TRUE(Click(text).empty());

    // The name exists but belongs to an element that is no button, so the answer is null and
    // nothing is registered. The count of 1 is still the record with user data 3, which the
    // disabled state kept from running but did not remove.
    EXPECT_EQ(root->FindButtonAndAddCallback("text", target, &EventListener::Fire, UIEVENT_CLICK, 4, false),
              nullptr);
    EXPECT_EQ(text->GetEventCallbackCount(), 1);
    EXPECT_EQ(root->FindButtonAndAddCallback("ok", target, &EventListener::Fire, UIEVENT_CLICK, 5, false),
              ok);
    EXPECT_EQ(Click(ok), (EventLog{"t:5"}));

    // Removal through the button search has the same limit: "text" does have a click record for
    // this target, yet it keeps it because it is no button.
    EXPECT_EQ(root->FindButtonAndRemoveCallback("text", target, UIEVENT_CLICK), nullptr);
    EXPECT_EQ(text->GetEventCallbackCount(), 1);
    EXPECT_EQ(root->FindButtonAndRemoveCallback("ok", target, UIEVENT_CLICK), ok);
    EXPECT_EQ(ok->GetEventCallbackCount(), 0);
}

// Three callbacks A, B and C run for a click; one of them changes the list
// or releases the element. Each run sees the records registered when it
// started that are still registered when their turn comes, each at most once;
// a released element's run stops at once. The releases flush the render
// thread so the element is freed inside the callback, where the address
// sanitizer catches any later read of it or of its list.
struct ChangeDuringRun
{
    // What a row's arrange function works with. The actions capture it by copy, so they carry
    // their own pointers to the screen, element and listeners.
    struct Context
    {
        UIScreen* screen;
        EventTestElement* element;
        EventListener* a;
        EventListener* b;
        EventListener* c;
        // Makes extra listeners through the fixture, which the rows cannot reach themselves.
        std::function<EventListener*(const char*)> newListener;
    };
    const char* what;
    // Called once A, B and C are registered and before the click. It only installs the action that
    // a listener performs when it is fired.
    std::function<void(Context&)> arrange;
    EventLog firstRun;
    // Empty when the element is gone after the first run.
    EventLog secondRun;
};

TEST_F(UIElementCallbacksTest, ACallbackThatChangesTheListOrReleasesTheElementNeitherSkipsNorRepeats)
{
    const auto fire = &EventListener::Fire;
    const std::vector<ChangeDuringRun> cases = {
        {"A registers D",
         [fire](ChangeDuringRun::Context& x)
         {
             EventListener* d = x.newListener("D");
             // D joins the list during the run, so the first log ends at "C:3" and D answers from
             // the second click on.
             x.a->action = [x, d, fire] { x.element->AddEventCallback(d, fire, UIEVENT_CLICK, 4); };
         },
         {"A:1", "B:2", "C:3"},
         {"A:1", "B:2", "C:3", "D:4"}},
        {"A registers enough to move the list",
         [fire](ChangeDuringRun::Context& x)
         {
             EventListener* d = x.newListener("D");
             x.a->action = [x, d, fire]
             {
                 // The user data differs each time, so no registration is dropped as identical and
                 // the list really grows by 32. They are mouse-up records, so D appears in neither
                 // click log.
                 for (u64 i = 0; i < 32; ++i)
                     x.element->AddEventCallback(d, fire, UIEVENT_MOUSEUP, i);
             };
         },
         {"A:1", "B:2", "C:3"},
         {"A:1", "B:2", "C:3"}},
        {"A removes B",
         [](ChangeDuringRun::Context& x)
         { x.a->action = [x] { x.element->RemoveEventCallback(x.b, UIEVENT_CLICK); }; },
         {"A:1", "C:3"},
         {"A:1", "C:3"}},
        {"B removes A",
         [](ChangeDuringRun::Context& x)
         { x.b->action = [x] { x.element->RemoveEventCallback(x.a, UIEVENT_CLICK); }; },
         {"A:1", "B:2", "C:3"},
         {"B:2", "C:3"}},
        {"A removes itself",
         [](ChangeDuringRun::Context& x)
         { x.a->action = [x] { x.element->RemoveEventCallback(x.a, UIEVENT_CLICK); }; },
         {"A:1", "B:2", "C:3"},
         {"B:2", "C:3"}},
        {"A clears the list and registers A, B and C again",
         [fire](ChangeDuringRun::Context& x)
         {
             x.a->action = [x, fire]
             {
                 x.a->action = nullptr;
                 // The new records for B and C have the same contents as the old ones but were
                 // registered after the run started. They must wait for the next click, which is
                 // why the first log is "A:1" alone.
                 x.element->ClearEventCallbacks();
                 x.element->AddEventCallback(x.a, fire, UIEVENT_CLICK, 1);
                 x.element->AddEventCallback(x.b, fire, UIEVENT_CLICK, 2);
                 x.element->AddEventCallback(x.c, fire, UIEVENT_CLICK, 3);
             };
         },
         {"A:1"},
         {"A:1", "B:2", "C:3"}},
        {"B releases the element",
         [](ChangeDuringRun::Context& x)
         {
             // C is still registered when B releases the element, yet it must not run: the run
             // ends with B, so the log stops at "B:2".
             x.b->action = [x]
             {
                 x.element->Release();
                 RenderTaskStream::FlushTasks(true);
             };
         },
         {"A:1", "B:2"},
         {}},
        {"B releases the screen",
         [](ChangeDuringRun::Context& x)
         {
             // The element is not released directly here but goes with the screen that holds it.
             // The run has to notice that as well.
             x.b->action = [x]
             {
                 x.screen->Release();
                 RenderTaskStream::FlushTasks(true);
             };
         },
         {"A:1", "B:2"},
         {}},
    };
    for (const ChangeDuringRun& c : cases)
    {
        SCOPED_TRACE(c.what);
        ChangeDuringRun::Context x;
        x.screen = MakeScreen();
        x.element = Make("element", x.screen);
        x.a = NewListener("A");
        x.b = NewListener("B");
        x.c = NewListener("C");
        x.newListener = [this](const char* name) { return NewListener(name); };
        x.element->AddEventCallback(x.a, &EventListener::Fire, UIEVENT_CLICK, 1);
        x.element->AddEventCallback(x.b, &EventListener::Fire, UIEVENT_CLICK, 2);
        x.element->AddEventCallback(x.c, &EventListener::Fire, UIEVENT_CLICK, 3);
        c.arrange(x);

        // After the dispatch x.element may point at freed memory, so whether the element survived
        // is asked of this pointer.
        SafePointer<UIElement> element(x.element);
        log.clear();
        // Goes through the element's dispatch, unlike Click, which runs the callbacks directly. It
        // must answer true even in the rows where a callback frees the element.
        EXPECT_TRUE(x.element->DispatchStateEvent(UIEVENT_CLICK, 0, kUINoTap, kUINoTap));
        EXPECT_EQ(log, c.firstRun);
        // These rows end here, because the second click below would use the freed element.
        if (c.secondRun.empty())
        {
            EXPECT_EQ(element.Get(), nullptr);
            continue;
        }
        ASSERT_NE(element.Get(), nullptr);
        // With the actions gone, the second click shows the list just as the first run left it.
        // Otherwise "A registers D" or "B removes A" would act again. No row gives C an action.
        x.a->action = nullptr;
        x.b->action = nullptr;
        EXPECT_EQ(Click(x.element), c.secondRun);
    }
}
} // namespace
