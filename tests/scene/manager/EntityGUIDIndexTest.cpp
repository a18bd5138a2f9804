#include "scene/manager/EntityGUIDIndex.h"
#include "scene/entities/Entity.h"

#include <gtest/gtest.h>

// Entities may share a GUID (a scene file appended to itself): each keeps
// its own entry, and one leaving never takes another's entry with it.
TEST(EntityGUIDIndex, SharedGUIDsRemoveOnlyTheirOwnEntry)
{
    SimpleGUID shared;
    shared.m_bytes[0] = 7;
    Entity first;
    Entity second;
    Entity third;
    // Set without services: the index is filled by hand.
    first.SetGUID(shared);
    second.SetGUID(shared);
    third.SetGUID(shared);
    EntityGUIDIndex index;
    index.Insert(&first);
    index.Insert(&second);
    index.Insert(&third);

    index.Remove(&second);
    EXPECT_EQ(index.Find(shared), &first);
    index.Remove(&first);
    EXPECT_EQ(index.Find(shared), &third) << "the remaining holder, not a removed one";
    index.Remove(&first);
    EXPECT_EQ(index.Find(shared), &third) << "removing an entity twice changes nothing";
    index.Remove(&third);
    EXPECT_EQ(index.Find(shared), nullptr);
}
