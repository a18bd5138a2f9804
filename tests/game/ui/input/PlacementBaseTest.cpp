// The placement modes' shared base over the two-storey room fixture.
#include "PlacementRoomFixture.h"

#include "game/movement/DravonNewMovementComponentEdgeEvaluator.h"

#include <gtest/gtest.h>

namespace placementbasetest
{
using placementfixture::PlacementRoomFixture;

// What the searches rely on of the fixture, through the real services: the
// tower is out of reach, the Store is taken by the crate.
TEST_F(PlacementRoomFixture, TheTowerIsOutOfReachAndTheStoreTaken)
{
    DravonNewMovementComponentEdgeEvaluator rules;
    Dynarray<i32> areas;
    Scene().GetDravonObject()->CollectReachableFloorAreas(1.0f, 0.0f, 0, areas, &rules);
    ASSERT_EQ(areas.Size(), 2);
    EXPECT_GE(areas.Find(0), 0);
    EXPECT_GE(areas.Find(1), 0);
    EXPECT_EQ(Room("Store")->GetOccupant(), Crate);
    EXPECT_EQ(Room("Kitchen")->GetOccupant(), nullptr);
    EXPECT_EQ(Room("Pantry")->FindConstructionNeighbourLeft(NameString(kWorkshopTag)), Room("Hall"));
    EXPECT_EQ(Room("Loft")->FindConstructionNeighbourLeft(NameString()), Room("Attic"));
}
} // namespace placementbasetest
