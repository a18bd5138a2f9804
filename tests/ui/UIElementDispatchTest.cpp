// The way of an event through a tree: the capture pass, containers that
// filter, stop or keep an event from bubbling, bubbling up to the first list,
// the propagation of show, hide, enable and disable to the children, the
// callback flags, suppressed callbacks, and elements released on the way.
#include "UIEventTestElements.h"
#include "rendercore/RenderTaskStream.h"
#include "ui/UIElement.h"
#include "ui/UIScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using uitest::EventListener;
using uitest::EventLog;
using uitest::EventTestElement;

class UIElementDispatchTest : public uitest::EventTreeTest
{
protected:
    // A callback on `element` for `kind` whose log entry is
    // "<element name, or `name`>:<kind>".
    EventListener* Listen(UIElement* element, u32 kind, u32 flags = UIEVENTFLAG_ONENABLE,
                          const char* name = nullptr)
    {
        EventListener* listener = NewListener(name ? name : element->GetName().c_str());
        element->AddEventCallback(listener, &EventListener::Fire, kind, kind, flags);
        return listener;
    }
    // The log without the capture pass and filter entries.
    std::vector<std::string> Reactions() const
    {
        std::vector<std::string> out;
        for (const std::string& entry : log)
        {
            if (entry.find(":capture") == std::string::npos && entry.find(":after") == std::string::npos &&
                entry.find(":filter") == std::string::npos)
                out.push_back(entry);
        }
        return out;
    }
    static std::string Entry(const char* name, u32 kind)
    {
        return std::string(name) + ":" + std::to_string(kind);
    }
};

TEST_F(UIElementDispatchTest, TheCapturePassClimbsToTheRootAndComesBackRootFirst)
{
    EventTestElement* root = Make("root");
    EventTestElement* outer = Make("outer", root);
    EventTestElement* inner = Make("inner", outer);
    EventTestElement* leaf = Make("leaf", inner);
    outer->SetOwnBits(UIElement::kStateModal1, true);
    inner->SetOwnBits(UIElement::kStateModal2, true);

    leaf->DispatchStateEvent(UIEVENT_CLICK, 0, kUINoTap, kUINoTap);
    EXPECT_EQ(log, (EventLog{"inner:capture", "outer:capture", "root:capture", "root:after", "outer:after",
                             "inner:after"}));
    // The outermost modal element among the target and its ancestors.
    EXPECT_EQ(leaf->seenModal, outer);

    // A modal target without modal ancestors names itself; none, null.
    leaf->SetOwnBits(UIElement::kStateModal1, true);
    outer->SetOwnBits(UIElement::kStateModal1, false);
    inner->SetOwnBits(UIElement::kStateModal2, false);
    leaf->DispatchStateEvent(UIEVENT_CLICK, 0, kUINoTap, kUINoTap);
    EXPECT_EQ(leaf->seenModal, leaf);
    leaf->SetOwnBits(UIElement::kStateModal1, false);
    leaf->DispatchStateEvent(UIEVENT_CLICK, 0, kUINoTap, kUINoTap);
    EXPECT_EQ(leaf->seenModal, nullptr);

    // An event that skips the ancestor pass sees no capture.
    log.clear();
    UIEventData event;
    event.kind = UIEVENT_CLICK;
    event.info.element = leaf;
    event.dispatchFlags = UIEventData::kSkipAncestorPass;
    Listen(leaf, UIEVENT_CLICK);
    EXPECT_TRUE(leaf->DispatchEvent(event));
    EXPECT_EQ(event.dispatchFlags, 0u) << "cleared once the event was handled";
    EXPECT_EQ(log.front(), Entry("leaf", UIEVENT_CLICK));
}

// A container above the target sets dispatch flags while it captures (or,
// when asked to filter, while it filters).
struct ContainerCase
{
    const char* what;
    u32 captureFlags;
    u32 filterFlags;
    bool handled;
    std::vector<std::string> reactions;
    bool filtered;
};

