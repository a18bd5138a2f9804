// Trees that scripts and recipes nest without end: a shown screen with a
// chain of 20,000 elements is drawn without running out of stack (the chain
// stops at the deepest level a tree may have, the refusal logged once per
// parent), and building a chain costs work in proportion to it.
#include "UIWalkFixture.h"
#include "support/LogCapture.h"
#include "ui/elements/UIRoundedRect.h"

#include <gtest/gtest.h>

#include <string>

using uiwalk::CanvasOnDisplay;
using uiwalk::RenderCall;
using uiwalk::UIWalkTest;
using uiwalk::WalkProbe;

namespace
{
constexpr int kScriptChainLength = 20000;
const char* const kRefusal = "the tree would be deeper than";

// The number of levels below `root` along first children.
int DepthBelow(const UIElement* root)
{
    int depth = 0;
    for (const UIElement* element = root->GetFirstChild(); element; element = element->GetFirstChild())
        ++depth;
    return depth;
}

TEST_F(UIWalkTest, AScreenWithTwentyThousandNestedElementsIsDrawn)
{
    LogCapture log;
    UIScreen screen;
    std::vector<RenderCall> calls;
    UIElement* parent = &screen;
    UIElement* deepest = nullptr;
    std::vector<UIElement*> roots;
    for (int i = 0; i < kScriptChainLength; ++i)
    {
        auto* child = new WalkProbe(i, &calls);
        child->SetSize(4.0f, 4.0f);
        child->SetPosition(0.01f, 0.0f);
        parent->AddChild(child);
        if (child->GetParent() == nullptr)
            roots.push_back(child);
        else if (roots.empty())
            deepest = child;
        parent = child;
    }
    // Every level the screen keeps is one of the chain; what could not be
    // linked formed trees of its own.
    ASSERT_EQ(DepthBelow(&screen), UIElement::kMaxTreeDepth);
    EXPECT_EQ(deepest->GetTreeDepth(), UIElement::kMaxTreeDepth);
    ASSERT_FALSE(roots.empty());
    EXPECT_EQ(log.Count(kRefusal), static_cast<int>(roots.size())) << "each refusing parent logs once";
    deepest->RaiseFlag(UIFLAG_FOCUSABLEWITHMOUSE);

    DrawScreen(screen, CanvasOnDisplay(640, 360));
    ASSERT_EQ(calls.size(), static_cast<size_t>(UIElement::kMaxTreeDepth));
    EXPECT_EQ(calls.back().label, static_cast<WalkProbe*>(deepest)->Label()) << "the deepest level is drawn";
    EXPECT_EQ(HitAreaIds(screen), (std::vector<i32>{static_cast<i32>(deepest->GetId())}));

    screen.GetFirstChild()->Release();
    for (UIElement* root : roots)
        root->Release();
    RenderTaskStream::FlushTasks(true);
}

// A parent that keeps refusing the same too-deep child (a script retrying
// every frame) logs once; a subtree that would reach past the limit is
// refused whole, and one that fits is taken with its depth carried down.
TEST_F(UIWalkTest, TooDeepChildrenAreRefusedWholeAndLoggedOncePerParent)
{
    LogCapture log;
    UIElement* top = new UIElement();
    UIElement* bottom = top;
    for (int i = 0; i < UIElement::kMaxTreeDepth - 2; ++i)
    {
        auto* child = new UIElement();
        bottom->AddChild(child);
        bottom = child;
    }
    ASSERT_EQ(bottom->GetTreeDepth(), UIElement::kMaxTreeDepth - 2);

    // Two levels fit below `bottom`, three do not.
    UIElement* pair = new UIElement();
    pair->AddChild(new UIElement());
    UIElement* triple = new UIElement();
    triple->AddChild(new UIElement());
    triple->GetFirstChild()->AddChild(new UIElement());
    for (int frame = 0; frame < 3; ++frame)
        bottom->AddChild(triple);
    EXPECT_EQ(triple->GetParent(), nullptr);
    EXPECT_EQ(triple->GetFirstChild()->GetFirstChild()->GetTreeDepth(), 2) << "left as it was";
    EXPECT_EQ(log.Count(kRefusal), 1) << log.All();

    bottom->AddChild(pair);
    EXPECT_EQ(pair->GetParent(), bottom);
    EXPECT_EQ(pair->GetFirstChild()->GetTreeDepth(), UIElement::kMaxTreeDepth);

    // Moved out again, the subtree's depths start from its own root.
    bottom->RemoveChild(pair);
    EXPECT_EQ(pair->GetTreeDepth(), 0);
    EXPECT_EQ(pair->GetFirstChild()->GetTreeDepth(), 1);

    top->Release();
    pair->Release();
    triple->Release();
    RenderTaskStream::FlushTasks(true);
}

// Building a chain one child at a time visits each element a bounded
// number of times, whatever its length (the ancestry check no longer
// climbs the whole chain for every new child), and so does building it
// from the bottom up to the deepest level a tree may have.
TEST_F(UIWalkTest, BuildingAChainCostsWorkInProportionToIt)
{
    struct Case
    {
        const char* what;
        int length;
        bool bottomUp;
        // Children that are groups of their own (rounded rectangles bring
        // seven pictures each).
        bool groups;
    } cases[] = {
        {"top down, 100000 plain elements", 100000, false, false},
        {"top down, 2000 rounded rectangles", 2000, false, true},
        {"bottom up, to the deepest level", UIElement::kMaxTreeDepth, true, false},
    };
    for (const Case& c : cases)
    {
        std::vector<UIElement*> roots;
        UIElement* chainEnd = nullptr;
        const u64 before = UIElement::GetTreeLinkSteps();
        for (int i = 0; i < c.length; ++i)
        {
            UIElement* element = c.groups ? new UIRoundedRect() : new UIElement();
            if (chainEnd == nullptr)
                roots.push_back(element);
            else if (c.bottomUp)
            {
                element->AddChild(roots.back());
                if (roots.back()->GetParent() == element)
                    roots.back() = element;
                else
                    roots.push_back(element);
            }
            else
            {
                chainEnd->AddChild(element);
                if (element->GetParent() == nullptr)
                    roots.push_back(element);
            }
            chainEnd = element;
        }
        const u64 steps = UIElement::GetTreeLinkSteps() - before;
        // Bottom-up building moves the whole chain each time: a triangle of
        // steps, bounded by the depth limit.
        const u64 perElement =
            c.bottomUp ? 2u * static_cast<u64>(UIElement::kMaxTreeDepth) : (c.groups ? 32u : 4u);
        EXPECT_LE(steps, perElement * static_cast<u64>(c.length)) << c.what;
        for (UIElement* root : roots)
            root->Release();
        RenderTaskStream::FlushTasks(true);
    }
}
} // namespace
