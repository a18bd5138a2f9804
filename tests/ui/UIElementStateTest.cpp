// The element's state machine: which hooks each setter calls and which
// events it dispatches, in order; the hierarchy tests; the tri-state toggle
// of a press; the modal bit on both sides; show and hide on the render side.
#include "UIRenderSideHelpers.h"
#include "rendercore/RenderTaskStream.h"
#include "ui/UIElement.h"
#include "ui/UIElementCommands.h"
#include "ui/actions/UIActionKinds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Log = std::vector<std::string>;

// Indexed by the event kind's number, so the order has to follow the values of the event kinds. A
// name out of place would make the log report the wrong event.
const char* const kEventNames[] = {
    "ACTION",         "KEY",
    "MOUSEDOWN",      "MOUSEUP",
    "CLICK",          "DOUBLECLICK",
    "MOUSEOVERBEGIN", "MOUSEOVEREND",
    "MOVE",           "DRAGBEGIN",
    "DRAGEND",        "ONSHOW",
    "ONHIDE",         "ONDISABLE",
    "ONENABLE",       "ONPRESS",
    "ONUNPRESS",      "ONHIGHLIGHT",
    "ONUNHIGHLIGHT",  "ONSELECT",
    "ONUNSELECT",     "ONSELECTIONCHANGED",
    "ONFOCUS",        "ONUNFOCUS",
};
// Taken from the table, so the kinds that ListenTo registers are exactly those Record can find a
// name for: 0 to 23.
constexpr u32 kEventKindCount = sizeof(kEventNames) / sizeof(kEventNames[0]);

// Writes every event it hears into a log as "KIND v<value>", with " s<source>
// t<id>" when a tap caused it. The event kind travels as the user data.
class EventRecorder : public SafePointerRoot
{
public:
    // Keeps a reference, so the log must outlive the recorder.
    explicit EventRecorder(Log& log) : m_log(log) {}

    // Listens to every state and input event of `element`, enabled or not.
    void ListenTo(UIElement& element)
    {
        // The kind is passed twice, first as the event to listen for and then as the user data,
        // from which Record learns which event it hears.
        for (u32 kind = 0; kind < kEventKindCount; ++kind)
            element.AddEventCallback(this, &EventRecorder::Record, kind, kind, UIEVENTFLAG_ONALL);
    }
    // Runs once, from inside the next event of `kind`.
    std::function<void()> onEvent;
    // Matches no kind in the table, so onEvent stays unused until a test chooses one.
    u32 onEventKind = ~0u;

private:
    // A static function that gets the recorder back as its target. The cast holds because ListenTo
    // registers the recorder itself.
    static void Record(SafePointerRoot* target, UIEventInfo* info)
    {
        auto* self = static_cast<EventRecorder*>(target);
        std::string line = kEventNames[info->userData];
        // One known half is enough to write both: a highlight given just the source 7 is logged as
        // "ONHIGHLIGHT s7 t65535".
        if (info->tapSource != kUINoTap || info->tapId != kUINoTap)
            line += " s" + std::to_string(info->tapSource) + " t" + std::to_string(info->tapId);
        // Logged before onEvent runs, so anything that sets off comes later in the log than the
        // event that caused it.
        self->m_log.push_back(line);
        if (info->userData == self->onEventKind && self->onEvent)
        {
            // Moved out and cleared before the call, because the callable may cause further
            // events. One of the same kind would otherwise run it a second time from within
            // itself.
            std::function<void()> run = std::move(self->onEvent);
            self->onEvent = nullptr;
            // The callable may release the element that sent the event, so nothing after this call
            // uses the event's data.
            run();
        }
    }
    Log& m_log;
};

// Logs each hook it is given as "Hook(immediate)" before running the base
// hook; the default unselect look can be switched on.
class HookLoggingElement : public UIElement
{
public:
    explicit HookLoggingElement(Log& log) : m_log(log) {}

