#include "EngineTestFixture.h"
#include "rendercore/RenderTaskStream.h"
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