TEST_F(UIElementDispatchTest, ContainersFilterStopOrKeepTheEventFromBubbling)
{
    const std::vector<ContainerCase> cases = {
        {"nothing set", 0, 0, true, {"leaf:4", "box:4", "root:4"}, false},
        {"stop", UIEventData::kStop, 0, false, {}, false},
        {"handle without bubbling", UIEventData::kHandleWithoutBubbling, 0, true, {"leaf:4"}, false},
        {"filter first, filter lets it through",
         UIEventData::kFilterFirst,
         0,
         true,
         {"leaf:4", "box:4", "root:4"},
         true},
        {"filter first, filter stops", UIEventData::kFilterFirst, UIEventData::kStop, false, {}, true},
        {"filter first, filter keeps it below",
         UIEventData::kFilterFirst,
         UIEventData::kHandleWithoutBubbling,
         true,
         {"leaf:4"},
         true},
    };
    for (const ContainerCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        log.clear();
        EventTestElement* root = Make("root");
        EventTestElement* box = Make("box", root);
        EventTestElement* leaf = Make("leaf", box);
        Make("child", leaf);
        box->captureFlags = c.captureFlags;
        box->filterFlags = c.filterFlags;
        for (UIElement* element :
             {static_cast<UIElement*>(root), static_cast<UIElement*>(box), static_cast<UIElement*>(leaf)})
            Listen(element, UIEVENT_CLICK);

        EXPECT_EQ(leaf->DispatchStateEvent(UIEVENT_CLICK, 0, kUINoTap, kUINoTap), c.handled);
        EXPECT_EQ(Reactions(), c.reactions);
        EXPECT_EQ(std::find(log.begin(), log.end(), "box:filter") != log.end(), c.filtered);

        // A show under the same container reaches the leaf's child exactly
        // when the leaf handled it.
        log.clear();
        EXPECT_EQ(leaf->DispatchStateEvent(UIEVENT_ONSHOW, 1, kUINoTap, kUINoTap), c.handled);
        EXPECT_EQ(Reactions(),
                  c.handled ? std::vector<std::string>{"child:OnShow(1)"} : std::vector<std::string>{});
    }
}

TEST_F(UIElementDispatchTest, AHandledEventBubblesThroughEveryHandlingAncestorOnce)
{
    EventTestElement* root = Make("root");
    EventTestElement* a = Make("a", root);
    EventTestElement* b = Make("b", a);
    EventTestElement* leaf = Make("leaf", b);
    Listen(leaf, UIEVENT_CLICK);
    Listen(a, UIEVENT_CLICK);
    Listen(root, UIEVENT_CLICK);

    EXPECT_TRUE(leaf->DispatchStateEvent(UIEVENT_CLICK, 0, 7, 9));
    EXPECT_EQ(Reactions(), (std::vector<std::string>{"leaf:4", "a:4", "root:4"}));

    // The ancestors see the event about the leaf, with its tap fields.
    log.clear();
    EventListener* listener = Listen(root, UIEVENT_MOUSEUP);
    Listen(leaf, UIEVENT_MOUSEUP);
    leaf->DispatchStateEvent(UIEVENT_MOUSEUP, 0, 7, 9);
    EXPECT_EQ(listener->lastInfo.element, leaf);
    EXPECT_EQ(listener->lastInfo.tapSource, 7u);
    EXPECT_EQ(listener->lastInfo.tapId, 9u);

    // Extra flag 0x4 keeps it at the leaf.
    log.clear();
    leaf->RaiseExtraFlag(UIElement::kExtraFlagNoBubbling, false);
    EXPECT_TRUE(leaf->DispatchStateEvent(UIEVENT_CLICK, 0, kUINoTap, kUINoTap));
    EXPECT_EQ(Reactions(), (std::vector<std::string>{"leaf:4"}));
}