    // The comma operator runs Note first and returns the base hook's result. Hooks that the base
    // calls in turn are therefore logged after their caller, as in "OnUnselect(1)", "OnEnable(1)".
    bool OnShow(bool i) override { return Note("OnShow", i), UIElement::OnShow(i); }
    bool OnHide(bool i) override { return Note("OnHide", i), UIElement::OnHide(i); }
    bool OnEnable(bool i) override { return Note("OnEnable", i), UIElement::OnEnable(i); }
    bool OnSelect(bool i) override { return Note("OnSelect", i), UIElement::OnSelect(i); }
    bool OnUnselect(bool i) override { return Note("OnUnselect", i), UIElement::OnUnselect(i); }
    bool OnHighlight(bool i) override { return Note("OnHighlight", i), UIElement::OnHighlight(i); }
    bool OnSelectedHighlight(bool i) override
    {
        return Note("OnSelectedHighlight", i), UIElement::OnSelectedHighlight(i);
    }
    bool OnPress(bool i) override { return Note("OnPress", i), UIElement::OnPress(i); }
    bool OnUnpress(bool i) override { return Note("OnUnpress", i), UIElement::OnUnpress(i); }
    bool OnFocus(bool i) override { return Note("OnFocus", i), UIElement::OnFocus(i); }
    bool OnDisable(bool i) override { return Note("OnDisable", i), UIElement::OnDisable(i); }
    bool OnDisabledSelect(bool i) override
    {
        return Note("OnDisabledSelect", i), UIElement::OnDisabledSelect(i);
    }
    bool OnDisabledUnselect(bool i) override
    {
        return Note("OnDisabledUnselect", i), UIElement::OnDisabledUnselect(i);
    }
    bool OnDisabledHighlight(bool i) override
    {
        return Note("OnDisabledHighlight", i), UIElement::OnDisabledHighlight(i);
    }
    bool OnDisabledSelectedHighlight(bool i) override
    {
        return Note("OnDisabledSelectedHighlight", i), UIElement::OnDisabledSelectedHighlight(i);
    }
    bool OnDisabledPress(bool i) override
    {
        return Note("OnDisabledPress", i), UIElement::OnDisabledPress(i);
    }
    bool OnDisabledUnpress(bool i) override
    {
        return Note("OnDisabledUnpress", i), UIElement::OnDisabledUnpress(i);
    }
    bool OnDisabledFocus(bool i) override
    {
        return Note("OnDisabledFocus", i), UIElement::OnDisabledFocus(i);
    }
    bool BeforeShow(bool i) override { return Note("BeforeShow", i), UIElement::BeforeShow(i); }
    bool FinishHide(bool i) override { return Note("FinishHide", i), UIElement::FinishHide(i); }
    // Not logged. When unselectHasLook is set it answers true without asking the base, which tells
    // OnUnselect that the look is already taken care of.
    bool DefaultOnUnselect(bool i) override { return unselectHasLook || UIElement::DefaultOnUnselect(i); }

    bool unselectHasLook = false;

private:
    void Note(const char* hook, bool immediate)
    {
        // The digit is the hook's immediate argument, 1 for at once and 0 for animated.
        m_log.push_back(std::string(hook) + (immediate ? "(1)" : "(0)"));
    }
    Log& m_log;
};

// Holds a root element that each test hangs its own elements under, and one log shared by hooks
// and events, so that a test can check the order between the two.
class UIElementStateTest : public ::testing::Test
{
protected:
    void SetUp() override { m_misread = RenderTaskStream::GetMisreadTaskCount(); }
    void TearDown() override
    {
        // Elements a test leaves in the tree are cleaned up through the root. The flush comes
        // after the release and before the count, so that the records of the release are checked
        // too.
        if (root)
            root->Release();
        RenderTaskStream::FlushTasks(true);
        EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), m_misread);
    }
    // A null parent makes an element that stands alone, which is how the root itself is created.
    HookLoggingElement* Add(UIElement* parent)
    {
        auto* element = new HookLoggingElement(log);
        if (parent)
            parent->AddChild(element);
        return element;
    }

    // Has to stay ahead of root and recorder: members are initialised in order of declaration, and
    // both of those take a reference to the log when they are built.
    Log log;
    HookLoggingElement* root = Add(nullptr);
    EventRecorder recorder{log};

private:
    u32 m_misread = 0;
};

constexpr u32 V = UIElement::kStateVisible;
constexpr u32 N = UIElement::kStateEnabled;
constexpr u32 H = UIElement::kStateHighlighted;
constexpr u32 P = UIElement::kStatePressed;
// Two bits, because selection works only on tri-state elements. The rows that want the selected
// bit without tri-state spell out kStateSelected.
constexpr u32 S = UIElement::kStateSelected | UIElement::kStateTriState;
constexpr u32 T = UIElement::kStateTriState;
constexpr u32 F = UIElement::kStateFocused;

