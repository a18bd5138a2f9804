#include "ManagerFixture.h"

#include "scene/spatial/NearEntitiesGatherer.h"

namespace
{
using EntityManagerGridTest = ManagerFixture;

// The manager's grid carries each entity's groups for the queries: a change
// of groups after the entity was placed reaches them.
TEST_F(EntityManagerGridTest, QueriesSeeGroupsChangedAfterPlacement)
{
    Entity* crate = Create(MakeTemplate("Crate"));
    ASSERT_NE(crate, nullptr);
    crate->SetGroup(0x1);
    // Spans the four cells around the point (10, 0, 10).
    crate->SetGlobalPosition(Vector(10.0f, 0.0f, 10.0f, 1.0f));
    NearEntitiesGatherer gatherer(Manager.GetEntityGrid());
    gatherer.Init(0x2, Vector(10.0f, 0.0f, 10.0f, 1.0f), 5.0f);
    EXPECT_EQ(gatherer.GetEntitiesNumber(), 0);

    crate->SetGroup(0x3);
    gatherer.Init(0x2, Vector(10.0f, 0.0f, 10.0f, 1.0f), 5.0f);
    ASSERT_EQ(gatherer.GetEntitiesNumber(), 1);
    EXPECT_EQ(gatherer.GetEntity(0), crate);

    crate->SetGroup(0x1);
    gatherer.Init(0x2, Vector(10.0f, 0.0f, 10.0f, 1.0f), 5.0f);
    EXPECT_EQ(gatherer.GetEntitiesNumber(), 0);
}
} // namespace