TEST_F(UIElementDispatchTest, UnhandledNoConsumeAndStateEventsDoNotBubble)
{
    EventTestElement* root = Make("root");
    EventTestElement* leaf = Make("leaf", root);
    Listen(root, UIEVENT_CLICK);
    Listen(root, UIEVENT_ONSHOW);
    Listen(root, UIEVENT_ONDISABLE);

    // Nothing registered on the leaf: not handled, nothing above hears it.
    EXPECT_FALSE(leaf->DispatchStateEvent(UIEVENT_CLICK, 0, kUINoTap, kUINoTap));
    EXPECT_TRUE(Reactions().empty());

    // A callback that does not consume runs, but the event is not handled.
    Listen(leaf, UIEVENT_CLICK, UIEVENTFLAG_ONENABLE | UIEVENTFLAG_NOCONSUME);
    EXPECT_FALSE(leaf->DispatchStateEvent(UIEVENT_CLICK, 0, kUINoTap, kUINoTap));
    EXPECT_EQ(Reactions(), (std::vector<std::string>{"leaf:4"}));

    // Show, hide, enable and disable are handled without bubbling.
    log.clear();
    EXPECT_TRUE(leaf->DispatchStateEvent(UIEVENT_ONSHOW, 1, kUINoTap, kUINoTap));
    EXPECT_TRUE(leaf->DispatchStateEvent(UIEVENT_ONDISABLE, 1, kUINoTap, kUINoTap));
    EXPECT_EQ(Reactions(), (std::vector<std::string>{"leaf:OnDisable(1)"}));
}

TEST_F(UIElementDispatchTest, AListTakesEventsFromBelowButPassesNoneAbove)
{
    EventTestElement* root = Make("root");
    EventTestElement* list = Make("list", root);
    list->isList = true;
    EventTestElement* item = Make("item", list);
    EventTestElement* button = Make("button", item);
    Listen(root, UIEVENT_CLICK);
    Listen(button, UIEVENT_CLICK);

    // The list does not handle the click: the walk stops at it anyway.
    EXPECT_TRUE(button->DispatchStateEvent(UIEVENT_CLICK, 0, kUINoTap, kUINoTap));
    EXPECT_EQ(Reactions(), (std::vector<std::string>{"button:4"}));

    // It does: the list hears it, the root does not.
    log.clear();
    Listen(list, UIEVENT_CLICK);
    EXPECT_TRUE(button->DispatchStateEvent(UIEVENT_CLICK, 0, kUINoTap, kUINoTap));
    EXPECT_EQ(Reactions(), (std::vector<std::string>{"button:4", "list:4"}));

    // An event about the list itself stays there.
    log.clear();
    EXPECT_TRUE(list->DispatchStateEvent(UIEVENT_CLICK, 0, kUINoTap, kUINoTap));
    EXPECT_EQ(Reactions(), (std::vector<std::string>{"list:4"}));
}

TEST_F(UIElementDispatchTest, AShowReachesShownChildrenAndHiddenModalChildrenOnTheirOwn)
{
    EventTestElement* root = Make("root");
    EventTestElement* shown = Make("shown", root);
    Make("shownChild", shown);
    EventTestElement* hidden = Make("hidden", root);
    hidden->SetOwnBits(UIElement::kStateVisible, false);
    Make("hiddenChild", hidden);
    EventTestElement* dialog = Make("dialog", root);
    dialog->SetOwnBits(UIElement::kStateVisible, false);
    dialog->SetOwnBits(UIElement::kStateModal1, true);
    Make("dialogChild", dialog);
    Listen(dialog, UIEVENT_ONSHOW);
    Listen(hidden, UIEVENT_ONSHOW);

    EXPECT_TRUE(root->DispatchStateEvent(UIEVENT_ONSHOW, 0, kUINoTap, kUINoTap));
    // The dialog's own show (a new event, animated) reaches its shown child;
    // the propagation from the root goes no further below it.
    EXPECT_EQ(Reactions(), (std::vector<std::string>{"shown:OnShow(0)", "shownChild:OnShow(0)", "dialog:11",
                                                     "dialogChild:OnShow(0)"}));

    // Hide: the shown children hide, the hidden modal one gets its own event.
    log.clear();
    Listen(dialog, UIEVENT_ONHIDE);
    EXPECT_TRUE(root->DispatchStateEvent(UIEVENT_ONHIDE, 1, kUINoTap, kUINoTap));
    EXPECT_EQ(Reactions(), (std::vector<std::string>{"shown:OnHide(1)", "shownChild:OnHide(1)", "dialog:12",
                                                     "dialogChild:OnHide(0)"}));
}