// One row of the state table: the bits to start from, one setter call, and the bits and log lines
// it must leave behind.
struct Transition
{
    const char* name;
    u32 stateBefore;
    std::function<void(UIElement&)> change;
    u32 stateAfter;
    // Compared as a whole and in order; an empty list demands that neither a hook nor an event
    // occurs.
    Log expected;
};

// Drives each setter from a chosen state and checks the log straight after the call. No flush is
// needed for that, as hooks and callbacks run inside the setter.
TEST_F(UIElementStateTest, EachSetterCallsItsHooksAndDispatchesItsEventsInOrder)
{
    // The rows fix these rules. A setter that finds its bit already as asked does nothing, while
    // Show and Hide run in full even then. Hooks come before the event, except that enabling and
    // disabling dispatch first. A disabled element gets the OnDisabled form of a hook where there
    // is one. Ending a highlight, press or focus calls the hook of the look that remains:
    // releasing a highlighted element runs OnHighlight(1) and then OnUnpress(1).
    const std::vector<Transition> transitions = {
        {"show",
         N,
         [](UIElement& e) { e.SetVisible(true, false); },
         V | N,
         {"BeforeShow(0)", "OnEnable(0)", "OnShow(0)", "ONSHOW"}},
        {"show disabled",
         0,
         [](UIElement& e) { e.SetVisible(true, true); },
         V,
         {"BeforeShow(1)", "OnDisable(1)", "OnShow(1)", "ONSHOW"}},
        {"show shown", V | N, [](UIElement& e) { e.SetVisible(true); }, V | N, {}},
        {"forced show",
         V | N,
         [](UIElement& e) { e.Show(); },
         V | N,
         {"BeforeShow(1)", "OnEnable(1)", "OnShow(1)", "ONSHOW"}},
        {"hide",
         V | N,
         [](UIElement& e) { e.SetVisible(false, false); },
         N,
         {"OnHide(0)", "FinishHide(0)", "ONHIDE"}},
        {"hide hidden", N, [](UIElement& e) { e.SetVisible(false); }, N, {}},
        {"forced hide", N, [](UIElement& e) { e.Hide(); }, N, {"OnHide(1)", "FinishHide(1)", "ONHIDE"}},
        {"disable", V | N, [](UIElement& e) { e.SetEnable(false); }, V, {"ONDISABLE", "OnDisable(1)"}},
        {"enable", V, [](UIElement& e) { e.SetEnable(true, false); }, V | N, {"ONENABLE", "OnEnable(0)"}},
        {"enable enabled", V | N, [](UIElement& e) { e.SetEnable(true); }, V | N, {}},
        {"highlight",
         V | N,
         [](UIElement& e) { e.SetHighlight(true, true, 7); },
         V | N | H,
         {"OnHighlight(1)", "ONHIGHLIGHT s7 t65535"}},
        {"highlight selected",
         V | N | S,
         [](UIElement& e) { e.SetHighlight(true); },
         V | N | S | H,
         {"OnSelectedHighlight(1)", "ONHIGHLIGHT"}},
        {"highlight disabled",
         V,
         [](UIElement& e) { e.SetHighlight(true); },
         V | H,
         {"OnDisabledHighlight(1)", "ONHIGHLIGHT"}},
        {"highlight disabled selected",
         V | S,
         [](UIElement& e) { e.SetHighlight(true); },
         V | S | H,
         {"OnDisabledSelectedHighlight(1)", "ONHIGHLIGHT"}},
        {"unhighlight",
         V | N | H,
         [](UIElement& e) { e.SetHighlight(false); },
         V | N,
         {"OnEnable(1)", "ONUNHIGHLIGHT"}},
        {"unhighlight selected",
         V | N | H | S,
         [](UIElement& e) { e.SetHighlight(false); },
         V | N | S,
         {"OnSelect(1)", "ONUNHIGHLIGHT"}},
        {"unhighlight pressed releases first, animated",
         V | N | H | P,
         [](UIElement& e) { e.SetHighlight(false, true, 3); },
         V | N,
         {"OnEnable(0)", "OnUnpress(0)", "ONUNPRESS", "ONUNHIGHLIGHT s3 t65535"}},
        {"press",
         V | N,
         [](UIElement& e) { e.SetPress(true, true, 5, 9); },
         V | N | P,
         {"OnPress(1)", "ONPRESS s5 t9"}},
        {"press tri-state selects first",
         V | N | T,
         [](UIElement& e) { e.SetPress(true, false, 5, 9); },
         V | N | T | P | S,
         {"OnSelect(0)", "ONSELECT s5 t9", "ONSELECTIONCHANGED s5 t9", "OnPress(0)", "ONPRESS s5 t9"}},
        {"press selected tri-state unselects first",
         V | N | S,
         [](UIElement& e) { e.SetPress(true, true, 5, 9); },
         V | N | T | P,
         {"OnUnselect(1)", "OnEnable(1)", "ONUNSELECT s5 t9", "ONSELECTIONCHANGED s5 t9", "OnPress(1)",
          "ONPRESS s5 t9"}},
        {"press disabled tri-state: the toggle carries no tap",
         V | T,
         [](UIElement& e) { e.SetPress(true, true, 5, 9); },
         V | T | P | S,
         {"OnDisabledSelect(1)", "ONSELECT", "ONSELECTIONCHANGED", "OnDisabledPress(1)", "ONPRESS s5 t9"}},
        {"press pressed", V | N | P, [](UIElement& e) { e.SetPress(true); }, V | N | P, {}},
        {"release highlighted",
         V | N | P | H,
         [](UIElement& e) { e.SetPress(false); },
         V | N | H,
         {"OnHighlight(1)", "OnUnpress(1)", "ONUNPRESS"}},
        {"release disabled selected",
         V | P | S,
         [](UIElement& e) { e.SetPress(false); },
         V | S,
         {"OnDisabledSelect(1)", "OnDisabledUnpress(1)", "ONUNPRESS"}},
        {"select not tri-state", V | N, [](UIElement& e) { e.SetSelect(true); }, V | N, {}},
        {"unselect not tri-state",
         V | N | UIElement::kStateSelected,
         [](UIElement& e) { e.SetSelect(false); },
         V | N | UIElement::kStateSelected,
         {}},
        {"select highlighted",
         V | N | T | H,
         [](UIElement& e) { e.SetSelect(true); },
         V | N | S | H,
         {"OnSelect(1)", "OnSelectedHighlight(1)", "ONSELECT", "ONSELECTIONCHANGED"}},
        {"unselect highlighted",
         V | N | S | H,
         [](UIElement& e) { e.SetSelect(false); },
         V | N | T | H,
         {"OnUnselect(1)", "OnEnable(1)", "OnHighlight(1)", "ONUNSELECT", "ONSELECTIONCHANGED"}},
        {"unselect disabled",
         V | S,
         [](UIElement& e) { e.SetSelect(false); },
         V | T,
         {"OnDisabledUnselect(1)", "OnDisable(1)", "ONUNSELECT", "ONSELECTIONCHANGED"}},
        {"select selected", V | N | S, [](UIElement& e) { e.SetSelect(true); }, V | N | S, {}},
        {"focus", V | N, [](UIElement& e) { e.SetFocus(true); }, V | N | F, {"OnFocus(1)", "ONFOCUS"}},
        {"focus disabled",
         V,
         [](UIElement& e) { e.SetFocus(true, false); },
         V | F,
         {"OnDisabledFocus(0)", "ONFOCUS"}},
        {"unfocus selected highlighted",
         V | N | F | S | H,
         [](UIElement& e) { e.SetFocus(false); },
         V | N | S | H,
         {"OnSelectedHighlight(1)", "ONUNFOCUS"}},
        {"unfocus disabled highlighted",
         V | F | H,
         [](UIElement& e) { e.SetFocus(false); },
         V | H,
         {"OnDisabledHighlight(1)", "ONUNFOCUS"}},
        {"tri-state on: no hook, no event", V | N, [](UIElement& e) { e.SetTriState(true); }, V | N | T, {}},
    };
    for (const Transition& t : transitions)
    {
        // A fresh element for each row, so that no state or callback carries over. The root is
        // left as it was created, because a disabled ancestor would silence the enable and disable
        // events.
        HookLoggingElement* element = Add(root);
        recorder.ListenTo(*element);
        // Sets the starting bits directly. The log is cleared afterwards, so it holds only what
        // the setter under test causes.
        element->SetStateFlags(t.stateBefore);
        log.clear();
        // Two rows change more than one state. SetPress(true, false, 5, 9) on a tri-state element
        // toggles the selection first, with hook and both events, and then presses.
        // SetHighlight(false, true, 3) on a pressed element releases it first; that release is
        // animated although the call asked for an immediate change, and its ONUNPRESS carries no
        // tap.
        t.change(*element);
        EXPECT_EQ(log, t.expected) << t.name;
        EXPECT_EQ(element->GetStateFlags(), t.stateAfter) << t.name;
        // Released in the row that made it, so the root does not gather one child per row.
        element->Release();
    }
}

