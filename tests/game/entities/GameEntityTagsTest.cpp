/*
 * Adds the same tag twice to one entity and checks that a single copy is kept, that lookup is
 * case-sensitive, and that null text finds nothing.
 */
#include "game/entities/DravonGameEntity.h"

#include <gtest/gtest.h>

TEST(GameEntityTags, ATagIsAddedOnceAndFoundAsTextOrAsName)
{
    DravonGameEntity entity;
    EXPECT_FALSE(entity.HasTag("Kid"));
    entity.AddTag(NameString("Kid"));
    entity.AddTag(NameString("Kid"));
    EXPECT_EQ(entity.GetTags().Size(), 1);
    EXPECT_TRUE(entity.HasTag("Kid"));
    EXPECT_TRUE(entity.HasTagName(NameString("Kid")));
    EXPECT_FALSE(entity.HasTag("kid"));
    EXPECT_FALSE(entity.HasTag(nullptr));
}