TEST_F(UIElementDispatchTest, EnableAndDisableReachOnlyEnabledChildrenAndWakeElementsThatKeepPresetsOut)
{
    EventTestElement* root = Make("root");
    EventTestElement* plain = Make("plain", root);
    EventTestElement* widget = Make("widget", plain);
    widget->stopsPresets = true;
    EventTestElement* off = Make("off", root);
    off->SetOwnBits(UIElement::kStateEnabled, false);
    EventTestElement* offWidget = Make("offWidget", off);
    offWidget->stopsPresets = true;

    for (u32 kind : {UIEVENT_ONDISABLE, UIEVENT_ONENABLE})
    {
        log.clear();
        EXPECT_TRUE(root->DispatchStateEvent(kind, 1, kUINoTap, kUINoTap));
        const char* hook = kind == UIEVENT_ONDISABLE ? "OnDisable(1)" : "OnEnable(1)";
        // The root's own hook runs when it handles the event; below it only
        // the widget's (the plain child passes the event on silently).
        EXPECT_EQ(Reactions(),
                  (std::vector<std::string>{std::string("root:") + hook, std::string("widget:") + hook}));
    }
}

TEST_F(UIElementDispatchTest, CallbackFlagsFollowTheEnabledStateOfTheHierarchy)
{
    EventTestElement* root = Make("root");
    EventTestElement* leaf = Make("leaf", root);
    Listen(leaf, UIEVENT_CLICK, UIEVENTFLAG_ONENABLE, "enabled");
    Listen(leaf, UIEVENT_CLICK, UIEVENTFLAG_ONDISABLE, "disabled");
    Listen(leaf, UIEVENT_CLICK, UIEVENTFLAG_ONALL, "all");

    EXPECT_TRUE(leaf->DispatchStateEvent(UIEVENT_CLICK, 0, kUINoTap, kUINoTap));
    EXPECT_EQ(Reactions(), (std::vector<std::string>{"enabled:4", "all:4"}));

    // The leaf's own bit is still set; its parent's is not.
    log.clear();
    root->SetOwnBits(UIElement::kStateEnabled, false);
    EXPECT_TRUE(leaf->DispatchStateEvent(UIEVENT_CLICK, 0, kUINoTap, kUINoTap));
    EXPECT_EQ(Reactions(), (std::vector<std::string>{"disabled:4", "all:4"}));
}

TEST_F(UIElementDispatchTest, AClickAlsoRunsTheActionCallbacks)
{
    EventTestElement* leaf = Make("leaf");
    Listen(leaf, UIEVENT_ACTION);
    EXPECT_TRUE(leaf->DispatchStateEvent(UIEVENT_CLICK, 0, kUINoTap, kUINoTap));
    Listen(leaf, UIEVENT_CLICK);
    EXPECT_TRUE(leaf->DispatchStateEvent(UIEVENT_CLICK, 0, kUINoTap, kUINoTap));
    EXPECT_EQ(Reactions(), (std::vector<std::string>{"leaf:0", "leaf:4", "leaf:0"}));
    // Other kinds do not run them.
    log.clear();
    EXPECT_FALSE(leaf->DispatchStateEvent(UIEVENT_MOUSEUP, 0, kUINoTap, kUINoTap));
    EXPECT_TRUE(Reactions().empty());
}