// With a look of its own the unselect ends at OnUnselect. The plain OnEnable that the table's
// unselect rows show behind it must be missing, while both events still come.
TEST_F(UIElementStateTest, AnUnselectWithALookOfItsOwnKeepsThePlainLookAway)
{
    HookLoggingElement* element = Add(root);
    recorder.ListenTo(*element);
    element->SetStateFlags(V | N | S);
    element->unselectHasLook = true;
    log.clear();
    element->SetSelect(false);
    EXPECT_EQ(log, (Log{"OnUnselect(1)", "ONUNSELECT", "ONSELECTIONCHANGED"}));
}

// Sets bits on parent and child and asks the child. Visible and enabled need the bit on both.
// Highlighted, pressed, selected and tri-state are true through the parent's bits alone. Focus is
// not inherited. A parent that is selected without being tri-state does not make the child
// selected.
TEST_F(UIElementStateTest, TheHierarchyTestsAskTheAncestorsAsEachStateSays)
{
    HookLoggingElement* parent = Add(root);
    HookLoggingElement* child = Add(parent);
    struct Case
    {
        u32 parentState;
        u32 childState;
        bool visible, enabled, highlighted, pressed, selected, focused, triState;
        // The expected mode, with 0 for none. A child in mode 1 under a parent in mode 2 answers
        // 1.
        u32 modal;
    };
    const Case cases[] = {
        {V | N, V | N, true, true, false, false, false, false, false, 0},
        {N, V | N, false, true, false, false, false, false, false, 0},
        {V, V | N, true, false, false, false, false, false, false, 0},
        {V | N | H | P | S | F, V | N, true, true, true, true, true, false, true, 0},
        {V | N | UIElement::kStateSelected, V | N, true, true, false, false, false, false, false, 0},
        {V | N | UIElement::kStateModal1, V | N, true, true, false, false, false, false, false, 1},
        {V | N | UIElement::kStateModal2, V | N | UIElement::kStateModal1, true, true, false, false, false,
         false, false, 1},
    };
    for (const Case& c : cases)
    {
        // SetStateFlags replaces all the bits, so a row owes nothing to the one before it.
        parent->SetStateFlags(c.parentState);
        child->SetStateFlags(c.childState);
        // Names the failing row by its two state words in hexadecimal.
        SCOPED_TRACE(testing::Message() << std::hex << c.parentState << " / " << c.childState);
        EXPECT_EQ(child->IsVisible(), c.visible);
        EXPECT_EQ(child->IsEnabled(), c.enabled);
        EXPECT_EQ(child->IsHighlighted(), c.highlighted);
        EXPECT_EQ(child->IsPressed(), c.pressed);
        EXPECT_EQ(child->IsSelected(), c.selected);
        EXPECT_EQ(child->IsFocused(), c.focused);
        EXPECT_EQ(child->IsTriState(), c.triState);
        EXPECT_EQ(child->IsModal(), c.modal);
    }
    // The modal mode is looked up one level only.
    parent->SetStateFlags(V | N);
    child->SetStateFlags(V | N);
    // The root is one step above the parent but two above the child, so the parent takes over mode
    // 1 and the child does not.
    root->SetStateFlags(V | N | UIElement::kStateModal1);
    EXPECT_EQ(parent->IsModal(), 1u);
    EXPECT_EQ(child->IsModal(), 0u);
}

