#include "EngineTestFixture.h"
#include "rendercore/RenderTaskStream.h"
#include "renderer/screen/UIElementCounters.h"
#include "ui/UIElement.h"
#include "ui/UIProperties.h"

#include <gtest/gtest.h>

using enginetest::EngineTest;

// The global UI property bag keeps names and element references of one run
// only: the engine's close empties it.
TEST_F(EngineTest, CloseEmptiesTheGlobalUIPropertyBag)
{
    ASSERT_TRUE(StartOn(enginetest::FixtureContainers()));
    UIElement* element = new UIElement;
    GetUIProperties().Bind(NameString("Money"), element);
    element->Release();
    EXPECT_EQ(GetUIProperties().GetCount(), 1);
    m_engine.Close();
    EXPECT_EQ(GetUIProperties().GetCount(), 0);
}

// Every element is freed once, attached or not: the engine's close releases
// what nobody released (elements made and never attached, a tree left
// alone, an element whose delete was queued while it was in no tree, one
// under the memory guard) and the render thread frees them before it stops.
TEST_F(EngineTest, CloseFreesTheElementsNobodyReleased)
{
    ASSERT_TRUE(StartOn(enginetest::FixtureContainers()));
    const u32 liveBefore = UIElementCounters::GetLiveCount();
    new UIElement;
    UIElement* tree = new UIElement;
    tree->AddChild(new UIElement);
    tree->GetFirstChild()->AddChild(new UIElement);
    (new UIElement)->Delete();
    UIElement::EnableUIMemoryGuard();
    new UIElement;
    RenderTaskStream::FlushTasks(true);
    EXPECT_EQ(UIElementCounters::GetLiveCount(), liveBefore + 7u) << "the guard is an element too";
    m_engine.Close();
    EXPECT_EQ(UIElementCounters::GetLiveCount(), liveBefore);
}