TEST_F(UIElementDispatchTest, SuppressedCallbacksDoNotRunYetTheEventsCountAsHandled)
{
    EventTestElement* root = Make("root");
    EventTestElement* leaf = Make("leaf", root);
    Make("child", leaf);
    Listen(root, UIEVENT_CLICK);
    Listen(leaf, UIEVENT_CLICK);
    Listen(root, UIEVENT_ONSELECT);
    Listen(leaf, UIEVENT_ONSELECT);
    leaf->SetSuppressCallbacks(true);

    EXPECT_TRUE(leaf->DispatchStateEvent(UIEVENT_CLICK, 0, kUINoTap, kUINoTap));
    EXPECT_EQ(Reactions(), (std::vector<std::string>{"root:4"}));

    // A state change through its setter: the bit changes, the event bubbles.
    log.clear();
    leaf->SetTriState(true);
    leaf->SetSelect(true);
    EXPECT_TRUE(leaf->IsSelectedFlag());
    const std::vector<std::string> reactions = Reactions();
    EXPECT_NE(std::find(reactions.begin(), reactions.end(), Entry("root", UIEVENT_ONSELECT)),
              reactions.end());
    EXPECT_EQ(std::find(reactions.begin(), reactions.end(), Entry("leaf", UIEVENT_ONSELECT)),
              reactions.end());

    // A suppressed show still propagates.
    log.clear();
    EXPECT_TRUE(leaf->DispatchStateEvent(UIEVENT_ONSHOW, 1, kUINoTap, kUINoTap));
    EXPECT_EQ(Reactions(), (std::vector<std::string>{"child:OnShow(1)"}));
}

TEST_F(UIElementDispatchTest, AnElementReleasedByItsCallbackStopsBubblingAndPropagation)
{
    EventTestElement* root = Make("root");
    EventTestElement* panel = Make("panel", root);
    EventTestElement* button = Make("button", panel);
    Make("label", button);
    Listen(root, UIEVENT_CLICK);
    Listen(panel, UIEVENT_CLICK);
    // The panel (and the button with it) is gone: the panel's callback and
    // the root's never run. The flush lets the render thread free them at
    // once, so any later read of them is caught by the address sanitizer.
    Listen(button, UIEVENT_CLICK)->action = [panel]
    {
        panel->Release();
        RenderTaskStream::FlushTasks(true);
    };
    Listen(button, UIEVENT_ACTION);
    EXPECT_TRUE(button->DispatchStateEvent(UIEVENT_CLICK, 0, kUINoTap, kUINoTap));
    EXPECT_EQ(Reactions(), (std::vector<std::string>{"button:4"}));
    EXPECT_EQ(root->GetFirstChild(), nullptr);

    // The same for a show whose hook releases the whole tree: the siblings
    // after it are not visited.
    log.clear();
    EventTestElement* first = Make("first", root);
    EventTestElement* second = Make("second", root);
    first->onShow = [root]
    {
        root->Release();
        RenderTaskStream::FlushTasks(true);
    };
    (void)second;
    EXPECT_TRUE(root->DispatchStateEvent(UIEVENT_ONSHOW, 1, kUINoTap, kUINoTap));
    EXPECT_EQ(Reactions(), (std::vector<std::string>{"first:OnShow(1)"}));
}

TEST_F(UIElementDispatchTest, PropagationGoesOnWhenAHookReleasesItsOwnElement)
{
    EventTestElement* root = Make("root");
    EventTestElement* first = Make("first", root);
    EventTestElement* second = Make("second", root);
    Make("third", root);
    first->onShow = [first]
    {
        first->Release();
        RenderTaskStream::FlushTasks(true);
    };
    EXPECT_TRUE(root->DispatchStateEvent(UIEVENT_ONSHOW, 1, kUINoTap, kUINoTap));
    EXPECT_EQ(Reactions(),
              (std::vector<std::string>{"first:OnShow(1)", "second:OnShow(1)", "third:OnShow(1)"}));
    EXPECT_EQ(root->GetFirstChild(), second);
}

TEST_F(UIElementDispatchTest, AReleasedScreenStopsTheEventOfItsElement)
{
    auto* screen = new UIScreen;
    EventTestElement* button = Make("button", screen);
    Listen(button, UIEVENT_MOUSEDOWN)->action = [screen]
    {
        screen->Release();
        RenderTaskStream::FlushTasks(true);
    };
    Listen(button, UIEVENT_MOUSEDOWN);
    EXPECT_TRUE(button->ConsumeMouseDown(1, 2));
    EXPECT_EQ(Reactions(), (std::vector<std::string>{"button:2"}));
}
} // namespace