TEST_F(UIElementStateTest, UnderAHiddenOrDisabledParentTheBitsChangeQuietly)
{
    HookLoggingElement* parent = Add(root);
    HookLoggingElement* child = Add(parent);
    // Only the child's events are recorded. The parent shares the log through its hooks alone.
    recorder.ListenTo(*child);

    // Shown under a hidden parent: the bit and the event, yet not visible.
    parent->SetStateFlags(N);
    child->SetStateFlags(N);
    log.clear();
    child->SetVisible(true);
    EXPECT_TRUE(child->IsVisibleFlag());
    EXPECT_FALSE(child->IsVisible());
    EXPECT_EQ(log, (Log{"BeforeShow(1)", "OnEnable(1)", "OnShow(1)", "ONSHOW"}));

    // Disabled under a disabled parent: no event, and none on enabling it
    // again until the parent is enabled (which reaches the child's subtree,
    // not its callbacks).
    parent->SetStateFlags(V);
    log.clear();
    child->SetEnable(false);
    EXPECT_FALSE(child->IsEnabledFlag());
    child->SetEnable(true);
    EXPECT_TRUE(child->IsEnabledFlag());
    // The message is built only when the check fails, so front() is not called on an empty log.
    EXPECT_TRUE(log.empty()) << log.front();
    parent->SetEnable(true);
    EXPECT_TRUE(child->IsEnabled());
    EXPECT_EQ(log, (Log{"OnEnable(1)"})) << "the parent's own hook; the child hears nothing";
}

