// The element's setters: what each posts (kind and payload bytes, read back
// from the stream as the render side receives them) and what the render side
// makes of it after a waiting flush.
#include "UIRenderSideHelpers.h"
#include "core/math/Matrix.h"
#include "rendercore/RenderTaskStream.h"
#include "support/LogCapture.h"
#include "ui/UIElement.h"
#include "ui/UIElementCommands.h"
#include "ui/actions/UIAction.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace
{
using uitest::RecordingElement;
using uitest::RunOnRenderThread;

// The record's bytes before the payload: the deferred call's handler and
// kind, then the element's address.
constexpr u32 kCommandHeaderBytes = 20;

// Builds the bytes a setter is expected to post. Each call appends the raw memory of its value
// with no padding between values, and returns the object so that calls chain in payload order:
// U32(3).Text("ab") gives 4 + 3 = 7 bytes.
class Payload
{
public:
    Payload& Vec(float x, float y, float z, float w)
    {
        // Four separate floats, so one call adds 16 bytes in the order x, y, z, w.
        for (float value : {x, y, z, w})
            Raw(&value, sizeof(value));
        return *this;
    }
    Payload& U32(u32 value) { return Raw(&value, sizeof(value)); }
    Payload& F32(float value) { return Raw(&value, sizeof(value)); }
    Payload& Ptr(const void* pointer)
    {
        // The address is widened to 64 bits first, so a pointer takes eight bytes whatever the
        // size of a pointer on the platform.
        const u64 bits = reinterpret_cast<uintptr_t>(pointer);
        return Raw(&bits, sizeof(bits));
    }
    // The terminating zero is part of the text: "ab" adds three bytes. The length is not written
    // here, so a tag's expected payload puts a U32 with the same count in front.
    Payload& Text(const char* text) { return Raw(text, static_cast<u32>(std::strlen(text)) + 1); }
    const std::vector<u8>& Bytes() const { return m_bytes; }

private:
    Payload& Raw(const void* data, size_t size)
    {
        const u8* bytes = static_cast<const u8*>(data);
        m_bytes.insert(m_bytes.end(), bytes, bytes + size);
        return *this;
    }
    std::vector<u8> m_bytes;
};

// The sRGB to linear conversion the expected colours use: 0.5 becomes about 0.2176. The results
// are compared bit for bit with what SetColor posts, so both exponent and float precision matter
// here.
float Linear(float srgb)
{
    return std::pow(srgb, 2.2f);
}

// Gives each test one element to act on and two more whose addresses serve as connection ends. The
// check in the destructor makes every test of the fixture also prove that its records were read as
// they were written.
class UIElementSettersTest : public ::testing::Test
{
protected:
    // The counter is static and runs on across tests, so only the difference from this starting
    // value says something about the current test.
    UIElementSettersTest() : m_misreadAtStart(RenderTaskStream::GetMisreadTaskCount()) {}
    ~UIElementSettersTest() override
    {
        // Actions that a test left queued are taken off on the render thread. This happens in the
        // destructor's body because the elements are members and still exist here; they are
        // destroyed only after the body ends.
        RunOnRenderThread(
            [this]
            {
                for (UIElement* each : std::initializer_list<UIElement*>{&element, &endA, &endB})
                    each->_RemoveRenderActions(-1);
            });
        // EXPECT rather than ASSERT, since gtest's ASSERT macros return from the function and
        // cannot be used in a destructor.
        EXPECT_EQ(RenderTaskStream::GetMisreadTaskCount(), m_misreadAtStart);
    }

    const u64 m_misreadAtStart;
    // Declared ahead of the elements, so it is constructed before them and destroyed after them.
    LogCapture log;
    RecordingElement element;
    RecordingElement endA;
    RecordingElement endB;
};

// One row of the payload table: the call to make, and the kind and bytes that must reach the
// render side.
struct PayloadCase
{
    const char* name;
    // The two extra elements matter to the connection row alone; the other rows ignore them.
    std::function<void(UIElement&, UIElement& a, UIElement& b)> post;
    u32 kind;
    // A function rather than finished bytes, called with the same two elements as the post, so
    // that the connection row can expect their real addresses.
    std::function<Payload(const UIElement& a, const UIElement& b)> expected;
};

// Runs each row on the same element: post, check the size of the record, flush, then compare the
// one command the render side recorded.
TEST_F(UIElementSettersTest, EachSetterPostsItsKindWithThePayloadItsFormGives)
{
    // The rows also pin down what the short forms fill in. SetPosition(5, 6) and SetAnchor(10, 20)
    // get z 0 and w 1, while rotation, scale and size get w 0. The mask's three booleans travel as
    // the floats 1, 0, 0 and a zero. SetColor converts red, green and blue but leaves alpha as
    // given, and SetLinearColor converts nothing. A null tag posts the length 0 and no text.
    const std::vector<PayloadCase> cases = {
        {"SetPosition vector",
         [](UIElement& e, UIElement&, UIElement&) { e.SetPosition(Vector(1, 2, 3, 4)); }, kUICommandPosition,
         [](auto&, auto&) { return Payload().Vec(1, 2, 3, 4); }},
        {"SetPosition floats", [](UIElement& e, UIElement&, UIElement&) { e.SetPosition(5, 6); },
         kUICommandPosition, [](auto&, auto&) { return Payload().Vec(5, 6, 0, 1); }},
        {"SetPositionWithMask",
         [](UIElement& e, UIElement&, UIElement&) { e.SetPositionWithMask(5, 6, 7, true, false, false); },
         kUICommandPositionWithMask, [](auto&, auto&) { return Payload().Vec(5, 6, 7, 1).Vec(1, 0, 0, 0); }},
        {"SetAnchor floats", [](UIElement& e, UIElement&, UIElement&) { e.SetAnchor(10, 20); },
         kUICommandAnchor, [](auto&, auto&) { return Payload().Vec(10, 20, 0, 1); }},
        {"SetRotation angle", [](UIElement& e, UIElement&, UIElement&) { e.SetRotation(90); },
         kUICommandRotation, [](auto&, auto&) { return Payload().Vec(0, 0, 90, 0); }},
        {"SetRotation three", [](UIElement& e, UIElement&, UIElement&) { e.SetRotation(1, 2, 3); },
         kUICommandRotation, [](auto&, auto&) { return Payload().Vec(1, 2, 3, 0); }},
        {"SetScale factor", [](UIElement& e, UIElement&, UIElement&) { e.SetScale(2); }, kUICommandScale,
         [](auto&, auto&) { return Payload().Vec(2, 2, 2, 0); }},
        {"SetScale three", [](UIElement& e, UIElement&, UIElement&) { e.SetScale(-1, 1, 3); },
         kUICommandScale, [](auto&, auto&) { return Payload().Vec(-1, 1, 3, 0); }},
        {"SetSize two", [](UIElement& e, UIElement&, UIElement&) { e.SetSize(300, 40); }, kUICommandSize,
         [](auto&, auto&) { return Payload().Vec(300, 40, 0, 0); }},
        {"SetSelectionFrame",
         [](UIElement& e, UIElement&, UIElement&) { e.SetSelectionFrame(Vector(4, 5, 6, 7)); },
         kUICommandSelectionFrame, [](auto&, auto&) { return Payload().Vec(4, 5, 6, 7); }},
        {"SetColor sRGB", [](UIElement& e, UIElement&, UIElement&) { e.SetColor(0.5f, 0.5f, 0.5f, 0.5f); },
         kUICommandColor,
         [](auto&, auto&) { return Payload().Vec(Linear(0.5f), Linear(0.5f), Linear(0.5f), 0.5f); }},
        {"SetColor default alpha", [](UIElement& e, UIElement&, UIElement&) { e.SetColor(1, 0.25f, 0); },
         kUICommandColor, [](auto&, auto&) { return Payload().Vec(1, Linear(0.25f), 0, 1); }},
        {"SetColor negative passes through the power",
         [](UIElement& e, UIElement&, UIElement&) { e.SetColor(Vector(-1, 0.5f, 2, 3)); }, kUICommandColor,
         [](auto&, auto&) { return Payload().Vec(std::pow(-1.0f, 2.2f), Linear(0.5f), Linear(2), 3); }},
        {"SetLinearColor",
         [](UIElement& e, UIElement&, UIElement&) { e.SetLinearColor(0.5f, 0.5f, 0.5f, 0.5f); },
         kUICommandColor, [](auto&, auto&) { return Payload().Vec(0.5f, 0.5f, 0.5f, 0.5f); }},
        {"SetWindowAlignment", [](UIElement& e, UIElement&, UIElement&) { e.SetWindowAlignment(7); },
         kUICommandWindowAlignment, [](auto&, auto&) { return Payload().U32(7); }},
        {"SetAspectScaling", [](UIElement& e, UIElement&, UIElement&) { e.SetAspectScaling(3); },
         kUICommandAspectScaling, [](auto&, auto&) { return Payload().U32(3); }},
        {"SetBlendMode default", [](UIElement& e, UIElement&, UIElement&) { e.SetBlendMode(); },
         kUICommandBlendMode, [](auto&, auto&) { return Payload().U32(0); }},
        {"SetColorMode", [](UIElement& e, UIElement&, UIElement&) { e.SetColorMode(2); }, kUICommandColorMode,
         [](auto&, auto&) { return Payload().U32(2); }},
        {"SetTag text", [](UIElement& e, UIElement&, UIElement&) { e.SetTag("ab"); }, kUICommandTag,
         [](auto&, auto&) { return Payload().U32(3).Text("ab"); }},
        {"SetTag null", [](UIElement& e, UIElement&, UIElement&) { e.SetTag(nullptr); }, kUICommandTag,
         [](auto&, auto&) { return Payload().U32(0); }},
        {"SetExtraParamVector",
         [](UIElement& e, UIElement&, UIElement&) { e.SetExtraParamVector(1, 2, 3, 4); },
         kUICommandExtraParam, [](auto&, auto&) { return Payload().Vec(1, 2, 3, 4); }},
        {"MorphIntoConnectionBetween",
         [](UIElement& e, UIElement& a, UIElement& b) { e.MorphIntoConnectionBetween(&a, &b); },
         kUICommandMorphIntoConnection, [](auto& a, auto& b) { return Payload().Ptr(&a).Ptr(&b); }},
        {"SetTrackedPosition",
         [](UIElement& e, UIElement&, UIElement&) { e.SetTrackedPosition(Vector(1, 2, 3, 4), 0.5f, 6); },
         kUICommandTrackedPosition, [](auto&, auto&) { return Payload().Vec(1, 2, 3, 4).F32(0.5f).U32(6); }},
        {"RemoveAllActions default", [](UIElement& e, UIElement&, UIElement&) { e.RemoveAllActions(); },
         kUICommandRemoveActions, [](auto&, auto&) { return Payload().U32(0xFFFFFFFFu); }},
        {"RemoveAllActions channel", [](UIElement& e, UIElement&, UIElement&) { e.RemoveAllActions(2); },
         kUICommandRemoveActions, [](auto&, auto&) { return Payload().U32(2); }},
    };
    for (const PayloadCase& each : cases)
    {
        SCOPED_TRACE(each.name);
        // Drops the previous row's command, so that index 0 below belongs to this row.
        element.commands.clear();
        each.post(element, endA, endB);
        const Payload expected = each.expected(endA, endB);
        // The record must be exactly header and payload with nothing spare: SetTag("ab") makes 20
        // + 4 + 3 = 27 bytes, a vector setter 20 + 16 = 36.
        EXPECT_EQ(RenderTaskStream::GetLastTaskPayloadBytes(), kCommandHeaderBytes + expected.Bytes().size());
        // The command list is filled on the render side, so it may be read only after the waiting
        // flush.
        RenderTaskStream::FlushTasks(true);
        // ASSERT, because the next lines index the list. A row that posts nothing, or two records,
        // ends the whole test here.
        ASSERT_EQ(element.commands.size(), 1u);
        EXPECT_EQ(element.commands[0].kind, each.kind);
        // Compared as bytes, not as floats: the negative colour row yields pow(-1, 2.2), which is
        // a NaN and would not equal itself in a float comparison.
        EXPECT_EQ(element.commands[0].payload, expected.Bytes());
    }
}

// Posts one call of many setters in a single batch and compares the render state after one flush,
// then does a second round for the null tag and the masked position.
TEST_F(UIElementSettersTest, TheRenderSideAppliesWhatTheSettersPost)
{
    element.SetPosition(1, 2, 3);
    element.SetRotation(0, 0, 90);
    element.SetScale(2, 3, 1);
    element.SetAnchor(10, 20);
    element.SetSize(300, 40);
    element.SetSelectionFrame(Vector(4, 5, 6, 7));
    element.SetColor(0.5f, 0.5f, 0.5f, 0.5f);
    element.SetWindowAlignment(UIWINDOWALIGNMENT_RIGHTBOTTOM);
    element.SetAspectScaling(UIWINDOWASPECTSCALING_BOTH);
    element.SetBlendMode(BLEND_ADD);
    element.SetColorMode(UICOLOR_MULTIPLYBYPARENTCOLOR);
    element.SetTag("hint");
    element.SetExtraParamVector(8, 9, 10, 11);
    RenderTaskStream::FlushTasks(true);

    // A reference to the live state, so the checks after the second flush see the new values
    // without fetching it again.
    const UIElementRenderState& render = element.RenderState();
    EXPECT_EQ(render.position, Vector(1, 2, 3, 1));
    EXPECT_EQ(render.rotation, Vector(0, 0, 90, 0));
    EXPECT_EQ(render.scale, Vector(2, 3, 1, 0));
    // The local matrix must be what position, rotation and scale give together, though each
    // arrived in a record of its own.
    Matrix expected;
    expected.LoadComplexTransformation(Vector(1, 2, 3, 1), Vector(0, 0, 90, 0), Vector(2, 3, 1, 0));
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(render.localMatrix.rows[row], expected.rows[row]) << "row " << row;
    // The scale's product is 2 * 3 * 1 = 6, which is positive, so the element is not mirrored.
    EXPECT_EQ(render.mirrored, 0);
    // The render side keeps the anchor negated: 10, 20, 0 is stored as -10, -20, -0, while w stays
    // 1.
    EXPECT_EQ(render.anchor, Vector(-10, -20, -0.0f, 1));
    EXPECT_EQ(render.size, Vector(300, 40, 0, 0));
    // The size also sets the far corner of the bounds, there with w 1 instead of 0.
    EXPECT_EQ(render.bounds.max, Vector(300, 40, 0, 1));
    EXPECT_EQ(render.selectionFrame, Vector(4, 5, 6, 7));
    // A literal value, so that the conversion is checked once without the help of Linear, which
    // repeats the same formula.
    EXPECT_FLOAT_EQ(render.color.x, 0.21763764f);
    EXPECT_EQ(render.color, Vector(Linear(0.5f), Linear(0.5f), Linear(0.5f), 0.5f));
    EXPECT_EQ(render.windowAlignment, UIWINDOWALIGNMENT_RIGHTBOTTOM);
    EXPECT_EQ(render.aspectScaling, UIWINDOWASPECTSCALING_BOTH);
    EXPECT_EQ(render.blendMode, BLEND_ADD);
    EXPECT_EQ(render.colorMode, UICOLOR_MULTIPLYBYPARENTCOLOR);
    EXPECT_STREQ(render.tag.c_str(), "hint");
    EXPECT_EQ(render.extraParam, Vector(8, 9, 10, 11));

    // A null tag clears it; a mask changes only the masked components.
    element.SetTag(nullptr);
    // Only x is masked in, so 60 and 70 travel in the record but are not applied: 1, 2, 3 becomes
    // 50, 2, 3.
    element.SetPositionWithMask(50, 60, 70, true, false, false);
    RenderTaskStream::FlushTasks(true);
    EXPECT_TRUE(render.tag.IsEmpty());
    EXPECT_EQ(render.position, Vector(50, 2, 3, 1));
    // The expected matrix is built from the merged position, so the masked setter has to refresh
    // the local matrix as well as the position.
    expected.LoadComplexTransformation(render.position, render.rotation, render.scale);
    EXPECT_EQ(render.localMatrix.rows[3], expected.rows[3]);
}

// The flag depends on the product of the three factors, not on any single one: -1 * -1 * 1 is
// positive and gives 0, 2 * 2 * -0.5 = -2 gives 1. A NaN product counts as mirrored. No row covers
// a product of zero.
TEST_F(UIElementSettersTest, TheMirroredFlagFollowsTheSignOfTheScalesProduct)
{
    const struct
    {
        Vector scale;
        u8 mirrored;
    } cases[] = {
        {Vector(-1, 1, 1, 0), 1},    {Vector(-1, -1, 1, 0), 0},
        {Vector(2, 2, -0.5f, 0), 1}, {Vector(std::numeric_limits<float>::quiet_NaN(), 1, 1, 0), 1},
        {Vector(1, 1, 1, 0), 0},
    };
    // All rows share one element, so the flag must also fall back to 0 after having been 1.
    for (const auto& each : cases)
    {
        element.SetScale(each.scale);
        RenderTaskStream::FlushTasks(true);
        EXPECT_EQ(element.RenderState().mirrored, each.mirrored) << each.scale.x << " " << each.scale.z;
    }
}

// A connection needs both ends, so each end is left out once; either null must keep the record
// from being posted at all.
TEST_F(UIElementSettersTest, NothingIsPostedForAConnectionToANullElement)
{
    element.MorphIntoConnectionBetween(&endA, nullptr);
    element.MorphIntoConnectionBetween(nullptr, &endB);
    RenderTaskStream::FlushTasks(true);
    EXPECT_TRUE(element.commands.empty());
}

TEST_F(UIElementSettersTest, KindsTheFamilyDoesNotUseReadNothingAndChangeNothing)
{
    // A copy, not a reference: it has to keep the old values while the live state goes through the
    // flush.
    const UIElementRenderState before = element.RenderState();
    for (u32 kind : {22u, 26u, 28u})
    {
        // The declared length covers the element's address and nothing more. A handler that tried
        // to read a payload for one of these kinds would run past its record.
        RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(&UIElement::_OnRenderCommand, kind,
                                                                      RenderTaskWriter::kPointerBytes);
        writer.WritePointer(&element);
    }
    RenderTaskStream::FlushTasks(true);
    // The three records do reach the element's handler; it is the handler that makes nothing of
    // them.
    ASSERT_EQ(element.commands.size(), 3u);
    EXPECT_EQ(element.RenderState().position, before.position);
    EXPECT_EQ(element.RenderState().color, before.color);
    // The destructor checks that none of them misread the stream.
}

TEST_F(UIElementSettersTest, ATagTooLongForItsRecordIsReadUpToItsFirstZero)
{
    // A record whose length overstates the text: the tag ends at the zero.
    RenderTaskWriter writer = RenderTaskStream::BeginDeferredCall(&UIElement::_OnRenderCommand, kUICommandTag,
                                                                  RenderTaskWriter::kPointerBytes + 4 + 6);
    // The fields follow the order SetTag gives them: address, length, text. They must fill the
    // length declared above, which is the pointer's bytes plus 4 for the length and 6 for the
    // text.
    writer.WritePointer(&element);
    writer.Write(u32{6});
    // The literal holds a, b, zero, c, d and its own terminator, six bytes in all, so the write
    // stays inside it.
    writer.Write("ab\0cd", 6);
    RenderTaskStream::FlushTasks(true);
    EXPECT_STREQ(element.RenderState().tag.c_str(), "ab");
}

TEST_F(UIElementSettersTest, RemovingActionsRecursivelyPostsForTheElementThenItsSubtreeDepthFirst)
{
    // One list for all four elements, since separate lists could not show the order between them.
    // It is declared first so that it outlives the elements that write to it.
    std::vector<RecordingElement::Command> shared;
    RecordingElement root(&shared);
    RecordingElement first(&shared);
    RecordingElement grandchild(&shared);
    RecordingElement second(&shared);
    root.AddChild(&first);
    first.AddChild(&grandchild);
    root.AddChild(&second);
    // Whatever building the tree posted is flushed and dropped, leaving the list to the removal
    // alone.
    RenderTaskStream::FlushTasks(true);
    shared.clear();

    root.RemoveAllActionsRecursive(1);
    RenderTaskStream::FlushTasks(true);
    std::vector<const UIElement*> order;
    for (const auto& each : shared)
    {
        EXPECT_EQ(each.kind, kUICommandRemoveActions);
        EXPECT_EQ(each.payload, Payload().U32(1).Bytes());
        order.push_back(each.element);
    }
    // The grandchild comes before the second child; a walk level by level would give root, first,
    // second, grandchild.
    EXPECT_EQ(order, (std::vector<const UIElement*>{&root, &first, &grandchild, &second}));
}

// Each action goes to a channel of its own, 0 to 3, so that each is the head of its list and its
// flags can be read there.
TEST_F(UIElementSettersTest, DefaultActionFlagsJoinEveryQueuedActionButDelete)
{
    element.SetDefaultActionFlags(UIACTIONFLAG_REPEAT);
    element.Move(1, Vector(1, 0, 0, 1), UIACTIONFLAG_HALFSINE, 0);
    element.ShowAndBlendIn(1, UIACTIONFLAG_SINE, 1);
    element.Wait(1, 0, 2);
    element.Delete(UIACTIONFLAG_DONOTWAIT, 3);
    RenderTaskStream::FlushTasks(true);

    const UIElementRenderState& render = element.RenderState();
    // ASSERT, because the heads are dereferenced below.
    ASSERT_NE(render.actionHeads[0], nullptr);
    ASSERT_NE(render.actionHeads[1], nullptr);
    ASSERT_NE(render.actionHeads[2], nullptr);
    ASSERT_NE(render.actionHeads[3], nullptr);
    EXPECT_EQ(render.actionHeads[0]->GetFlags(), UIACTIONFLAG_REPEAT | UIACTIONFLAG_HALFSINE);
    // The show contributes REMOVEOTHERACTIONS by itself, on top of the default flags and the SINE
    // passed in.
    EXPECT_EQ(render.actionHeads[1]->GetFlags(),
              UIACTIONFLAG_REPEAT | UIACTIONFLAG_REMOVEOTHERACTIONS | UIACTIONFLAG_SINE);
    EXPECT_EQ(render.actionHeads[2]->GetFlags(), UIACTIONFLAG_REPEAT);
    // Delete keeps just the flags it was called with; REPEAT is not joined to them.
    EXPECT_EQ(render.actionHeads[3]->GetFlags(), UIACTIONFLAG_DONOTWAIT);
}

TEST_F(UIElementSettersTest, DefaultActionFlagsReachTheSubtreeOnlyWhenAsked)
{
    UIElement child;
    UIElement grandchild;
    element.AddChild(&child);
    child.AddChild(&grandchild);
    // Without the second argument the flags go down the whole subtree, here two levels.
    element.SetDefaultActionFlags(UIACTIONFLAG_GAMEPLAYTIME);
    EXPECT_EQ(grandchild.GetDefaultActionFlags(), UIACTIONFLAG_GAMEPLAYTIME);
    // With false the call stops at the element itself. The new flags replace the old ones instead
    // of joining them, so GAMEPLAYTIME is gone from the element but stays on the child.
    element.SetDefaultActionFlags(UIACTIONFLAG_SYSTEMTIME, false);
    EXPECT_EQ(element.GetDefaultActionFlags(), UIACTIONFLAG_SYSTEMTIME);
    EXPECT_EQ(child.GetDefaultActionFlags(), UIACTIONFLAG_GAMEPLAYTIME);
}

// The bit is read before any flush, so it has to change inside the call and not when the blend
// ends. The last argument of BlendOutAndHide decides whether it changes: false leaves the element
// marked visible.
TEST_F(UIElementSettersTest, HidingAndShowingChangeTheOwnVisibleBitAtOnce)
{
    element.BlendOutAndHide(1, 0, 0, false);
    EXPECT_TRUE(element.IsVisibleFlag());
    element.BlendOutAndHide(1);
    EXPECT_FALSE(element.IsVisibleFlag());
    element.ShowAndBlendIn(1);
    EXPECT_TRUE(element.IsVisibleFlag());
    RenderTaskStream::FlushTasks(true);
}

TEST_F(UIElementSettersTest, PresetsAreNotAppliedToElementsWithoutARecipe)
{
    UIElement child;
    element.AddChild(&child);
    EXPECT_FALSE(element.ApplyRecipePreset("Highlighted", true));
    EXPECT_FALSE(element.ApplyRecipePreset("Highlighted"));
}

// Counts its destructions, so that a test sees an action freed.
class CountedAction : public UIAction
{
public:
    // Holds the counter by reference, because the count is read after the action itself is gone.
    // The counter must therefore outlive the action.
    CountedAction(u32 channel, int& destroyed) : UIAction(1.0f, 0, channel), m_destroyed(destroyed) {}
    ~CountedAction() override { ++m_destroyed; }

private:
    int& m_destroyed;
};

// AddAction takes ownership of the action. With the thread stopped nobody could receive it, so the
// call must free it before returning, and exactly once.
TEST_F(UIElementSettersTest, AnActionHandedOverWithoutARenderThreadIsDestroyedAtOnce)
{
    int destroyed = 0;
    RenderTaskStream::StopThread();
    element.AddAction(new CountedAction(0, destroyed));
    // EXPECT, so that a failure here still reaches the restart below.
    EXPECT_EQ(destroyed, 1);
    // A null action has to be accepted quietly.
    element.AddAction(nullptr);
    // The fixture's destructor runs work on the render thread, so the thread must be back before
    // the test ends.
    RenderTaskStream::StartThread();
}
} // namespace
