#include "game/content/DravonCustomContentManager.h"

#include <gtest/gtest.h>

TEST(CustomContentManager, StartsEmpty)
{
    DravonCustomContentManager manager;
    EXPECT_TRUE(manager.GetDwellers().IsEmpty());
}