// The nested hide arrives while the outer SetVisible(true) is still dispatching ONSHOW. It must
// change neither the bit nor the log.
TEST_F(UIElementStateTest, SetVisibleIgnoresNestedCallsOnTheSameElement)
{
    HookLoggingElement* element = Add(root);
    recorder.ListenTo(*element);
    element->SetStateFlags(N);
    recorder.onEventKind = UIEVENT_ONSHOW;
    recorder.onEvent = [element] { element->SetVisible(false, true, true); };
    log.clear();
    element->SetVisible(true);
    EXPECT_TRUE(element->IsVisibleFlag()) << "the nested hide was ignored";
    EXPECT_EQ(log, (Log{"BeforeShow(1)", "OnEnable(1)", "OnShow(1)", "ONSHOW"}));

    // The recorder's callable ran once and is gone, so this hide is an ordinary call. It would be
    // ignored too if the first call had left its guard up.
    log.clear();
    element->SetVisible(false);
    EXPECT_FALSE(element->IsVisibleFlag()) << "the guard is down again";
    EXPECT_EQ(log, (Log{"OnHide(1)", "FinishHide(1)", "ONHIDE"}));
}

TEST_F(UIElementStateTest, AnElementReleasedByItsOwnEventStopsTheSetter)
{
    // A callback on the selection releases the element: the events after it
    // are not dispatched and nothing touches the element again.
    HookLoggingElement* element = Add(root);
    recorder.ListenTo(*element);
    element->SetStateFlags(V | N | T);
    recorder.onEventKind = UIEVENT_ONSELECT;
    // Releases the element in the middle of the setter's own dispatch.
    recorder.onEvent = [element] { element->Release(); };
    log.clear();
    // A press on a tri-state element would normally go on with ONSELECTIONCHANGED, OnPress and
    // ONPRESS. After the release the setter has to return without any of them.
    element->SetPress(true);
    EXPECT_EQ(log, (Log{"OnSelect(1)", "ONSELECT"}));

    HookLoggingElement* shown = Add(root);
    recorder.ListenTo(*shown);
    shown->SetStateFlags(N);
    recorder.onEventKind = UIEVENT_ONSHOW;
    recorder.onEvent = [shown] { shown->Release(); };
    // ONSHOW is the last line a show logs, so there is no missing event to look for. The point is
    // that SetVisible, whose guard against nested calls is up at this moment, returns without
    // going back to the released element.
    shown->SetVisible(true);
}

// The element tells mode 1 from mode 2, while the render side knows a single modal bit. The steps
// check the flag, the posted records and the resulting bit together.
TEST_F(UIElementStateTest, SetModalKeepsOneRenderBitForBothModes)
{
    std::vector<uitest::RecordingElement::Command> commands;
    auto* element = new uitest::RecordingElement(&commands);
    root->AddChild(element);
    struct Step
    {
        u32 mode;
        u32 modalFlag;
        std::vector<u32> kinds;
        bool renderBit;
    };
    // The steps run in order on one element. Setting a mode clears the bit and then raises it,
    // even when going from 1 to 2. Mode 3 is treated like 0, and the last step shows that a mode
    // can be set again afterwards.
    const Step steps[] = {
        {1, 1, {kUICommandClearState, kUICommandRaiseState}, true},
        {2, 2, {kUICommandClearState, kUICommandRaiseState}, true},
        {0, 0, {kUICommandClearState}, false},
        {3, 0, {kUICommandClearState}, false},
        {2, 2, {kUICommandClearState, kUICommandRaiseState}, true},
    };
    for (const Step& step : steps)
    {
        // Lets earlier records arrive before the list is cleared, so that those counted below come
        // from this step's SetModal alone.
        RenderTaskStream::FlushTasks(true);
        commands.clear();
        element->SetModal(step.mode);
        RenderTaskStream::FlushTasks(true);
        EXPECT_EQ(element->IsModalFlag(), step.modalFlag) << step.mode;
        std::vector<u32> kinds;
        for (const auto& command : commands)
        {
            kinds.push_back(command.kind);
            u32 bits = 0;
            // ASSERT, because the copy below reads four bytes. memcpy is used as the payload is a
            // plain byte array without a promised alignment.
            ASSERT_EQ(command.payload.size(), sizeof(bits));
            std::memcpy(&bits, command.payload.data(), sizeof(bits));
            // The modal bit must be the only one in the record, or the call would change other
            // render state with it.
            EXPECT_EQ(bits, UIElementRenderState::kRenderStateModal);
        }
        EXPECT_EQ(kinds, step.kinds) << step.mode;
        EXPECT_EQ((element->RenderState().state & UIElementRenderState::kRenderStateModal) != 0,
                  step.renderBit)
            << step.mode;
    }

    // Inside a modal parent an element takes the parent's mode and cannot
    // set its own; one level further down it can.
    auto* child = new uitest::RecordingElement(&commands);
    element->AddChild(child);
    // A plain UIElement, so its records do not reach the shared list. The list being empty at the
    // end then proves that the child's refused SetModal posted nothing.
    auto* grandchild = new UIElement;
    child->AddChild(grandchild);
    RenderTaskStream::FlushTasks(true);
    commands.clear();
    child->SetModal(1);
    EXPECT_EQ(child->IsModalFlag(), 0u);
    EXPECT_EQ(child->IsModal(), 2u);
    // Allowed, because the direct parent has no mode of its own and the lookup does not go further
    // up.
    grandchild->SetModal(1);
    EXPECT_EQ(grandchild->IsModalFlag(), 1u);
    RenderTaskStream::FlushTasks(true);
    EXPECT_TRUE(commands.empty());
    EXPECT_NE(grandchild->RenderState().state & UIElementRenderState::kRenderStateModal, 0u);
}

TEST_F(UIElementStateTest, AnImmediateHideHidesAtOnceAndAnAnimatedOneQueuesTheHide)
{
    UIElement* element = Add(root);
    UIElement* shownChild = Add(element);
    UIElement* hiddenChild = Add(element);
    // Hidden on its own account, so that the hide below meets both a shown and a hidden child.
    hiddenChild->SetStateFlags(N);
    // Set on the element alone, to be recognised later among the flags of the hide action.
    element->SetDefaultActionFlags(UIACTIONFLAG_SYSTEMTIME, false);

    // An immediate hide sets the flag on the render side and leaves no action behind.
    element->SetVisible(false, true);
    RenderTaskStream::FlushTasks(true);
    EXPECT_NE(element->RenderState().flags & UIFLAG_HIDDEN, 0u);
    EXPECT_EQ(element->RenderState().actionHeads[0], nullptr);
    EXPECT_EQ(shownChild->RenderState().flags & UIFLAG_HIDDEN, 0u) << "not recursive";

    element->SetVisible(true, false);
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(element->RenderState().flags & UIFLAG_HIDDEN, 0u) << "a show unhides";

    element->SetVisible(false, false);
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(element->RenderState().flags & UIFLAG_HIDDEN, 0u) << "the action hides it when it ends";
    const UIAction* action = element->RenderState().actionHeads[0];
    // Stops here if nothing was queued, since the action is dereferenced below.
    ASSERT_NE(action, nullptr);
    // The base class pointer does not tell which action this is, so the cast checks for the hide
    // action itself.
    EXPECT_NE(dynamic_cast<const UIActionHide*>(action), nullptr);
    EXPECT_EQ(action->GetChannel(), 0u);
    EXPECT_EQ(action->GetFlags(), UIACTIONFLAG_SYSTEMTIME);
    // Without event recipes no hide animation takes time, down the tree.
    EXPECT_EQ(action->GetDuration(), 0.0f);
    // The element's own bit is already down while the render side still has the element unhidden;
    // the two agree again once the action has ended.
    EXPECT_FALSE(element->IsVisibleFlag());
}
} // namespace
